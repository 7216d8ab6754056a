/*
 * Draws the ten navigation-bar pictures with QPainter, in a 32-unit space scaled to the requested
 * size. It also fills an image list of 32 x 32 images with these pictures at the window's pixel
 * ratio. keys() sets the image-list order, and picture() chooses a drawing by key; a key it does
 * not know gives a fully transparent pixmap. Small helpers draw the shared shapes, each outlined
 * in the one ink colour.
 */
#include "mainwindow/NavBarImages.h"

#include "platform/control/ControlImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace NavBarImages {

namespace {

const QColor Ink(40, 40, 60);

void disc(QPainter &p, const QRectF &r, const QColor &face)
{
    // The gradient goes from 150% lighter at the centre to the face colour at the rim. The white
    // hole has a radius of one sixth of the width, 26 / 6 ≈ 4.3 for the Audio CD disc.
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0.0, face.lighter(150));
    g.setColorAt(1.0, face);
    p.setPen(QPen(Ink, 1));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    const double hole = r.width() / 6;
    p.drawEllipse(r.center(), hole, hole);
}

// The head is an ellipse at (x, y) with radii s/4 and s/5, and the stem rises s units from its
// right edge. For s = 10 at (22, 28), the stem runs from (24.5, 28) to (24.5, 18), and the flag
// ends at (27, 20.5).
void note(QPainter &p, double x, double y, double s)
{
    p.setPen(QPen(Ink, s / 10));
    p.setBrush(Ink);
    p.drawEllipse(QPointF(x, y), s / 4, s / 5);
    p.drawLine(QPointF(x + s / 4, y), QPointF(x + s / 4, y - s));
    p.drawLine(QPointF(x + s / 4, y - s), QPointF(x + s / 2, y - s * 0.75));
}

void page(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void lines(QPainter &p, const QRectF &r, int count)
{
    p.setPen(QPen(QColor(70, 90, 160), 1.5));
    // count lines split the height into count + 1 gaps. For a height of 26 and 5 lines, the step
    // is about 4.33, so the first line lies at top + 4.33; each line is inset 3 units from either
    // side.
    const double step = r.height() / (count + 1);
    for (int i = 1; i <= count; ++i)
        p.drawLine(QPointF(r.left() + 3, r.top() + i * step), QPointF(r.right() - 3, r.top() + i * step));
}

void person(QPainter &p, double cx, double top, double s, const QColor &colour)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(colour);
    // The head circle has radius 0.2s and sits 0.22s below top. The shoulders run from the bottom
    // corners, at ±0.38s, up to a neck point 0.45s down. For s = 26 and top 3, the head centre
    // lies at y ≈ 8.7 and the body spans y ≈ 14.7 to 29.
    p.drawEllipse(QPointF(cx, top + s * 0.22), s * 0.2, s * 0.2);
    QPainterPath body;
    body.moveTo(cx - s * 0.38, top + s);
    body.quadTo(cx - s * 0.38, top + s * 0.45, cx, top + s * 0.45);
    body.quadTo(cx + s * 0.38, top + s * 0.45, cx + s * 0.38, top + s);
    body.closeSubpath();
    p.drawPath(body);
}

} // namespace

QStringList keys()
{
    return {QStringLiteral("Audio CD"),  QStringLiteral("Earth"),     QStringLiteral("CD Drive"),
            QStringLiteral("CD"),        QStringLiteral("Artist"),    QStringLiteral("Music Style"),
            QStringLiteral("Magazine"),  QStringLiteral("Song List"), QStringLiteral("Reports"),
            QStringLiteral("Properties")};
}

QPixmap picture(const QString &key, int size, qreal ratio)
{
    // The physical size is the logical size times the ratio, rounded: size 32 at ratio 1.5 gives
    // 48 x 48 pixels. Setting the device pixel ratio keeps the pixmap 32 logical pixels wide.
    QPixmap pixmap(qRound(size * ratio), qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawings below use 0 to 32 coordinates; a size of 16 halves every one of them.
    p.scale(size / 32.0, size / 32.0);

    if (key == QLatin1String("Audio CD")) {
        disc(p, QRectF(2, 2, 26, 26), QColor(190, 200, 220));
        note(p, 22, 28, 10);
    } else if (key == QLatin1String("Earth")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(80, 140, 220));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setBrush(QColor(80, 170, 90));
        QPainterPath land;
        land.moveTo(9, 8);
        land.cubicTo(15, 5, 18, 11, 14, 15);
        land.cubicTo(11, 19, 15, 24, 11, 26);
        land.cubicTo(6, 22, 5, 12, 9, 8);
        p.drawPath(land);
        p.drawEllipse(QRectF(18, 12, 8, 6));
    } else if (key == QLatin1String("CD Drive")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(200, 200, 205));
        p.drawRoundedRect(QRectF(2, 11, 28, 12), 2, 2);
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(5, 15, 16, 2));
        p.setBrush(QColor(60, 200, 80));
        p.drawEllipse(QPointF(26, 19), 1.5, 1.5);
    } else if (key == QLatin1String("CD")) {
        disc(p, QRectF(3, 3, 26, 26), QColor(205, 185, 230));
    } else if (key == QLatin1String("Artist")) {
        person(p, 16, 3, 26, QColor(230, 180, 120));
    } else if (key == QLatin1String("Music Style")) {
        note(p, 9, 26, 16);
        note(p, 20, 22, 14);
    } else if (key == QLatin1String("Magazine")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(170, 130, 80));
        p.drawRect(QRectF(3, 8, 26, 20));
        p.setBrush(QColor(215, 185, 130));
        p.drawRect(QRectF(3, 4, 26, 5));
        // Five divider lines, 4.5 units apart, run from x = 7 to x = 25.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(7 + i * 4.5, 11), QPointF(7 + i * 4.5, 25));
    } else if (key == QLatin1String("Song List")) {
        page(p, QRectF(5, 3, 22, 26));
        lines(p, QRectF(5, 3, 22, 26), 5);
    } else if (key == QLatin1String("Reports")) {
        page(p, QRectF(7, 2, 20, 25));
        page(p, QRectF(4, 5, 20, 25));
        lines(p, QRectF(4, 5, 20, 25), 4);
    } else if (key == QLatin1String("Properties")) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(150, 160, 175));
        QPainterPath gear;
        const QPointF c(16, 16);
        // The 16 points alternate between radius 14 and radius 10, π/8 apart, giving 8 teeth.
        for (int i = 0; i < 16; ++i) {
            const double angle = i * 3.14159265358979 / 8;
            const double r = (i % 2 == 0) ? 14 : 10;
            const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 4, 4);
    }
    return pixmap;
}

ControlImageList *createImageList(QWidget *window)
{
    auto *list = new ControlImageList(QStringLiteral("imgNavBar"), window);
    list->setImageWidth(32);
    list->setImageHeight(32);
    // At the window's pixel ratio, so that the bar's face shows them sharp.
    const qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    // Images are added in keys() order, so their positions in the list follow that list.
    for (const QString &key : keys())
        list->add(key, picture(key, 32, ratio));
    return list;
}

} // namespace NavBarImages
