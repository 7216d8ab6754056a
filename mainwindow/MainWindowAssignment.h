#pragma once

#include "assign/AssignmentContext.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AppState;
class AssignmentToggles;
class AssignmentWindows;
class CDPlayerScreen;
class CddbLinkScreen;
class EditScreen;
class HostCommands;
class HostHelp;
class HostOperations;
class HostPlayer;
class HostScreens;
class QWidget;
class ViewScreen;
struct AssignDrag;

// The screens whose lists and labels show a disc's place, or the player's disc.
struct AssignmentPeers
{
    ViewScreen &views;
    EditScreen &edit;
    CDPlayerScreen &player;
    CddbLinkScreen &cddbLink;
};

// The assignment windows on the main window: their toggles, the four drag
// sources of the main window (the View list, the Edit list of CDs, the
// player's title label and the player list) and the lists and labels that
// follow a disc's place.
class MainWindowAssignment : public QObject, public AssignmentContext
{
    Q_OBJECT

public:
    MainWindowAssignment(HostScreens &screens, HostCommands &commands, HostOperations &operations, HostHelp &help,
                         HostPlayer &player, AppState &state, const AssignmentPeers &peers, QObject *owner);
    ~MainWindowAssignment() override;

    AssignmentToggles &toggles() { return *m_toggles; }
    // The toggles as the main window closes the windows (HostScreens::setAssignmentWindows).
    AssignmentWindows &windows();
    // Registers View > Magazine Assignment and View > Play List Assignment.
    void registerToggles();
    // Makes the main window's lists and the player's title label drag sources.
    void installDragSources();

    void discPlaceChanged(const QString &title, const DiscPlace &place) override;
    void reloadView() override;
    QString shownDiscMagazine() const override;
    QString playerDiscTitle() const override;
    bool playerListShowsTrack(int track) const override;
    void giveBackPlayList(const QString &title, bool hasEntries) override;

private:
    void dragStarted(const AssignDrag &drag);
    bool magazineDragAllowed() const;
    bool viewScreenShown() const;
    void showPlaceInView(const QString &title, const DiscPlace &place);
    void showPlaceInLabels(const QString &title, const DiscPlace &place);
    ViewScreen *views() const;
    CDPlayerScreen *player() const;
    QWidget *playerTitleLabel() const;

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostPlayer &m_hostPlayer;
    AppState &m_state;
    // The peers are the window's, as this is: held weakly, for the window's teardown.
    QPointer<ViewScreen> m_views;
    QPointer<EditScreen> m_edit;
    QPointer<CDPlayerScreen> m_player;
    QPointer<CddbLinkScreen> m_cddbLink;
    AssignmentToggles *m_toggles;
};
