#pragma once

#include <QString>

class AppState;
class PlayerDisplay;
class PlayerDrive;
class PlayerScreen;
class PlayerTransport;
class TrackLists;
struct PlayerSession;
class PlayerState;

// Turns the player list's entry at PlayIndex into what the user sees and where
// the disc stands.
class TrackPositioner
{
public:
    TrackPositioner(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive, TrackLists &lists,
                    PlayerScreen &screen, PlayerDisplay &display, PlayerTransport &transport);

    enum class WhenPaused
    {
        Stay,     // a paused disc stays where it is (the transport resumes it)
        Position, // the user chose another entry: it is positioned all the same
    };

    // Shows the entry at PlayIndex (track, title, length, time) and positions
    // the disc on it. A failure shows the "Access Track" box and stops.
    void Access_Track(WhenPaused whenPaused = WhenPaused::Stay);
    // Selects the entry, learns its track's start and end, and seeks to it or
    // plays from it, unless the disc is paused or already plays on into it.
    void Position_Track(WhenPaused whenPaused = WhenPaused::Stay);
    bool CD_isPlaying();

    // A click on the player list's entry `index` (1-based): on the CD Player
    // screen, while the play-list assignment is closed, it is shown, positioned
    // and played.
    void lvwPlayList_ItemClick(int index);

    // The font size of the track title label for its caption.
    static int titlePointSize(const QString &caption);

private:
    AppState &m_state;
    PlayerState &m_player;
    PlayerSession &m_session;
    PlayerDrive &m_drive;
    TrackLists &m_lists;
    PlayerScreen &m_screen;
    PlayerDisplay &m_display;
    PlayerTransport &m_transport;
};
