/*
 * Paints the start-up picture at a given size: a dark blue to black background, a compact disc on
 * the left, and the name and version text on the right. Every position, radius and font size is a
 * fraction of the width or height, so the picture scales with the size asked for.
 */
#include "core/ui/SplashPicture.h"

#include "core/VersionText.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A compact disc: silver face with a rainbow sheen, the clear ring and the hole.
void paintDisc(QPainter &p, const QPointF &centre, qreal radius)
{
    QRadialGradient face(centre, radius);
    face.setColorAt(0.0, QColor(235, 235, 240));
    face.setColorAt(0.55, QColor(190, 195, 205));
    face.setColorAt(0.8, QColor(215, 210, 235));
    face.setColorAt(1.0, QColor(160, 165, 180));
    // Pen widths are fractions of the radius, so the outlines keep their proportion at any size.
    p.setPen(QPen(QColor(90, 90, 100), radius / 60.0));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    QConicalGradient sheen(centre, 30);
    const QColor colours[] = {QColor(255, 120, 120, 70), QColor(255, 240, 120, 70), QColor(120, 255, 160, 70),
                              QColor(120, 180, 255, 70), QColor(220, 130, 255, 70), QColor(255, 120, 120, 70)};
    // Stops fall at 0, 0.2, 0.4, 0.6, 0.8 and 1. The first and last colours are the same, so the
    // sheen has no seam where the cone closes.
    for (int i = 0; i < 6; ++i)
        sheen.setColorAt(i / 5.0, colours[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(centre, radius * 0.97, radius * 0.97);

    p.setBrush(QColor(225, 228, 235));
    p.setPen(QPen(QColor(120, 120, 130), radius / 80.0));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, radius * 0.09, radius * 0.09);
}

} // namespace

QPixmap paintSplashPicture(const QSize &size, qreal devicePixelRatio)
{
    // The pixmap holds size times the ratio in device pixels, while the painter works in the
    // size's logical units. Example: 400×200 at ratio 2 gives 800×400 pixels drawn in 400×200
    // coordinates.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const qreal w = size.width();
    const qreal h = size.height();
    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0.0, QColor(12, 24, 64));
    background.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(QRectF(0, 0, w, h), background);

    // Radius 0.34h around 0.45h puts the disc between 0.11h and 0.79h, inside the picture.
    paintDisc(p, QPointF(w * 0.2, h * 0.45), h * 0.34);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // The font sizes have floors of 12 and 8 pixels, so a small picture never gets smaller text.
    title.setPixelSize(qMax(12, int(h * 0.2)));
    p.setFont(title);
    p.setPen(QColor(245, 245, 250));
    const QRectF titleBox(w * 0.4, h * 0.12, w * 0.58, h * 0.26);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvak"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(qMax(8, int(h * 0.065)));
    p.setFont(subtitle);
    p.setPen(QColor(170, 190, 230));
    p.drawText(QRectF(w * 0.4, h * 0.38, w * 0.58, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CD catalogue and player  ") + applicationVersionText());
    // Painting ends before the pixmap is returned, so no painter is still active on it.
    p.end();
    return pixmap;
}
