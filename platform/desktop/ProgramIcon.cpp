/*
 * Draws the program icon with QPainter on a 24-unit grid scaled to the requested size. The same
 * drawing feeds both the in-memory QIcon, built once, and the PNG files installForUser writes for
 * each listed size into the user's hicolor theme.
 */
#include "platform/desktop/ProgramIcon.h"

#include "platform/desktop/DesktopEntries.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStandardPaths>

QImage ProgramIcon::picture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 24 x 24 grid, like the toolbar pictures.
    p.scale(size / 24.0, size / 24.0);

    const QColor ink(40, 40, 40);
    const QColor silver(190, 195, 205);
    const QColor paper(250, 250, 245);
    const QColor blue(30, 90, 190);

    // The disc, with a sheen and its hole.
    p.setPen(QPen(ink, 1.0));
    p.setBrush(silver);
    p.drawEllipse(QPointF(11, 12), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 230, 245));
    // Qt's pie angles are in sixteenths of a degree. These two 50-degree wedges start at 40 and
    // 220 degrees, opposite each other across the disc.
    p.drawPie(QRectF(2.5, 3.5, 17, 17), 40 * 16, 50 * 16);
    p.drawPie(QRectF(2.5, 3.5, 17, 17), 220 * 16, 50 * 16);
    p.setPen(QPen(ink, 1.0));
    p.setBrush(paper);
    p.drawEllipse(QPointF(11, 12), 2.8, 2.8);

    // A note standing in front of the disc's lower right.
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QRectF(13.5, 17.5, 5.5, 4.5));
    p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(18.2, 19.5), QPointF(18.2, 8.5));
    QPainterPath flag;
    flag.moveTo(18.2, 8.5);
    flag.cubicTo(21, 10, 23, 11, 21.5, 15);
    p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flag);
    p.end();
    return image;
}

QIcon ProgramIcon::icon()
{
    // The static is filled on the first call. Later calls hand back the same icon without drawing
    // again.
    static const QIcon drawn = [] {
        QIcon icon;
        for (int size : sizes())
            icon.addPixmap(QPixmap::fromImage(picture(size)));
        return icon;
    }();
    return drawn;
}

QString ProgramIcon::userThemeFolder()
{
    // Beside the user's applications folder, under $XDG_DATA_HOME.
    return QFileInfo(DesktopEntries::userApplicationsFolder()).path() + QStringLiteral("/icons/hicolor");
}

bool ProgramIcon::installForUser(QString *errorText)
{
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    for (int size : sizes()) {
        // The first %1 is replaced by the folder; the size, used twice, then fills both %2 places,
        // giving for example ".../48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(userThemeFolder()).arg(size);
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("cannot create %1").arg(folder));
        // QSaveFile writes into a temporary file, so an earlier icon stays in place until commit
        // succeeds.
        QSaveFile file(folder + QLatin1Char('/') + name() + QStringLiteral(".png"));
        if (!file.open(QIODevice::WriteOnly))
            return fail(file.errorString());
        // The first size that fails stops the loop; sizes already committed stay installed.
        if (!picture(size).save(&file, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(file.fileName()));
        if (!file.commit())
            return fail(file.errorString());
    }
    return true;
}
