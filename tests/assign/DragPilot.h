#pragma once

#include "core/ui/AssignDrag.h"

#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

// Carries the program's drags on the test platform, which has no drag of its own:
// once a drag source starts a drag, the mouse moves and the release that follow
// (sent as the user's would be) become drag-enter, drag-move and drop events on
// the widget under the pointer that takes drops, as the windowing system's drag
// would deliver them (through QApplication, which hands a drag event a widget
// leaves untaken on to its parents). A drop happens where the last move was taken
// with an action. Tool windows kept on top are found before the main window.
class DragPilot : public QObject
{
public:
    DragPilot()
    {
        AssignDrag::setExecutor([this](QWidget *, QMimeData *mime) { begin(mime); });
    }
    ~DragPilot() override
    {
        AssignDrag::setExecutor({});
        qApp->removeEventFilter(this);
    }

    // The drag started last, and whether a target took its drop.
    std::optional<AssignDrag> started;
    bool dropped = false;
    QPointer<QWidget> droppedOn;
    // Whether the widget under the pointer would take the drop there, at the last move.
    bool accepted() const { return m_accepted; }

    // A press on `from`, a move past the drag distance, a move onto `to` and a
    // release there: the user's drag of whatever `from` offers at that point.
    void drag(QWidget *from, QPoint fromPoint, QWidget *to, QPoint toPoint)
    {
        started.reset();
        dropped = false;
        droppedOn = nullptr;
        QTest::mousePress(from, Qt::LeftButton, {}, fromPoint);
        move(from, fromPoint + QPoint(QApplication::startDragDistance() + 3, 0));
        move(to, toPoint);
        release(to, toPoint);
    }

    static void move(QWidget *widget, QPoint point)
    {
        QMouseEvent event(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void release(QWidget *widget, QPoint point)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_mime || (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease))
            return QObject::eventFilter(watched, event);
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        moveTo(global);
        if (event->type() == QEvent::MouseButtonRelease)
            finish(global);
        return true;
    }

private:
    void begin(QMimeData *mime)
    {
        m_mime.reset(mime);
        started = AssignDrag::fromMimeData(mime);
        m_target = nullptr;
        m_entered = m_accepted = false;
        qApp->installEventFilter(this);
    }

    static QWidget *targetAt(QPoint global)
    {
        QList<QWidget *> windows;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->frameGeometry().contains(global))
                windows.append(top);
        }
        std::stable_sort(windows.begin(), windows.end(), [](QWidget *a, QWidget *b) {
            return a->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                   !b->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        if (windows.isEmpty())
            return nullptr;
        QWidget *top = windows.first();
        QWidget *under = top->childAt(top->mapFromGlobal(global));
        for (QWidget *w = under ? under : top; w; w = w->parentWidget()) {
            if (w->acceptDrops())
                return w;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    void moveTo(QPoint global)
    {
        QWidget *target = targetAt(global);
        if (target != m_target) {
            if (m_target && m_entered) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(m_target, &leave);
            }
            m_target = target;
            m_entered = m_accepted = false;
            if (target) {
                QDragEnterEvent enter(target->mapFromGlobal(global), Qt::MoveAction, m_mime.get(), Qt::LeftButton,
                                      Qt::NoModifier);
                enter.ignore();
                QApplication::sendEvent(target, &enter);
                m_entered = enter.isAccepted();
            }
        }
        if (m_target && m_entered) {
            QDragMoveEvent moved(m_target->mapFromGlobal(global), Qt::MoveAction, m_mime.get(), Qt::LeftButton,
                                 Qt::NoModifier);
            moved.ignore();
            QApplication::sendEvent(m_target, &moved);
            m_accepted = moved.isAccepted() && moved.dropAction() != Qt::IgnoreAction;
        }
    }

    void finish(QPoint global)
    {
        qApp->removeEventFilter(this);
        if (m_target && m_accepted) {
            QDropEvent drop(QPointF(m_target->mapFromGlobal(global)), Qt::MoveAction, m_mime.get(), Qt::LeftButton,
                            Qt::NoModifier);
            drop.ignore();
            QApplication::sendEvent(m_target, &drop);
            dropped = drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
            if (qEnvironmentVariableIsSet("DRAG_PILOT_DEBUG"))
                qWarning() << "dropped on" << m_target << "at" << global;
            if (dropped)
                droppedOn = m_target;
        }
        m_mime.reset();
    }

    std::unique_ptr<QMimeData> m_mime;
    QPointer<QWidget> m_target;
    bool m_entered = false;
    bool m_accepted = false;
};
