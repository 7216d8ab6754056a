/*
 * Packs a dragged disc's title, magazine and slot into drag data of the program's own type and
 * reads them back. It also builds the function that runs the drag on screen with a small painted
 * disc under the pointer.
 */
#include "core/ui/DiscDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace {

QPixmap discPicture()
{
    // A 32 by 32 picture; the hot spot at (16, 16) puts the pointer at its centre.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(0xd8, 0xd8, 0xe8));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(12, 12, 8, 8));
    return picture;
}

} // namespace

QString DiscDrag::mimeType()
{
    return QStringLiteral("application/x-orvak-disc");
}

QMimeData *DiscDrag::toMimeData() const
{
    auto *mime = new QMimeData;
    // The three fields are joined by newlines. A title that holds a line break would read back as
    // more than three lines.
    mime->setData(mimeType(), QStringList{title, magazine, slot}.join(QLatin1Char('\n')).toUtf8());
    return mime;
}

std::optional<DiscDrag> DiscDrag::fromMimeData(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(mimeType()))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(mime->data(mimeType())).split(QLatin1Char('\n'));
    // Only exactly three lines with a non-empty title are accepted. An empty magazine or slot line
    // passes.
    if (lines.size() != 3 || lines.at(0).isEmpty())
        return std::nullopt;
    return DiscDrag{lines.at(0), lines.at(1).trimmed(), lines.at(2).trimmed()};
}

DiscDrag::Starter DiscDrag::starter(QWidget *source)
{
    // The QPointer notices a source widget deleted before the drag runs. The data is then deleted,
    // since no QDrag took ownership of it.
    QPointer<QWidget> from = source;
    return [from](QMimeData *mime) {
        if (!from) {
            delete mime;
            return;
        }
        auto *drag = new QDrag(from);
        drag->setMimeData(mime);
        drag->setPixmap(discPicture());
        drag->setHotSpot(QPoint(16, 16));
        // exec blocks until the disc is dropped or the drag is cancelled; only a move is offered.
        drag->exec(Qt::MoveAction);
    };
}
