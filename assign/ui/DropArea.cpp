#include "assign/ui/DropArea.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

DropArea::DropArea(QWidget *target, Accepts accepts, Dropped dropped, std::function<void()> left)
    : QObject(target)
    , m_accepts(std::move(accepts))
    , m_dropped(std::move(dropped))
    , m_left(std::move(left))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

void DropArea::refuse(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets) {
        if (widget)
            new DropArea(widget);
    }
}

// Qt hands a drag event that a widget does not accept on to its parents, so a
// drag refused by a button would reach the frame around it and drop there. Every
// drag event is therefore taken here; where no drop may happen it is taken with
// no action, which shows the no-drop pointer and ends a release in nothing.
namespace {

void takeWithoutAction(QDropEvent *event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

} // namespace

bool DropArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drag = static_cast<QDropEvent *>(event);
        const auto dragged = AssignDrag::fromMimeData(drag->mimeData());
        const QPoint point = drag->position().toPoint();
        if (!dragged || !m_accepts || !m_accepts(*dragged, point)) {
            takeWithoutAction(drag);
            return true;
        }
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        if (event->type() == QEvent::Drop && m_dropped)
            m_dropped(*dragged, point);
        return true;
    }
    case QEvent::DragLeave:
        if (m_left)
            m_left();
        return true;
    default: return QObject::eventFilter(watched, event);
    }
}
