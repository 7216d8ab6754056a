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

bool DropArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        // A target takes the program's drags in and answers where they may drop as
        // they move; a widget that is no target refuses them outright.
        auto *enter = static_cast<QDragEnterEvent *>(event);
        const auto drag = AssignDrag::fromMimeData(enter->mimeData());
        // (The move that follows an enter says whether this point takes the drop.)
        if (drag && m_accepts)
            enter->acceptProposedAction();
        else
            enter->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        const auto drag = AssignDrag::fromMimeData(move->mimeData());
        if (drag && m_accepts && m_accepts(*drag, move->position().toPoint()))
            move->acceptProposedAction();
        else
            move->ignore();
        return true;
    }
    case QEvent::DragLeave:
        if (m_left)
            m_left();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const auto drag = AssignDrag::fromMimeData(drop->mimeData());
        const QPoint point = drop->position().toPoint();
        if (drag && m_accepts && m_accepts(*drag, point)) {
            drop->acceptProposedAction();
            if (m_dropped)
                m_dropped(*drag, point);
        } else {
            drop->ignore();
        }
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
