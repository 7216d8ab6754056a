#pragma once

#include <QString>

#include <memory>

class HelpWindow;

// The help members of the main window's common dialog dlgCommon: the caller sets
// HelpFile (the folder of the help pages), HelpContext (the topic of the shown
// screen or window) and HelpCommand, then calls ShowHelp. The help window is
// created at the first call that shows something.
class HelpDialog
{
public:
    // HelpCommand values.
    static constexpr int cdlHelpContext = 1; // show the topic of HelpContext
    static constexpr int cdlHelpQuit = 2;    // close the help window
    static constexpr int cdlHelpIndex = 11;  // show the contents and index page

    HelpDialog();
    ~HelpDialog();
    HelpDialog(const HelpDialog &) = delete;
    HelpDialog &operator=(const HelpDialog &) = delete;

    QString HelpFile;
    int HelpContext = 0;
    int HelpCommand = 0;

    // Carries out HelpCommand; any other value does nothing.
    void ShowHelp();

    // The help window, nullptr until help was first shown.
    HelpWindow *window() const { return m_window.get(); }

private:
    HelpWindow &ensureWindow();

    std::unique_ptr<HelpWindow> m_window;
};
