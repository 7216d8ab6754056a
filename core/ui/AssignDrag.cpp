/*
 * Carries an assignment drag, which is a Drag kind and a key, between widgets as custom MIME data,
 * and starts such drags from mouse gestures. toMimeData writes the kind's name, a newline and the
 * key as UTF-8 under one MIME type; fromMimeData reverses this and rejects absent data, a missing
 * or leading separator, and unknown kinds. start either passes the data to an installed executor
 * or runs a real QDrag with a disc or track picture. DragSource filters one widget's mouse events:
 * a left press asks its arm callback for a drag, and a move past the start distance with the
 * button held starts it once.
 */
#include "core/ui/AssignDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// A 32-pixel disc with a centre hole, used for disc-to-slot and UnassignCD drags.
QPixmap discPicture()
{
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

// A list page with a musical note.
QPixmap trackPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 21, 27));
    p.setPen(QPen(Qt::gray, 1));
    for (int y = 8; y <= 24; y += 4)
        p.drawLine(QPointF(8, y), QPointF(14, y));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(15, 19, 5, 4));
    p.drawLine(QPointF(20, 21), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(24, 12));
    return picture;
}

// A function-local static holds one executor for the whole program; it starts out empty, so start
// runs a real QDrag until one is set.
AssignDrag::Executor &executor()
{
    static AssignDrag::Executor run;
    return run;
}

} // namespace

bool AssignDrag::isDiscToSlot() const
{
    return kind == Drag::ViewAssignCD || kind == Drag::EditCD || kind == Drag::PlayerAssignCD;
}

QString AssignDrag::mimeType()
{
    return QStringLiteral("application/x-orvak-assign");
}

QMimeData *AssignDrag::toMimeData() const
{
    auto *mime = new QMimeData;
    mime->setData(mimeType(), (ScreenNames::name(kind) + QLatin1Char('\n') + key).toUtf8());
    return mime;
}

std::optional<AssignDrag> AssignDrag::fromMimeData(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(mimeType()))
        return std::nullopt;
    const QString text = QString::fromUtf8(mime->data(mimeType()));
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    // cut is -1 when there is no newline and 0 when the kind name is empty; both are rejected.
    if (cut <= 0)
        return std::nullopt;
    const Drag kind = ScreenNames::dragNamed(QStringView(text).left(cut));
    if (kind == Drag::None)
        return std::nullopt;
    // Only the first newline separates, so the key keeps any later newlines and may be empty.
    return AssignDrag{kind, text.mid(cut + 1)};
}

void AssignDrag::start(QWidget *source, const AssignDrag &drag)
{
    if (!source)
        return;
    QMimeData *mime = drag.toMimeData();
    // With an executor set, no QDrag is made and no picture is painted.
    if (executor()) {
        executor()(source, mime);
        return;
    }
    auto *qdrag = new QDrag(source);
    qdrag->setMimeData(mime);
    qdrag->setPixmap(drag.isDiscToSlot() || drag.kind == Drag::UnassignCD ? discPicture() : trackPicture());
    // The hot spot is the centre of the 32-pixel picture.
    qdrag->setHotSpot(QPoint(16, 16));
    qdrag->exec(Qt::MoveAction);
}

void AssignDrag::setExecutor(Executor run)
{
    executor() = std::move(run);
}

// The filter is a child of the watched widget, so it is destroyed with it.
DragSource::DragSource(QWidget *watched, Arm arm, Started started)
    : QObject(watched)
    , m_watched(watched)
    , m_arm(std::move(arm))
    , m_started(std::move(started))
{
    watched->installEventFilter(this);
}

bool DragSource::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Every press clears an armed drag; a press with another button leaves it cleared.
        m_armed.reset();
        if (mouse->button() == Qt::LeftButton) {
            m_pressPoint = mouse->position().toPoint();
            m_armed = m_arm(m_pressPoint);
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_armed)
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A move without the left button held disarms the drag.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_armed.reset();
            break;
        }
        // Moves shorter than the start distance keep waiting; with a distance of 10, a move 3
        // right and 4 down sums to 7 and stays armed.
        if ((mouse->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            break;
        // The exchange disarms before the drag runs, so later moves cannot start it again until
        // the next press.
        const AssignDrag drag = *std::exchange(m_armed, std::nullopt);
        if (m_started)
            m_started(drag);
        AssignDrag::start(m_watched, drag);
        // The move that starts the drag is consumed.
        return true;
    }
    case QEvent::MouseButtonRelease: m_armed.reset(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
