#pragma once

#include "BtnBar/BarPainter.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// Draws one band of a bar's face again exactly as a full redraw leaves it. On a
// copy of the face the band is put back to the background and the layout pass
// is replayed, drawing only what touches the band and in layout order, so a
// caption is never drawn over itself; then the band's pixels are copied into
// the face. They are copied even when the pass fails, and the failure goes on.
namespace BandRedraw {

// painterOn gives a painter drawing onto the image it is handed.
void redraw(QImage &face, const QRect &band, const QColor &background, BarLayout &layout,
            const std::function<BarPainter(QImage &)> &painterOn);

} // namespace BandRedraw
