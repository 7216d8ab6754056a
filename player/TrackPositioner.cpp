/*
 * Shows the player list's entry at PlayIndex on the display and moves the drive to its track.
 * Access_Track reads the row from TrackLists, turns its time into TrackSeconds, fills a
 * TrackDisplay and only then calls Position_Track. A missing row or length is thrown as an
 * AccessFailure inside that same method, written into AppState's message fields and ended with the
 * transport's stop. Position_Track switches the drive to milliseconds to learn the track's start
 * and end, then to tmsf to seek to the track or play from it. A list click runs both and then
 * plays.
 */
#include "player/TrackPositioner.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "player/PlayerDisplay.h"
#include "player/PlayerDrive.h"
#include "player/PlayerScreen.h"
#include "player/PlayerSession.h"
#include "player/PlayerState.h"
#include "player/TrackLists.h"

#include <cmath>

namespace {

// Why an entry cannot be shown: a number and a description for the box.
struct AccessFailure
{
    int number;
    QString description;
};

// The numbers put in front of the description in the "Access Track" box.
constexpr int NoSuchEntry = 9;
constexpr int NoLength = 13;

qint64 wholeNumber(const QString &reply)
{
    return qint64(std::llround(reply.trimmed().toDouble()));
}

} // namespace

TrackPositioner::TrackPositioner(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive,
                                 TrackLists &lists, PlayerScreen &screen, PlayerDisplay &display,
                                 PlayerTransport &transport)
    : m_state(state)
    , m_player(player)
    , m_session(session)
    , m_drive(drive)
    , m_lists(lists)
    , m_screen(screen)
    , m_display(display)
    , m_transport(transport)
{
}

// The caption carries the leading space added in Access_Track: 20 characters give 12, 30 give 10
// and 40 give 8.
int TrackPositioner::titlePointSize(const QString &caption)
{
    if (caption.size() < 28)
        return 12;
    if (caption.size() < 36)
        return 10;
    return 8;
}

bool TrackPositioner::CD_isPlaying()
{
    return m_drive.CD_isPlaying();
}

void TrackPositioner::Access_Track(WhenPaused whenPaused)
{
    try {
        const PlayListRow *row = m_lists.entry(m_state.PlayIndex);
        if (!row)
            throw AccessFailure{NoSuchEntry, QStringLiteral("The player list has no entry %1.").arg(m_state.PlayIndex)};
        // A negative result counts as no length, and nothing is shown or moved for such an entry.
        const int seconds = TrackTime::seconds(row->time);
        if (seconds < 0)
            throw AccessFailure{NoLength, QStringLiteral("Track %1 has no length.").arg(row->slot)};
        m_session.TrackSeconds = seconds;

        TrackDisplay shown;
        shown.length = row->time;
        // With Remaining checked the clock starts at the full length; otherwise it counts up from
        // zero.
        shown.time = m_screen.commandChecked(PlayerCommand::TrackTimeRemaining) ? row->time : QStringLiteral("0:00 ");
        shown.track = row->slot + QLatin1Char(' ');
        shown.title = QLatin1Char(' ') + row->title;
        shown.titlePointSize = titlePointSize(shown.title);
        m_display.showTrack(shown);

        // Positioning comes after the display, so a failed lookup above leaves the disc where it
        // was.
        Position_Track(whenPaused);
    } catch (const AccessFailure &failure) {
        m_state.MsgTitle = QStringLiteral("Access Track");
        m_state.MsgText = QString::number(failure.number) + QLatin1Char(' ') + failure.description;
        Show_Error(m_state);
        m_transport.CD_Stop();
    }
}

void TrackPositioner::Position_Track(WhenPaused whenPaused)
{
    // Stay leaves a paused disc alone so that resuming continues where it stopped; Position moves
    // it anyway.
    if (whenPaused == WhenPaused::Stay && m_drive.isPaused())
        return;
    const PlayListRow *row = m_lists.entry(m_state.PlayIndex);
    if (!row)
        return; // no entry chosen: nothing to position

    m_screen.selectEntry(m_state.PlayIndex);
    m_session.CurrentTrack = row->slot.toInt();
    const QString track = QString::number(m_session.CurrentTrack);

    // In milliseconds the two replies add up to the end: start 180000 and length 240000 give
    // TrackEndMs 420000.
    m_drive.send(QStringLiteral("set"), QStringLiteral(" time format milliseconds wait"));
    m_session.TrackStartMs = wholeNumber(m_drive.status(QStringLiteral("position track ") + track));
    m_session.TrackEndMs =
        m_session.TrackStartMs + wholeNumber(m_drive.status(QStringLiteral("length track ") + track));

    // When the previous track is the one just before and the drive plays, it reaches this track on
    // its own, so no seek is sent. CD_Play sets PreviousTrack to -1, so right after it the check
    // can hold only for track 0.
    if (m_session.PreviousTrack + 1 == m_session.CurrentTrack && m_drive.CD_isPlaying())
        return; // it plays on into this track

    // In tmsf the bare track number is a valid target for seek and play.
    m_drive.send(QStringLiteral("set"), QStringLiteral(" time format tmsf wait"));
    // CD_Stop sets SeekOnly, so the first positioning after a stop only seeks and leaves the disc
    // stopped. Clearing it makes later ones play.
    if (m_player.SeekOnly) {
        m_drive.send(QStringLiteral("seek"), QStringLiteral(" to ") + track);
        m_player.SeekOnly = false;
    } else {
        m_drive.send(QStringLiteral("play"), QStringLiteral(" from ") + track);
    }
}

void TrackPositioner::lvwPlayList_ItemClick(int index)
{
    // Clicks are ignored on other screens and while ListAssign is checked, so assigning entries
    // does not start playback.
    if (m_state.CurrentScreen != Screen::CDPlayer || m_screen.commandChecked(PlayerCommand::ListAssign))
        return;
    m_state.PlayIndex = index;
    // Position moves even a paused disc to the clicked entry; CD_Play then starts it.
    Access_Track(WhenPaused::Position);
    m_transport.CD_Play();
}
