/*
 * Turns built pages into painting. print sets the device's paper size and orientation, then hands
 * each page in turn to drawPage. drawPage multiplies every item's twips by the device pixels per
 * twip and draws a line or one line of text. writePdf sets up a PDF writer and goes through print.
 */
#include "platform/report/PageRenderer.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QFileInfo>

namespace {

// The family and weight of an item; drawPage then replaces the size with a pixel size.
QFont fontFor(const ReportFont &f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    return font;
}

} // namespace

void PageRenderer::drawPage(QPainter &painter, const ReportPage &page, double scale)
{
    // Pen and font changes stay inside this call; restore gives the caller back its painter state.
    painter.save();
    for (const PageItem &item : page.items) {
        const double x = item.x * scale;
        const double y = item.y * scale;
        if (item.kind == PageItem::Kind::Rule) {
            QPen pen(Qt::black);
            // A rule is 15 twips thick and never thinner than one device pixel: at 0.5 pixels per
            // twip it is 7.5 pixels.
            pen.setWidthF(std::max(1.0, 15 * scale));
            painter.setPen(pen);
            painter.drawLine(QPointF(x, y), QPointF(x + item.width * scale, y));
            continue;
        }
        QFont font = fontFor(item.font);
        // Point sizes follow the device's resolution, not the screen's.
        font.setPixelSize(std::max(1, int(item.font.pointSize * 20 * scale + 0.5)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double h = item.height * scale;
        if (item.width > 0) {
            const QRectF box(x, y, item.width * scale, h);
            painter.drawText(box, int(item.align | Qt::AlignTop) | Qt::TextSingleLine, item.text);
        } else {
            // An item without a width gets a box wide enough for any line and no clipping, so its
            // text runs on from x.
            const QRectF box(x, y, 1e6, h);
            painter.drawText(box, int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
        }
    }
    painter.restore();
}

bool PageRenderer::print(const ReportPages &pages, QPagedPaintDevice &device)
{
    // Setup sizes are twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches, given upright
    // and turned by the orientation.
    const QPageSize size(QSizeF(pages.setup.paperWidth / 1440.0, pages.setup.paperHeight / 1440.0), QPageSize::Inch,
                         QString(), QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size, pages.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // At the 720 dots per inch that writePdf sets, this is 0.5.
    const double scale = device.logicalDpiX() / 1440.0;
    for (int i = 0; i < pages.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        drawPage(painter, pages.pages[i], scale);
    }
    return painter.end();
}

bool PageRenderer::writePdf(const ReportPages &pages, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setTitle(pages.title);
    writer.setResolution(1440 / 2); // one device unit per two twips
    const bool ok = print(pages, writer);
    if (!ok && error)
        *error = QStringLiteral("Cannot write %1.").arg(QFileInfo(path).fileName());
    return ok;
}
