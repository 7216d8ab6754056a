#include "core/ui/WhatsThisHandler.h"

#include "core/ui/WhatsThisHelp.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

WhatsThisHandler *WhatsThisHandler::install(QWidget *control, WhatsThisHelp &help, Form form)
{
    auto *handler = new WhatsThisHandler(control, help, form);
    control->installEventFilter(handler);
    return handler;
}

WhatsThisHandler::WhatsThisHandler(QWidget *control, WhatsThisHelp &help, Form form)
    : QObject(control)
    , m_control(control)
    , m_help(&help)
    , m_form(form)
{
}

bool WhatsThisHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || !m_help)
        return false;
    const bool hasTopic = WhatsThisHelp::tagTopic(m_control) != 0;

    if (event->type() == QEvent::ContextMenu) {
        // The right click was answered with the What's This menu; the keyboard's
        // menu key still opens the control's own menu.
        return hasTopic && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;

    const int button = WhatsThisHelp::buttonCode(static_cast<QMouseEvent *>(event)->button());
    if (m_form == TextBox && (button != WhatsThisHelp::vbRightButton || !hasTopic))
        return false;

    // The menu runs its own event loop, in which the control (and this handler
    // with it) may be destroyed: nothing of this object is used after it.
    const Form form = m_form;
    QPointer<QWidget> control = m_control;
    m_help->WhatsThisTarget = m_control;
    m_help->Show_Whats_This(button);
    if (!control)
        return true;
    WhatsThisHelp::setWhatsThisHelpID(control, 0);
    // A text box never sees the right press: no cursor move, no edit menu.
    return form == TextBox;
}
