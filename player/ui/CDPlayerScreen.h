#pragma once

#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/ScreenServices.h"
#include "core/host/ControlNames.h"
#include "player/InsertedDisc.h"
#include "player/PlayerCatalogue.h"
#include "player/PlayerDrive.h"
#include "player/PlayerMirror.h"
#include "player/PlayerPoll.h"
#include "player/PlayerScreen.h"
#include "player/PlayerSession.h"
#include "player/RemotePlayer.h"
#include "player/TrackLists.h"
#include "player/TrackPositioner.h"
#include "player/Transport.h"
#include "player/Volume.h"
#include "player/ui/MainWindowPlayerScreen.h"
#include "player/ui/PlayerFrame.h"

#include <QObject>

#include <memory>

class AppState;
class HostCommands;
class HostHelp;
class HostOperations;
class HostPlayer;
class HostScreens;
class HostStartup;
class HostStatus;

// The CD Player screen of the main window (item key "1CD Player"): its loader
// Load_CDPlayer, the player clean-up Clear_CDPlayer, a click on an entry, and
// the player behind the main window's player link: the disc read by the poll,
// the transport, the play modes and their start-up restore.
class CDPlayerScreen : public QObject, public ScreenLoader, public PlayerLink, public PlayerPollRunner
{
    Q_OBJECT

public:
    CDPlayerScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                   HostHelp &help, HostPlayer &player, HostStartup &startup, AppState &state,
                   QObject *parent = nullptr);
    ~CDPlayerScreen() override;

    // Registers the loader, the player link, the operations and the start-up steps
    // with the main window (once, right after construction).
    void registerWith();

    // ScreenLoader: Load_CDPlayer.
    void loadScreen(Screen screen) override;
    void Load_CDPlayer();

    // PlayerLink
    bool CD_isPlaying() override;
    void setPlayerRefreshPending() override;
    void Clear_CDPlayer() override;
    void CD_Refresh() override;
    bool remoteActive() const override;
    QPoint showRemotePlayer() override;
    void restorePlayMode() override;

    // lvwPlayList.ItemClick on the entry (1-based).
    void lvwPlayList_ItemClick(int index);

    PlayerFrame &frame() { return *m_frame; }
    PlayerSession &session() { return m_session; }
    Transport &transport() { return m_transport; }
    PlayerPoll &poll() { return m_poll; }
    TrackLists &trackLists() { return m_lists; }
    InsertedDisc &insertedDisc() { return m_disc; }
    Volume &volume() { return m_volume; }
    PlayerMirror &mirror() { return m_mirror; }
    RemotePlayer &remotePlayer() { return m_remote; }
    // The link screens' panels that the disc reading fills.
    void addLinkPanels(LinkPanels *panels) { m_links.add(panels); }
    void removeLinkPanels(LinkPanels *panels) { m_links.remove(panels); }

    static constexpr int HelpTopic = ::HelpTopic::CDPlayerScreen;
    static ScreenKey itemKey() { return ItemKey::CDPlayer; }

private:
    void connectFrame();
    void offerHelp();
    void Show_Volume();
    std::unique_ptr<RemoteWindow> makeRemoteWindow(RemoteCommands &context);
    // Runs a user's command; a failure is shown in the error box and ends the command only.
    template<typename Action>
    void guarded(Action action);

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostHelp &m_help;
    HostPlayer &m_hostPlayer;
    HostStartup &m_startup;
    AppState &m_state;
    DataControlRow m_properties;
    DataControlRow m_appearance;
    PlayerSession m_session;
    PlayerDrive m_drive;
    PlayerCatalogue m_catalogue;
    PlayerFrame *m_frame;
    MainWindowPlayerScreen m_screen;
    PlayerMirror m_mirror;
    LinkPanelSet m_links;
    TrackLists m_lists;
    TrackPositioner m_positioner;
    PlayerPoll m_poll;
    Transport m_transport;
    InsertedDisc m_disc;
    Volume m_volume;
    RemotePlayer m_remote;
};
