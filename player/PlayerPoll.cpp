/*
 * Polls the current drive with a single-shot timer and keeps the player in step with the disc.
 * CD_Refresh blocks nested runs, runs poll, logs any failure and re-arms the timer every time.
 * poll checks that a disc is present and has InsertedDisc read it when needed. follow then reads
 * the tmsf position to handle track changes, list ends, seek steps, the time display and intro
 * play. A failure inside follow reruns poll once. SeekMode, CurrentTrack, PlayIndex and SeekOnly
 * are shared with Transport and TrackPositioner.
 */
#include "player/PlayerPoll.h"

#include "core/AppState.h"
#include "core/RowAccess.h"
#include "core/host/ControlNames.h"
#include "player/InsertedDisc.h"
#include "player/PlayerDisplay.h"
#include "player/PlayerDrive.h"
#include "player/PlayerSession.h"
#include "player/PlayerState.h"
#include "player/RemoteView.h"
#include "player/TrackPositioner.h"
#include "player/Transport.h"

#include <QLoggingCategory>
#include <QTimer>

#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcPoll, "orvak.player.poll")

namespace {

// Milliseconds: the normal poll period, and the period while a seek button is held, so each tick
// steps the seek.
constexpr int PollInterval = 1000;
constexpr int SeekInterval = 10;

const QString Message = Panel::Message;

// A reply that holds no position (the disc was taken out between two queries).
struct NoPosition : std::runtime_error
{
    // Thrown by number when a position field is not a number, so follow fails and poll makes its
    // second pass.
    NoPosition()
        : std::runtime_error("The drive reported no position.")
    {
    }
};

} // namespace

PlayerPoll::PlayerPoll(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive,
                       InsertedDisc &disc, TrackPositioner &positioner, Transport &transport, PlayerScreen &screen,
                       PlayerDisplay &display, RowAccess &properties, std::function<void()> clearPlayer,
                       QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_player(player)
    , m_session(session)
    , m_drive(drive)
    , m_disc(disc)
    , m_positioner(positioner)
    , m_transport(transport)
    , m_screen(screen)
    , m_display(display)
    , m_properties(properties)
    , m_clearPlayer(std::move(clearPlayer))
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerMCI"));
    // Single-shot: CD_Refresh re-arms the timer after each poll, so ticks do not pile up during a
    // slow poll.
    m_timer->setSingleShot(true);
    m_timer->setInterval(PollInterval);
    connect(m_timer, &QTimer::timeout, this, &PlayerPoll::CD_Refresh);
}

QString PlayerPoll::noDiscText(const QString &drive)
{
    return QStringLiteral("Drive ") + drive + QStringLiteral(" Insert audio CD, then wait.");
}

QString PlayerPoll::noDriveText()
{
    return QStringLiteral("There is no CD-ROM drive available at this time.");
}

void PlayerPoll::setTimerEnabled(bool enabled)
{
    // The period depends on SeekMode at the moment of starting: empty gives 1000 ms, and any seek
    // mode gives 10 ms.
    if (enabled)
        m_timer->start(m_session.SeekMode.isEmpty() ? PollInterval : SeekInterval);
    else
        m_timer->stop();
}

bool PlayerPoll::timerEnabled() const
{
    return m_timer->isActive();
}

int PlayerPoll::timerInterval() const
{
    return m_timer->interval();
}

void PlayerPoll::seekPressed(const QString &seekMode)
{
    m_session.SeekMode = seekMode;
    // A running timer restarts at once with the short period. A stopped timer only gets the new
    // interval, so pressing a seek button does not start polling.
    if (m_timer->isActive())
        m_timer->start(SeekInterval);
    else
        m_timer->setInterval(SeekInterval);
}

void PlayerPoll::seekReleased()
{
    m_session.SeekMode.clear();
    if (m_timer->isActive())
        m_timer->start(PollInterval);
    else
        m_timer->setInterval(PollInterval);
    m_screen.focusPlayList();
}

int PlayerPoll::number(const QString &reply, int from, int length)
{
    bool ok = false;
    // The tmsf reply is fixed-width "tt:mm:ss:ff": the track at 0, minutes at 3 and seconds at 6,
    // two digits each. For example, "03:02:15:40" gives 3, 2 and 15.
    const int value = reply.mid(from, length).toInt(&ok);
    if (!ok)
        throw NoPosition();
    return value;
}

QString PlayerPoll::queryPosition()
{
    // The format is set before each position query because stepSeek switches it to milliseconds.
    m_drive.send(QStringLiteral("set"), QStringLiteral(" time format tmsf wait"));
    return m_drive.status(QStringLiteral("position"));
}

QString PlayerPoll::timeText(int minutes, int seconds) const
{
    return QString::number(minutes) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ');
}

void PlayerPoll::CD_Refresh()
{
    // A poll run from inside a poll (a box or the disc read lets events run) waits
    // for the next tick; the outer poll re-arms the timer.
    if (m_polling)
        return;
    m_polling = true;
    try {
        poll();
    } catch (const std::exception &error) {
        // The poll ends quietly and runs again at the next tick.
        qCWarning(lcPoll).noquote() << "The player poll failed:" << error.what();
    } catch (...) {
        qCWarning(lcPoll) << "The player poll failed";
    }
    m_polling = false;
    // The timer is re-armed after success and failure alike, so one failed poll does not stop
    // polling.
    setTimerEnabled(true);
}

void PlayerPoll::poll()
{
    // At most two passes. The second runs only when following the first position threw.
    for (int pass = 0; pass < 2; ++pass) {
        // A failed status query gives "", which counts as no disc present.
        if (!m_drive.status(QStringLiteral("media present")).startsWith(QLatin1String("true"))) {
            noDisc();
            return;
        }
        RemoteView *remote = m_remote ? m_remote() : nullptr;
        // With no remote view, the remote's Play button counts as on.
        if (m_disc.needsReading(!remote || remote->playEnabled()))
            m_disc.Get_CDInfo();
        // No position is needed for a data disc, or for an idle disc while neither the CD Player
        // screen nor the remote player is in use.
        if (!m_session.AudioDisc ||
            !(m_drive.CD_isPlaying() || m_state.CurrentScreen == Screen::CDPlayer || m_session.RemoteActive))
            return;
        const QString position = queryPosition();
        try {
            follow(position);
            return;
        } catch (const std::exception &error) {
            // Any failure while following the disc runs the poll once more from its
            // start: a disc taken out between two queries then shows as gone.
            if (pass == 1)
                throw;
            qCInfo(lcPoll).noquote() << "The player poll starts again:" << error.what();
        }
    }
}

// The entry that played was the list's last playable one, and the disc has
// left it: it played on into another track, or stopped at its end.
bool PlayerPoll::listEnded(int discTrack)
{
    // No entry can end while the transport is not shown as playing, before the first list entry
    // (PlayIndex 0), or with no current track.
    if (m_display.transportState() != PlayerDisplay::TransportState::Playing || m_state.PlayIndex < 1 ||
        m_session.CurrentTrack < 1)
        return false;
    // The disc is still on the current track and playing, so the entry has not ended.
    if (discTrack == m_session.CurrentTrack && m_drive.CD_isPlaying())
        return false;
    return !m_transport.playableAfter(m_state.PlayIndex);
}

void PlayerPoll::follow(QString position)
{
    // A pending refresh runs Access_Track once, with PreviousTrack one below CurrentTrack and
    // SeekOnly false. Clearing the flag stops it from running again on the next tick.
    if (m_session.PlayerRefreshPending) {
        m_session.PreviousTrack = m_session.CurrentTrack - 1;
        m_player.SeekOnly = false;
        m_positioner.Access_Track();
        m_session.PlayerRefreshPending = false;
    }

    const int track = number(position, 0, 2);
    if (listEnded(track)) {
        endOfList();
        return;
    }
    // The disc is on a track other than CurrentTrack, so the list moves on with CD_Next.
    if (track != m_session.CurrentTrack) {
        m_session.PreviousTrack = m_session.CurrentTrack;
        // With SeekOnly, the list advances and stops, showing Ready: the track is positioned but
        // not played.
        if (m_player.SeekOnly) {
            m_transport.CD_Next();
            m_transport.CD_Stop();
            m_screen.setPanelText(Control::sbrPlayer, Message,
                                  QStringLiteral("Drive ") + m_drive.plainName() + QStringLiteral(" Ready"));
        } else {
            m_transport.CD_Next();
            // The test uses CurrentTrack as CD_Next left it. When the new entry is the next disc
            // track, the drive is already playing it. Otherwise CD_Play starts it. For example, 4
            // then 5 plays on, while 4 then 9 calls CD_Play.
            if (m_session.PreviousTrack + 1 != m_session.CurrentTrack)
                m_transport.CD_Play();
        }
        // The position is read again, because the commands above moved the disc.
        position = queryPosition();
    } else if (m_display.transportState() == PlayerDisplay::TransportState::Playing && !m_drive.CD_isPlaying()) {
        // The disc stopped at its end while later entries of the list wait (a
        // custom list that goes back to an earlier track): the next one plays.
        m_transport.CD_Next();
        m_transport.CD_Play();
        position = queryPosition();
    }

    const int minutes = number(position, 3, 2);
    const int seconds = number(position, 6, 2);

    // While a seek button is held, each tick jumps by the Skip setting. The time shown is the one
    // read before the jump.
    if (!m_session.SeekMode.isEmpty())
        stepSeek();

    QString time;
    if (m_screen.commandChecked(PlayerCommand::TrackTimeRemaining)) {
        m_display.setTimeDefinition(QStringLiteral("Track Time Remaining"));
        // A catalogued length shorter than the track: the time stays at 0:00.
        const int remaining = std::max(0, m_session.TrackSeconds - (minutes * 60 + seconds));
        // For example, TrackSeconds 247 at 1:05 leaves 182 seconds, shown as "3:02 ".
        time = timeText(remaining / 60, remaining % 60);
    } else {
        m_display.setTimeDefinition(QStringLiteral("Track Time Elapsed"));
        time = timeText(minutes, seconds);
    }
    m_display.setTime(time);

    // The track number, two digits in brackets such as "[03]  ", appears only in the minimized
    // captions.
    const QString track2 = QStringLiteral("[%1]  ").arg(m_session.CurrentTrack, 2, 10, QLatin1Char('0'));
    if (RemoteView *remote = m_remote ? m_remote() : nullptr)
        remote->setCaption(remote->minimized() ? track2 + time + QStringLiteral(" - Orvak Remote Player")
                                               : QStringLiteral("Orvak Remote Player"));
    if (m_state.CurrentScreen == Screen::CDPlayer) {
        if (m_screen.windowMinimized())
            m_screen.setWindowCaption(track2 + time + QStringLiteral(" - Orvak Player"));
        else
            m_screen.setWindowCaption(QStringLiteral("CD Player - Orvak"));
    }

    // Intro play: once the seconds field passes IntroSeconds, the next entry plays. An
    // IntroSeconds of 0 turns intro play off.
    if (m_transport.IntroSeconds() > 0 && seconds > m_transport.IntroSeconds()) {
        m_transport.CD_Next();
        m_transport.CD_Play();
    }
}

void PlayerPoll::stepSeek()
{
    // Skip is in seconds, so a Skip of 5 steps 5000 ms per tick.
    const qint64 skipMs = qint64(m_properties.value(QStringLiteral("Skip")).toInt()) * 1000;
    m_drive.send(QStringLiteral("set"), QStringLiteral(" time format milliseconds wait"));
    // The millisecond reply is rounded. An empty or non-numeric reply gives 0.
    const qint64 at = qint64(std::llround(m_drive.status(QStringLiteral("position")).trimmed().toDouble()));
    const auto playFrom = [this](qint64 ms) {
        m_drive.send(QStringLiteral("play"), QStringLiteral(" from ") + QString::number(ms), false);
    };
    // Forward sends nothing when the step would reach TrackEndMs. Backward stops at the track
    // start: at 3000 ms with start 2000 and Skip 5, play starts from 2000.
    if (m_session.SeekMode == QLatin1String("FF")) {
        if (at + skipMs < m_session.TrackEndMs)
            playFrom(at + skipMs);
    } else if (at - skipMs > m_session.TrackStartMs) {
        playFrom(at - skipMs);
    } else {
        playFrom(m_session.TrackStartMs);
    }
    // The format goes back to tmsf so that the next position query reads fields again.
    m_drive.send(QStringLiteral("set"), QStringLiteral(" time format tmsf wait"));
}

void PlayerPoll::endOfList()
{
    // ContinuousPlay starts the list again from index 0. RepeatTrack positions and replays the
    // current track. Any other mode stops and then advances.
    switch (m_transport.playMode()) {
    case PlayerCommand::ContinuousPlay:
        m_state.PlayIndex = 0;
        m_transport.CD_Next();
        m_transport.CD_Play();
        break;
    case PlayerCommand::RepeatTrack:
        m_positioner.Position_Track();
        m_transport.CD_Play();
        break;
    default:
        m_transport.CD_Stop();
        m_transport.CD_Next();
        break;
    }
}

void PlayerPoll::noDisc()
{
    // DiscLoaded false makes the next disc that appears be read as new.
    m_player.DiscLoaded = false;
    m_clearPlayer();
    const bool offline = m_state.CurrentScreen == Screen::OfflineLink;
    // A current drive without a disc asks for an audio CD. With no current drive, the text says no
    // drive is available.
    if (!m_state.CurrentDrive.isEmpty()) {
        const QString text = noDiscText(m_drive.plainName());
        if (offline) {
            m_screen.setPanelText(Control::sbrOffline, Message, text);
            return;
        }
        // Eject is enabled when a drive exists and disabled when none does.
        m_display.setEjectEnabled(true);
        m_screen.setPanelText(Control::sbrPlayer, Message, text);
        m_screen.setPanelText(Control::sbrCDDB, Message, text);
        m_player.SeekOnly = false;
        return;
    }
    if (offline) {
        m_screen.setOfflineListEnabled(false);
        m_screen.setPanelText(Control::sbrOffline, Message, noDriveText());
        return;
    }
    m_display.setEjectEnabled(false);
    m_screen.setPanelText(Control::sbrPlayer, Message, noDriveText());
}
