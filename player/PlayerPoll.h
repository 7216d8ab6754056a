#pragma once

#include "player/PlayerScreen.h"

#include <QObject>
#include <QString>

#include <functional>

class AppState;
class InsertedDisc;
class PlayerDisplay;
class PlayerDrive;
class RemoteView;
class QTimer;
class RowAccess;
class TrackPositioner;
class Transport;
struct PlayerSession;
class PlayerState;

// The player poll: follows the drive once a second (every 10 ms while a seek
// button is held): has a newly found disc read, follows the disc from track to
// track by the play mode, shows the time, steps a held seek, ends an intro and
// the end of the disc, and shows the no-disc and no-drive texts. TimerMCI is
// single-shot and re-armed at the end of every poll, whatever failed.
class PlayerPoll : public QObject, public PlayerTimer, public PlayerPollRunner
{
    Q_OBJECT

public:
    PlayerPoll(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive, InsertedDisc &disc,
               TrackPositioner &positioner, Transport &transport, PlayerScreen &screen, PlayerDisplay &display,
               RowAccess &properties, std::function<void()> clearPlayer, QObject *parent = nullptr);

    // CD_Refresh: one poll.
    void CD_Refresh() override;

    // TimerMCI on or off.
    void setTimerEnabled(bool enabled) override;
    bool timerEnabled() const;
    int timerInterval() const;

    // The hold-to-seek buttons cmdFF and cmdRewind.
    void seekPressed(const QString &seekMode);
    void seekReleased();

    // The remote player while it is loaded (nullptr when not).
    void setRemoteSource(std::function<RemoteView *()> remote) { m_remote = std::move(remote); }

    static QString noDiscText(const QString &drive);
    static QString noDriveText();

private:
    void poll();
    // Follows the disc on its position reply; throws when the reply holds no position.
    void follow(QString position);
    bool listEnded(int discTrack);
    void noDisc();
    QString queryPosition();
    static int number(const QString &reply, int from, int length);
    QString timeText(int minutes, int seconds) const;
    void stepSeek();
    // The list has played out: by play mode, it starts again, repeats its track, or stops.
    void endOfList();

    AppState &m_state;
    PlayerState &m_player;
    PlayerSession &m_session;
    PlayerDrive &m_drive;
    InsertedDisc &m_disc;
    TrackPositioner &m_positioner;
    Transport &m_transport;
    PlayerScreen &m_screen;
    PlayerDisplay &m_display;
    RowAccess &m_properties;
    std::function<void()> m_clearPlayer;
    std::function<RemoteView *()> m_remote;
    QTimer *m_timer;
    bool m_polling = false;
};
