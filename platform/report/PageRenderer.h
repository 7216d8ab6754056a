#pragma once

#include "platform/report/ReportPages.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

// The one renderer of report pages: draws a page's items with a QPainter on any paint
// device (printer, preview widget, PDF), twips scaled to the device's resolution.
class PageRenderer
{
public:
    // Draws one page; the painter's device is the page, its top-left the paper's corner.
    static void drawPage(QPainter &painter, const ReportPage &page, double devicePixelsPerTwip);

    // Sets the device's page size and orientation from the pages' setup (no margins: the
    // items carry their own) and draws every page. False when painting could not start.
    static bool print(const ReportPages &pages, QPagedPaintDevice &device);

    // Writes the pages as a PDF file; false with a reason when it cannot.
    static bool writePdf(const ReportPages &pages, const QString &path, QString *error = nullptr);
};
