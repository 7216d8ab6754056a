/*
 * BandCanvas filters a replayed layout pass so that only group buttons and items touching the band
 * reach the painter, while the border and scroll buttons are always drawn. redraw prepares a
 * scratch copy, runs the pass through that canvas and copies back the band alone.
 */
#include "BtnBar/BandRedraw.h"

#include "BtnBar/PaintEffects.h"

#include <QPainter>

#include <cstring>

namespace {

// Replays a layout pass, drawing only what touches one band of the face.
class BandCanvas : public BarCanvas
{
public:
    BandCanvas(BarPainter &painter, const BarLayout &layout, const QRect &band)
        : m_painter(painter)
        , m_layout(layout)
        , m_band(band)
    {
    }
    void drawBorder(int sides) override { m_painter.drawBorder(sides); }
    void drawGroupButton(CItem &group) override
    {
        const PixelRect r = m_layout.groupButtonRect(group);
        // The button rectangle is grown by one pixel on each side, so edge lines drawn just
        // outside it still count as touching the band.
        if (QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).adjusted(-1, -1, 1, 1).intersects(m_band))
            m_painter.drawGroupButton(group);
    }
    void drawItem(CItem &item) override
    {
        if (m_painter.itemArea(item).intersects(m_band))
            m_painter.drawItem(item);
    }
    void drawScrollButtons() override { m_painter.drawScrollButtons(); }

private:
    BarPainter &m_painter;
    const BarLayout &m_layout;
    QRect m_band;
};

} // namespace

namespace BandRedraw {

void redraw(QImage &face, const QRect &band, const QColor &background, BarLayout &layout,
            const std::function<BarPainter(QImage &)> &painterOn)
{
    QImage scratch = face.copy();
    {
        QPainter clear(&scratch);
        clear.fillRect(band, background);
    }
    BarPainter scratchPainter = painterOn(scratch);
    BandCanvas canvas(scratchPainter, layout, band);
    // Pixels outside the band keep their face values, so anything the unfiltered border or scroll
    // buttons drew there on the scratch copy is dropped.
    auto copyBand = [&] {
        const QRect pixels = PaintEffects::devicePixels(face, band);
        const qsizetype bytes = pixels.width() * qsizetype(sizeof(QRgb));
        // Whole rows of 32-bit pixels are copied; face and scratch match in format and size
        // because scratch is a copy of face.
        for (int row = pixels.top(); row <= pixels.bottom(); ++row)
            std::memcpy(face.scanLine(row) + pixels.left() * sizeof(QRgb),
                        scratch.constScanLine(row) + pixels.left() * sizeof(QRgb), bytes);
    };
    try {
        layout.layoutAndPaint(&canvas);
    } catch (...) {
        copyBand();
        throw;
    }
    copyBand();
}

} // namespace BandRedraw
