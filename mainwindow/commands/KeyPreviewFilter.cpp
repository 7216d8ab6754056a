#include "mainwindow/commands/KeyPreviewFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreviewFilter::KeyPreviewFilter(QWidget *window, Handler keyDown, Handler keyUp, Handler menuShortcut,
                                   QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_keyDown(std::move(keyDown))
    , m_keyUp(std::move(keyUp))
    , m_menuShortcut(std::move(menuShortcut))
{
}

void KeyPreviewFilter::install()
{
    qApp->installEventFilter(this);
}

bool KeyPreviewFilter::eventFilter(QObject *watched, QEvent *event)
{
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease && !shortcut)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    // A key travels up through the parents when a control ignores it; only its
    // first stop, the focused control, counts.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Kept from the focused control, the override stays unaccepted and the menu's
    // shortcut runs.
    if (shortcut)
        return m_menuShortcut && m_menuShortcut(key);
    const Handler &handler = event->type() == QEvent::KeyPress ? m_keyDown : m_keyUp;
    return handler ? handler(key) : false;
}
