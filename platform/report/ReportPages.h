#pragma once

#include "platform/report/ReportLayout.h"

#include <QList>
#include <QString>

// What a page shows: items at fixed places in twips from the page's top-left corner.
struct PageItem
{
    enum class Kind
    {
        Text,
        Rule
    };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int width = 0; // 0: unclipped
    int height = 0;
    QString text;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    QString source; // the section it came from: "page header", "group 1", "detail", ...
};

struct ReportPage
{
    QList<PageItem> items;
};

struct PageSetup
{
    // Letter paper with quarter-inch margins; landscape when the layout is wider than the
    // portrait page's printable width.
    int paperWidth = 12240;
    int paperHeight = 15840;
    int margin = 360;
    bool landscape = false;

    int printableWidth() const { return (landscape ? paperHeight : paperWidth) - 2 * margin; }
    int printableHeight() const { return (landscape ? paperWidth : paperHeight) - 2 * margin; }
    int pageWidth() const { return landscape ? paperHeight : paperWidth; }
    int pageHeight() const { return landscape ? paperWidth : paperHeight; }
};

struct ReportPages
{
    QString title;
    PageSetup setup;
    QList<ReportPage> pages;
    int rowCount = 0; // rows that passed the selection
};
