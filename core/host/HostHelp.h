#pragma once

#include <QString>

class QWidget;

// Help for every window of the program through the main window: its one help
// window and its What's This menu (mnuPopupHelp, "&What's This?").
class HostHelp
{
public:
    virtual ~HostHelp() = default;

    // The help topic that F1 opens on the shown screen; a loader sets its
    // screen's topic every time it shows the screen.
    virtual void setHelpContext(int topic) = 0;
    // Shows a topic in the main window's help window (one window for the whole program).
    virtual void showHelpTopic(int topic) = 0;
    // A press on the control offers the What's This menu for the topic (the right
    // button opens it); a text box (textBox) takes only the right button, and its
    // own edit menu stays away. Topic 0 keeps the control's tag ("Tag" property).
    virtual void offerWhatsThis(QWidget *control, int topic, bool textBox = false) = 0;
    // Opens the What's This menu for the control and topic now, at the pointer, as
    // a right press on an offered control does; returns once the menu has closed.
    virtual void showWhatsThis(QWidget *control, int topic) = 0;
    // The folder of the help topics.
    virtual QString helpFile() const = 0;
};
