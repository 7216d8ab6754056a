/*
 * Draws host pictures onto QImage surfaces whose device pixel ratio may exceed 1, addressing them
 * in logical pixels that map to blocks of device pixels. A picture is a bitmap (QPixmap or QImage)
 * or an icon; icons are first rendered over a fill colour. Transparent drawing skips mask-coloured
 * and transparent pixels and makes the rest opaque. Disabled drawing paints the picture's shape
 * twice, a highlight offset one pixel down and right and then the shadow on top. A null or
 * other-typed picture throws InvalidPicture.
 */
#include "BtnBar/PaintEffects.h"

#include "BtnBar/AutomationError.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace PaintEffects {

namespace {

enum class Kind
{
    Bitmap,
    Icon
};

// A null pixmap, image or icon is rejected exactly like an unsupported type.
Kind kindOf(const QVariant &picture)
{
    const int type = picture.typeId();
    if (type == QMetaType::QPixmap && !picture.value<QPixmap>().isNull())
        return Kind::Bitmap;
    if (type == QMetaType::QImage && !picture.value<QImage>().isNull())
        return Kind::Bitmap;
    if (type == QMetaType::QIcon && !picture.value<QIcon>().isNull())
        return Kind::Icon;
    throw AutomationError(AutomationError::InvalidPicture);
}

// ARGB32 makes pixel() carry alpha for the transparency tests below.
QImage bitmapOf(const QVariant &picture)
{
    if (picture.typeId() == QMetaType::QImage)
        return picture.value<QImage>().convertToFormat(QImage::Format_ARGB32);
    return picture.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon drawn at width x height over a fill colour.
QImage iconOver(const QIcon &icon, int width, int height, const QColor &fill)
{
    // The size is clamped to 1 so zero or negative sizes still make a valid image; the icon is
    // painted into the unclamped rectangle.
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    icon.paint(&p, QRect(0, 0, width, height));
    return image;
}

void setPixel(QImage &image, int x, int y, QRgb colour)
{
    setLogicalPixel(image, x, y, colour);
}

// Applies change to every device pixel of the logical pixel (x, y).
template<typename Change>
void forDevicePixels(QImage &surface, int x, int y, Change change)
{
    // Points off the surface are dropped, so callers may draw partly outside it.
    const QSize size = logicalSize(surface);
    if (x < 0 || y < 0 || x >= size.width() || y >= size.height())
        return;
    // At ratio 1 a logical pixel is the device pixel itself.
    if (surface.devicePixelRatio() == 1.0) {
        change(x, y);
        return;
    }
    const QRect block = devicePixels(surface, QRect(x, y, 1, 1));
    for (int row = block.top(); row <= block.bottom(); ++row)
        for (int col = block.left(); col <= block.right(); ++col)
            change(col, row);
}

} // namespace

QSize logicalSize(const QImage &surface)
{
    // At ratio 1.5 a 151x100 device image is 101x67 logical (100.67 and 66.67 rounded).
    const qreal ratio = surface.devicePixelRatio();
    return QSize(qRound(surface.width() / ratio), qRound(surface.height() / ratio));
}

QRect devicePixels(const QImage &surface, const QRect &logical)
{
    // At ratio 1.5, logical column 0 maps to device column 0 (floor 1.5 is 1, minus 1), and column
    // 1 maps to columns 1..2 (floor 1.5 to floor 3 minus 1). Blocks alternate between 1 and 2
    // pixels but tile without gaps, and the result is clipped to the surface.
    const qreal ratio = surface.devicePixelRatio();
    const QPoint topLeft(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio));
    const QPoint end(qFloor((logical.right() + 1) * ratio), qFloor((logical.bottom() + 1) * ratio));
    return QRect(topLeft, end - QPoint(1, 1)) & surface.rect();
}

void setLogicalPixel(QImage &surface, int x, int y, QRgb colour)
{
    forDevicePixels(surface, x, y, [&](int col, int row) { surface.setPixel(col, row, colour); });
}

void invertLogicalPixel(QImage &surface, int x, int y)
{
    // XOR with 0x00FFFFFF inverts RGB and keeps alpha, so inverting twice restores the pixel.
    forDevicePixels(surface, x, y,
                    [&](int col, int row) { surface.setPixel(col, row, surface.pixel(col, row) ^ 0x00FFFFFFu); });
}

void blitWithMaskColour(QImage &destination, int x, int y, int width, int height, const QImage &source, int sx, int sy,
                        const QColor &mask)
{
    // Only RGB is compared; the mask's alpha plays no part.
    const QRgb maskRgb = mask.rgb() & 0xFFFFFF;
    for (int row = 0; row < height; ++row) {
        const int srcY = sy + row;
        if (srcY < 0 || srcY >= source.height())
            continue;
        for (int col = 0; col < width; ++col) {
            const int srcX = sx + col;
            if (srcX < 0 || srcX >= source.width())
                continue;
            const QRgb pixel = source.pixel(srcX, srcY);
            if ((pixel & 0xFFFFFF) == maskRgb)
                continue;
            // Coordinates here are logical, so at a ratio above 1 each source pixel fills its
            // whole device block.
            setPixel(destination, x + col, y + row, pixel | 0xFF000000u);
        }
    }
}

namespace {

// On a surface of a higher pixel ratio: the picture at the surface's device pixels,
// its mask colour (and its transparent pixels) left out, its top-left corner at the
// logical (x, y), only the top visibleHeight logical rows.
void drawAtDevicePixels(QImage &surface, int x, int y, int width, int height, int visibleHeight,
                        const QVariant &picture, const QColor &mask)
{
    const qreal ratio = surface.devicePixelRatio();
    // A bitmap of another size is stretched to the device size with nearest-neighbour sampling; an
    // icon is rendered at that size directly.
    const QSize deviceSize(qRound(width * ratio), qRound(height * ratio));
    QImage device;
    if (kindOf(picture) == Kind::Bitmap) {
        device = bitmapOf(picture);
        if (device.size() != deviceSize)
            device = device.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        device = iconOver(picture.value<QIcon>(), deviceSize.width(), deviceSize.height(), mask);
    }
    const QRgb maskRgb = mask.rgb() & 0xFFFFFF;
    // The corner is floored just as devicePixels floors it, so the picture's first device row and
    // column line up with the target's.
    const QPoint origin(qFloor(x * ratio), qFloor(y * ratio));
    // width and height set the scale while visibleHeight only limits rows, so a cut-off picture is
    // cropped, not squeezed.
    const QRect target = devicePixels(surface, QRect(x, y, width, visibleHeight));
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const int srcY = row - origin.y();
        if (srcY < 0 || srcY >= device.height())
            continue;
        for (int col = target.left(); col <= target.right(); ++col) {
            const int srcX = col - origin.x();
            if (srcX < 0 || srcX >= device.width())
                continue;
            const QRgb pixel = device.pixel(srcX, srcY);
            // For icons this removes the mask fill that iconOver put behind them.
            if (qAlpha(pixel) == 0 || (pixel & 0xFFFFFF) == maskRgb)
                continue;
            surface.setPixel(col, row, pixel | 0xFF000000u);
        }
    }
}

} // namespace

void drawPictureTransparent(QImage &surface, int x, int y, int width, int height, int visibleHeight,
                            const QVariant &picture, const QColor &mask)
{
    // Sharp at every pixel ratio: a picture is drawn at the surface's own pixels.
    if (surface.devicePixelRatio() != 1.0) {
        drawAtDevicePixels(surface, x, y, width, height, visibleHeight, picture, mask);
        return;
    }
    if (kindOf(picture) == Kind::Bitmap) {
        QImage bitmap = bitmapOf(picture);
        // Fully transparent pixels of a bitmap count as the mask colour.
        for (int row = 0; row < bitmap.height(); ++row) {
            for (int col = 0; col < bitmap.width(); ++col) {
                if (qAlpha(bitmap.pixel(col, row)) == 0)
                    bitmap.setPixel(col, row, mask.rgb());
            }
        }
        // The bitmap is drawn at its own size from its corner; width and visibleHeight only clip
        // it, and positions beyond the bitmap are skipped.
        blitWithMaskColour(surface, x, y, width, visibleHeight, bitmap, 0, 0, mask);
        return;
    }
    const QImage drawn = iconOver(picture.value<QIcon>(), width, height, mask);
    blitWithMaskColour(surface, x, y, width, visibleHeight, drawn, 0, 0, mask);
}

void drawPictureDisabled(QImage &surface, int x, int y, int width, int height, const QVariant &picture,
                         const QColor &mask, const QColor &highlight, const QColor &shadow)
{
    QImage image;
    if (kindOf(picture) == Kind::Bitmap)
        image = bitmapOf(picture);
    else
        image = iconOver(picture.value<QIcon>(), width, height, Qt::transparent);
    // The picture's shape: what its mask colour and transparency leave.
    const QRgb maskRgb = mask.rgb() & 0xFFFFFF;
    auto shape = [&](int col, int row) {
        if (col >= image.width() || row >= image.height())
            return false;
        const QRgb pixel = image.pixel(col, row);
        // Pixels under half opacity, such as faint antialiased edges, are outside the shape.
        return qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != maskRgb;
    };
    const int rows = qMin(height, image.height());
    const int cols = qMin(width, image.width());
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // The highlight goes one pixel down and right; the row test keeps it within height
            // rows, while its last column can fall at x + width.
            if (shape(col, row) && row + 1 < height)
                setPixel(surface, x + col + 1, y + row + 1, highlight.rgb());
        }
    }
    // The shadow is painted at the shape's own place over the highlight, so only the highlight's
    // lower-right edge stays visible.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (shape(col, row))
                setPixel(surface, x + col, y + row, shadow.rgb());
        }
    }
}

} // namespace PaintEffects
