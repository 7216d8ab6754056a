#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPages.h"

#include <QDate>

#include <vector>

// Applies a layout to rows: selection, grouping (ascending, stable), sort within the
// innermost group (stable), totals over the selected rows, and the flow of sections onto
// pages with fixed line heights. The page header and footer repeat on every page.
class PageBuilder
{
public:
    explicit PageBuilder(const ReportLayout &layout);

    // The setup a layout needs: landscape when it is wider than a portrait page.
    static PageSetup setupFor(const ReportLayout &layout);

    ReportPages build(std::vector<ReportRow> rows, const QDate &printDate) const;

    // The rows in report order after selection, grouping and sort.
    std::vector<ReportRow> arrange(std::vector<ReportRow> rows) const;
    // Each total's text by name, over arranged rows.
    QList<QPair<QString, QString>> totals(const std::vector<ReportRow> &rows) const;

private:
    const ReportLayout &m_layout;
};
