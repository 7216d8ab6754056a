/*
 * Draws the player's button and volume pictures with QPainter rather than loading image files.
 * transport picks a colour from the end of the name and a shape from its start or its whole text,
 * and volume draws a loudspeaker with either a sound arc or a red cross. Both fill a transparent
 * pixmap and scale a fixed design grid onto it, so the shapes keep their proportions at any output
 * size.
 */
#include "player/ui/PlayerPictures.h"

#include <QPainter>
#include <QPolygonF>

namespace {

const QColor Ink(40, 40, 40);
const QColor Green(30, 150, 60);
const QColor Red(200, 40, 40);

} // namespace

// The pictures of the transport buttons (the image list imgVCR), drawn on a 24 x 24 grid.
QIcon PlayerPictures::transport(const QString &name)
{
    // The 48-pixel pixmap and the scale of 2 below draw the 24-unit design grid at twice its size.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(Qt::NoPen);
    // The colour comes from the suffix: "PlayGreen" gives Green, "StopRed" gives Red, and "Play"
    // or any other name gives Ink. The shape is then chosen by prefix, so "PlayGreen" still draws
    // the play triangle.
    const QColor ink = name.endsWith(QLatin1String("Green")) ? Green : name.endsWith(QLatin1String("Red")) ? Red : Ink;
    p.setBrush(ink);
    // Each triangle spans 5 to 19 vertically with its tip at the middle, 12; for example,
    // triangle(7, 19, true) has its base at x 7 and its tip at (19, 12).
    const auto triangle = [&p](qreal left, qreal right, bool pointsRight) {
        const qreal tip = pointsRight ? right : left;
        const qreal base = pointsRight ? left : right;
        p.drawPolygon(QPolygonF{QPointF(base, 5), QPointF(tip, 12), QPointF(base, 19)});
    };
    // Play, Pause and Stop match by prefix so that their coloured variants share a shape; the
    // other names must match exactly. A name that matches nothing leaves the pixmap blank.
    if (name.startsWith(QLatin1String("Play"))) {
        triangle(7, 19, true);
    } else if (name.startsWith(QLatin1String("Pause"))) {
        p.drawRect(QRectF(6, 5, 4, 14));
        p.drawRect(QRectF(14, 5, 4, 14));
    } else if (name.startsWith(QLatin1String("Stop"))) {
        p.drawRect(QRectF(6, 6, 12, 12));
    } else if (name == QLatin1String("Eject")) {
        p.drawPolygon(QPolygonF{QPointF(4, 14), QPointF(12, 5), QPointF(20, 14)});
        p.drawRect(QRectF(4, 16, 16, 3));
    } else if (name == QLatin1String("Restart")) {
        p.drawRect(QRectF(5, 5, 3, 14));
        triangle(9, 19, false);
    } else if (name == QLatin1String("Prev")) {
        p.drawRect(QRectF(4, 5, 3, 14));
        triangle(7, 14, false);
        triangle(13, 20, false);
    } else if (name == QLatin1String("Next")) {
        triangle(4, 11, true);
        triangle(10, 17, true);
        p.drawRect(QRectF(17, 5, 3, 14));
    } else if (name == QLatin1String("Rewind")) {
        triangle(3, 12, false);
        triangle(12, 21, false);
    } else if (name == QLatin1String("Forward")) {
        triangle(3, 12, true);
        triangle(12, 21, true);
    }
    p.end();
    return QIcon(pixmap);
}

// imgList "Volume": a loudspeaker; "Mute": the loudspeaker crossed out.
QPixmap PlayerPictures::volume(VolumePicture picture, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales a 16-unit design grid onto the requested size; at size 32, each unit is 2 pixels.
    p.scale(size / 16.0, size / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(
        QPolygonF{QPointF(2, 6), QPointF(5, 6), QPointF(9, 2), QPointF(9, 14), QPointF(5, 10), QPointF(2, 10)});
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::NoBrush);
    // Mute draws a red cross to the right of the speaker. Otherwise an arc runs from -60 to +60
    // degrees (Qt counts in sixteenths of a degree from three o'clock), so the sound wave opens to
    // the right.
    if (picture == VolumePicture::Mute) {
        p.setPen(QPen(Red, 1.6));
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
    } else {
        p.drawArc(QRectF(7, 4, 6, 8), -60 * 16, 120 * 16);
    }
    p.end();
    return pixmap;
}
