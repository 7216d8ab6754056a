#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AppState;
class MciCommand;
class RowAccess;
class ShownWindows;

// The program's one way out. File > Exit and closing the main window share it:
// the Properties screen's values are validated and saved first, the exit is
// confirmed when Confirm Exit is on, and then Exit_Program closes help, stops the
// CD and closes every MCI device, offers to hang up a dial-up connection, saves the
// layout, closes every window (last shown first, the main window last) and every
// database object, and the process ends.
//
// The exit mark is set by both ways once they go on to exit, so the sequence runs
// once: a later close, File > Exit, or a close that arrives while the sequence
// waits (the dial-up wait handles events) is turned away, except the main
// window's own close that the sequence causes.
class ExitSequence
{
public:
    // What the sequence calls outside itself.
    struct Steps
    {
        // Save_Properties; SaveOK.
        std::function<bool()> saveProperties;
        // Stores the Properties values when they are valid, discards them silently when not.
        std::function<void()> savePropertiesQuietly;
        std::function<void()> closeHelp;
        std::function<void()> offerHangUp;
        std::function<void()> saveLayout;
        // Clears RemoteActive, so that the remote player closes instead of hiding.
        std::function<void()> clearRemoteActive;
        // Ends an open report run, so that closing its window builds nothing more.
        std::function<void()> cancelReports;
        std::function<void()> closeDatabases;
        std::function<void()> endProcess;
    };

    ExitSequence(AppState &state, RowAccess &properties, MciCommand &mci, QWidget *mainWindow, Steps steps);
    ~ExitSequence();

    static QString confirmText(const QString &applicationTitle);

    // mnuFileExit.Click
    void mnuFileExit_Click();
    // frmMain.Unload: whether the main window may close now.
    bool Unload();
    // The system ends the program (the session ends, or the application is quitting):
    // nothing may refuse it, so the Properties values are kept only when valid and no
    // exit question is asked.
    void systemExit();

    void Confirm_Exit();
    void Exit_Program();

    bool exitMarked() const { return m_exitMarked; }
    bool isRunning() const { return m_running; }

private:
    bool propertiesShown() const;
    bool confirmed();
    void closeOtherWindows();
    void closeMainWindow();
    static void call(const std::function<void()> &step);

    AppState &m_state;
    RowAccess &m_properties;
    MciCommand &m_mci;
    QPointer<QWidget> m_mainWindow;
    Steps m_steps;
    ShownWindows *m_shownWindows;
    bool m_exitMarked = false;
    // An exit is being decided or carried out (questions and waits yield to events).
    bool m_busy = false;
    bool m_running = false;
    bool m_unloading = false;
    bool m_closingMainWindow = false;
};
