#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QColor>
#include <QImage>
#include <QVariant>

// Picture operations of the bar, in pixels. A picture is a bitmap (QPixmap or
// QImage) or an icon (QIcon); anything else, or none, fails with error 481.
// A surface drawn at a device pixel ratio is addressed in logical pixels: each
// logical pixel covers its block of device pixels.
namespace PaintEffects {

// The surface's size in logical pixels.
TAVRINE_EXPORT QSize logicalSize(const QImage &surface);

// The device pixels that one logical pixel, or a rectangle of them, covers.
TAVRINE_EXPORT QRect devicePixels(const QImage &surface, const QRect &logical);

// Sets, or inverts (the colour bits), one logical pixel; outside the surface, nothing.
TAVRINE_EXPORT void setLogicalPixel(QImage &surface, int x, int y, QRgb colour);
TAVRINE_EXPORT void invertLogicalPixel(QImage &surface, int x, int y);

// A picture in the disabled (embossed) look: its shape (every pixel that is not the
// mask colour and not transparent) once in highlight one pixel down and right, then
// in shadow, as a disabled toolbar icon looks; only the top height rows.
TAVRINE_EXPORT void drawPictureDisabled(QImage &surface, int x, int y, int width, int height, const QVariant &picture,
                                        const QColor &mask, const QColor &highlight, const QColor &shadow);

// Copies width x height pixels of source from (sx, sy); pixels of the mask
// colour leave the destination as it was.
TAVRINE_EXPORT void blitWithMaskColour(QImage &destination, int x, int y, int width, int height, const QImage &source,
                                       int sx, int sy, const QColor &mask);

// A picture with its mask colour transparent; only the top visibleHeight rows.
// An icon is first drawn at width x height onto the mask colour. On a surface of a
// higher pixel ratio the picture fills width x height logical pixels at the
// surface's device pixels (a picture made at that ratio is copied as it is).
TAVRINE_EXPORT void drawPictureTransparent(QImage &surface, int x, int y, int width, int height, int visibleHeight,
                                           const QVariant &picture, const QColor &mask);

} // namespace PaintEffects
