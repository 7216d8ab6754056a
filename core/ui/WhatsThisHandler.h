#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class WhatsThisHelp;

// A control's MouseDown handler for What's This, in one of its two forms.
//  - AnyButton (check boxes, labels, buttons, lists, status bars): on any button the
//    control becomes WhatsThisTarget, Show_Whats_This runs with the button, and the
//    control's WhatsThisHelpID is set back to 0; the press then reaches the control.
//  - TextBox: on the right button only, and only when the box's tag holds a topic,
//    the same steps; the press and the box's own edit menu are kept from the box,
//    which stays enabled and keeps or leaves the focus as it was.
// A right click on a control with a topic opens no context menu of its own.
class WhatsThisHandler : public QObject
{
    Q_OBJECT

public:
    enum Form
    {
        AnyButton,
        TextBox
    };

    // The handler belongs to the control.
    static WhatsThisHandler *install(QWidget *control, WhatsThisHelp &help, Form form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WhatsThisHandler(QWidget *control, WhatsThisHelp &help, Form form);

    QWidget *m_control;
    QPointer<WhatsThisHelp> m_help;
    Form m_form;
};
