#pragma once

#include "player/PlayerScreen.h"

#include <QRandomGenerator>
#include <QString>

#include <functional>

class AppState;
class PlayerDisplay;
class PlayerDrive;
class RowAccess;
class TrackLists;
class TrackPositioner;
struct PlayerSession;
class PlayerState;

// The player's transport: play, pause, stop, eject, next and previous, the
// five play modes that choose the next entry, and the start-up restore of the
// play mode.
class Transport : public PlayerTransport
{
public:
    Transport(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive, TrackLists &lists,
              TrackPositioner &positioner, PlayerScreen &screen, PlayerDisplay &display, PlayerPollRunner &poll,
              RowAccess &properties, RowAccess &appearance);
    // The default random source draws on this transport's own generator.
    Transport(const Transport &) = delete;
    Transport &operator=(const Transport &) = delete;

    void CD_Play() override;
    void CD_Pause();
    void CD_Stop() override;
    void CD_Eject();
    void CD_Next() override;
    void CD_Prev();

    // The play-mode handlers (mnuPlayerRegular.Click, ...).
    void choosePlayMode(PlayerCommand mode);
    // The mode whose mark is set (Regular Play when none is).
    PlayerCommand playMode() const;
    // IntroSeconds: Properties "Intro" while Intro Play is the mode, else 0.
    int IntroSeconds() const { return m_introSeconds; }

    // Timer1.Timer: the stored Play Method's mode (Intro Play when none
    // matches), then the elapsed time display.
    void restorePlayMode();
    // mnuViewElapsed.Click, mnuViewRemaining.Click.
    void mnuViewElapsed_Click();
    void mnuViewRemaining_Click();

    // tbrVCR1.ButtonClick, tbrVCR2.ButtonClick by the button's key.
    void tbrVCR1_ButtonClick(const QString &key);
    void tbrVCR2_ButtonClick(const QString &key);

    // Whether an entry after `index` is not bypassed.
    bool playableAfter(int index) const;

    // The Tag of a mode's button: the status text and the stored Play Method.
    static QString modeTag(PlayerCommand mode);

    // The random choice draws through this (0 <= r < 1); tests replace it. By
    // default it draws on the transport's own generator, seeded once.
    void setRandomSource(std::function<double()> source) { m_random = std::move(source); }
    // Seeds the transport's own generator: the draws that follow are its sequence from that seed.
    void seedRandom(quint32 seed) { m_generator.seed(seed); }

private:
    void nextEntry();
    void previousEntry();
    // The random choice: an entry other than PlayIndex that is not bypassed; 0 when none.
    int randomEntry();
    bool bypassed(int index) const;
    // Makes entry index (1-based) the one playing; 0 leaves everything as it is.
    void playEntry(int index);
    // The next entry that is not bypassed, going round the list forwards (+1) or
    // backwards (-1) from PlayIndex; 0 when every entry is bypassed.
    int circularEntry(int step) const;
    // The entry selected in the player list; throws when none is.
    int selectedEntry() const;
    void showModeStatus();
    void setStatus(const QString &text);

    AppState &m_state;
    PlayerState &m_player;
    PlayerSession &m_session;
    PlayerDrive &m_drive;
    TrackLists &m_lists;
    TrackPositioner &m_positioner;
    PlayerScreen &m_screen;
    PlayerDisplay &m_display;
    PlayerPollRunner &m_poll;
    RowAccess &m_properties;
    RowAccess &m_appearance;
    int m_introSeconds = 0;
    QRandomGenerator m_generator;
    std::function<double()> m_random;
};
