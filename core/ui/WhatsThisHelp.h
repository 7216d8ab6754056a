#pragma once

#include "platform/desktop/TopicPopup.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// What's This for every window of the program, through the main window's
// one-entry menu mnuPopupHelp ("&What's This?").
//
// A control's help topic is its tag: the dynamic property "Tag" holding the topic
// number as digits. Its WhatsThisHelpID (dynamic property) is 0 except while its
// What's This menu is up. A control's MouseDown handler sets WhatsThisTarget to the
// control, calls Show_Whats_This with the mouse button and then sets the control's
// WhatsThisHelpID back to 0; WhatsThisHandler installs such handlers.
class WhatsThisHelp : public QObject
{
    Q_OBJECT

public:
    // Mouse button codes of a MouseDown handler.
    static constexpr int vbLeftButton = 1;
    static constexpr int vbRightButton = 2;
    static constexpr int vbMiddleButton = 4;
    static int buttonCode(Qt::MouseButton button);

    // The menu and its entry belong to the main window; the entry's triggered signal
    // is its Click. helpFolder is the folder of the help pages.
    WhatsThisHelp(QMenu *mnuPopupHelp, QAction *mnuPopupWhatsThisHelp, const QString &helpFolder,
                  QObject *parent = nullptr);

    void setHelpFolder(const QString &folder) { m_helpFolder = folder; }
    QString helpFolder() const { return m_helpFolder; }

    // The control whose What's This is pending.
    QPointer<QWidget> WhatsThisTarget;

    // On the right button: gives the target its tag's topic as WhatsThisHelpID and
    // pops up the menu at the pointer; returns after the menu has closed and the
    // chosen entry has run. A target whose tag holds no topic number shows no menu.
    // Any other button does nothing.
    void Show_Whats_This(int button);

    // The entry's Click (mnuPopupEditHelp runs it too): shows the target's
    // WhatsThisHelpID topic in the What's This popup, sets the id to 0 and clears
    // the target.
    void mnuPopupWhatsThisHelp_Click();

    // The popup last shown, while it is open.
    TopicPopup *popup() const { return m_popup; }

    // A control's tag, as a topic number.
    static void setTag(QWidget *control, int topic);
    // The topic number in the control's tag; 0 when the tag holds no number.
    static int tagTopic(const QWidget *control);
    static int WhatsThisHelpID(const QWidget *control);
    static void setWhatsThisHelpID(QWidget *control, int topic);
    // Sets WhatsThisHelpID to 0 on the window and every control in it that has a tag.
    static void clearHelpIds(QWidget *window);

private:
    QMenu *m_menu;
    QString m_helpFolder;
    QPointer<TopicPopup> m_popup;
};
