#pragma once

#include "core/ScreenServices.h"

#include <QObject>
#include <QPointer>

class AppState;
class AssignmentContext;
class HostCommands;
class HostHelp;
class HostOperations;
class QWidget;
class frmMags;
class frmPlayList;

// View > Magazine Assignment and View > Play List Assignment with their toolbar
// buttons: each opens its window, or closes it when it is open. The item is
// checked and the buttons pressed exactly while the window is open, whatever
// closes it (its own Close button or close box, the item again, a change of
// navigation group, the player's clean-up, the exit).
class AssignmentToggles : public QObject, public AssignmentWindows
{
    Q_OBJECT

public:
    AssignmentToggles(HostCommands &commands, HostOperations &operations, HostHelp &help, AppState &state,
                      AssignmentContext &context, QWidget *mainWindow, QObject *parent = nullptr);
    ~AssignmentToggles() override;

    // Registers mnuViewMagAssign and mnuViewListAssign with the main window.
    void registerWith();

    void mnuViewMagAssign_Click();
    void mnuViewListAssign_Click();
    void closeAssignmentWindows() override;

    // The open windows; nullptr when closed.
    frmMags *magazineWindow() const { return m_mags; }
    frmPlayList *playListWindow() const { return m_playList; }
    // The magazine chosen in the open Magazine Assignment window; "" when none.
    QString chosenMagazine() const;

private:
    void showMagAssign(bool open);
    void playListUnloaded(const QString &title, bool hasEntries);

    HostCommands &m_commands;
    HostOperations &m_operations;
    HostHelp &m_help;
    AppState &m_state;
    AssignmentContext &m_context;
    QPointer<QWidget> m_mainWindow;
    QPointer<frmMags> m_mags;
    QPointer<frmPlayList> m_playList;
};
