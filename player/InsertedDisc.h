#pragma once

#include <QString>

class AppState;
class DiscReader;
class LinkPanels;
class PlayerCatalogue;
class PlayerDisplay;
class PlayerDrive;
class PlayerScreen;
class PlayerTimer;
class RowAccess;
class TrackLists;
struct PlayerSession;
class PlayerState;

// Reads the disc in the chosen drive and shows it on every player-group screen:
// the table of contents and CD ID once per inserted disc, audio or data, the
// catalogue title linked to it by its CD ID, the song list or the custom play
// list, and the transport a loaded disc allows.
class InsertedDisc
{
public:
    InsertedDisc(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive, DiscReader &reader,
                 PlayerCatalogue &catalogue, TrackLists &lists, PlayerScreen &screen, PlayerDisplay &display,
                 LinkPanels &links, PlayerTimer &timer, RowAccess &properties);

    // Switches the poll timer off and leaves it off: the caller switches it on
    // again. When the read fails the timer is switched on before the failure
    // goes on to the caller, so the player never freezes.
    void Get_CDInfo();

    // Whether the poll has the disc read: nothing is shown (the title label is
    // empty), or the remote player's Play button is off while an audio disc
    // could be shown. A data disc already read is not read again.
    bool needsReading(bool remotePlayEnabled) const;

    static QString OfflineMarker() { return QStringLiteral("Switch, turns off Get_CDInfo"); }

private:
    void readDisc();
    void showOnOfflineLink();
    void showOnPlayerScreens();
    void showDiscKind();
    QString messageBar() const;
    QString driveText() const;

    AppState &m_state;
    PlayerState &m_player;
    PlayerSession &m_session;
    PlayerDrive &m_drive;
    DiscReader &m_reader;
    PlayerCatalogue &m_catalogue;
    TrackLists &m_lists;
    PlayerScreen &m_screen;
    PlayerDisplay &m_display;
    LinkPanels &m_links;
    PlayerTimer &m_timer;
    RowAccess &m_properties;
};
