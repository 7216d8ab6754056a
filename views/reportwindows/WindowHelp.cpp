/*
 * Gives a report window the program's icon and turns F1, pressed anywhere inside that window, into
 * a call that opens the window's help topic through the host.
 */
#include "views/reportwindows/WindowHelp.h"

#include "core/host/HostHelp.h"
#include "platform/desktop/ProgramIcon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Parented to the window, so it is deleted with it, and Qt then drops it from the application's
// event filters.
WindowHelp::WindowHelp(QWidget *window, HostHelp &help, int topic)
    : QObject(window)
    , m_window(window)
    , m_help(help)
    , m_topic(topic)
{
    ProgramIcon::apply(window);
    // The window sees the key before its controls do.
    qApp->installEventFilter(this);
}

bool WindowHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // no shortcut of the main window takes it
        return true;
    }
    // Only Shift, Ctrl and Alt count: Shift+F1 is swallowed without help, while Ctrl+Shift+F1
    // gives mods other than Shift and opens the topic.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::ShiftModifier)
        m_help.showHelpTopic(m_topic);
    return true;
}
