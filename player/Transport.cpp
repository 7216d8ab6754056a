/*
 * Runs the transport commands against the drive and chooses which player-list entry comes next.
 * The play mode is the first checked of five menu commands. choosePlayMode keeps exactly one of
 * them checked, and restorePlayMode maps the stored Play Method text back to a mode. Next and Prev
 * pick an entry by mode, skipping bypassed (ticked) rows of TrackLists. They store it in PlayIndex
 * and hand it to TrackPositioner::Access_Track, and their failures become message boxes followed
 * by CD_Stop. The toolbar handlers combine these steps; Stop, for example, rewinds PlayIndex to 0
 * and calls CD_Next to position on the first playable entry.
 */
#include "player/Transport.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/RowAccess.h"
#include "core/host/ControlNames.h"
#include "platform/dao/Error.h"
#include "player/PlayerDisplay.h"
#include "player/PlayerDrive.h"
#include "player/PlayerSession.h"
#include "player/PlayerState.h"
#include "player/TrackLists.h"
#include "player/TrackPositioner.h"

#include <QRandomGenerator>

#include <cmath>
#include <stdexcept>

namespace {

using TransportState = PlayerDisplay::TransportState;

const QString PlayerBar = Control::sbrPlayer;
const QString Message = Panel::Message;

// The play modes in the order the transport tests them.
const PlayerCommand Modes[] = {PlayerCommand::RegularPlay, PlayerCommand::ContinuousPlay, PlayerCommand::RepeatTrack,
                               PlayerCommand::RandomPlay, PlayerCommand::IntroPlay};

} // namespace

Transport::Transport(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive,
                     TrackLists &lists, TrackPositioner &positioner, PlayerScreen &screen, PlayerDisplay &display,
                     PlayerPollRunner &poll, RowAccess &properties, RowAccess &appearance)
    : m_state(state)
    , m_player(player)
    , m_session(session)
    , m_drive(drive)
    , m_lists(lists)
    , m_positioner(positioner)
    , m_screen(screen)
    , m_display(display)
    , m_poll(poll)
    , m_properties(properties)
    , m_appearance(appearance)
    , m_generator(QRandomGenerator::securelySeeded())
    , m_random([this] { return m_generator.generateDouble(); })
{
}

// The default arm turns RegularPlay and any other command into "Regular Play". These texts are
// also what restorePlayMode compares with the stored Play Method.
QString Transport::modeTag(PlayerCommand mode)
{
    switch (mode) {
    case PlayerCommand::ContinuousPlay: return QStringLiteral("Continuous Play");
    case PlayerCommand::RepeatTrack: return QStringLiteral("Repeat Track");
    case PlayerCommand::IntroPlay: return QStringLiteral("Intro Play");
    case PlayerCommand::RandomPlay: return QStringLiteral("Random Play");
    default: return QStringLiteral("Regular Play");
    }
}

PlayerCommand Transport::playMode() const
{
    for (PlayerCommand mode : Modes) {
        if (m_screen.commandChecked(mode))
            return mode;
    }
    return PlayerCommand::RegularPlay;
}

void Transport::setStatus(const QString &text)
{
    m_screen.setPanelText(PlayerBar, Message, QStringLiteral("Drive ") + m_drive.plainName() + QLatin1Char(' ') + text);
}

void Transport::showModeStatus()
{
    const PlayerCommand mode = playMode();
    if (mode == PlayerCommand::IntroPlay)
        setStatus(QStringLiteral("Intro Play (") + QString::number(m_introSeconds) + QStringLiteral(" seconds)"));
    else
        setStatus(modeTag(mode));
}

void Transport::choosePlayMode(PlayerCommand mode)
{
    for (PlayerCommand other : Modes)
        m_screen.setCommandChecked(other, other == mode);
    // The intro length is read from Properties only when Intro Play is chosen; every other mode
    // sets it to 0.
    m_introSeconds = mode == PlayerCommand::IntroPlay ? m_properties.value(QStringLiteral("Intro")).toInt() : 0;
    showModeStatus();
}

void Transport::restorePlayMode()
{
    const QString stored = m_appearance.value(QStringLiteral("Play Method")).toString();
    // The loop never tests Intro Play, so any stored text that matches none of the four tags, an
    // empty one included, ends in Intro Play.
    PlayerCommand chosen = PlayerCommand::IntroPlay;
    for (PlayerCommand mode : {PlayerCommand::RegularPlay, PlayerCommand::ContinuousPlay, PlayerCommand::RepeatTrack,
                               PlayerCommand::RandomPlay}) {
        if (stored == modeTag(mode)) {
            chosen = mode;
            break;
        }
    }
    choosePlayMode(chosen);
    // Restoring always resets the display to elapsed time, whatever was shown before.
    mnuViewElapsed_Click();
}

void Transport::mnuViewElapsed_Click()
{
    m_screen.setCommandChecked(PlayerCommand::TrackTimeElapsed, true);
    m_screen.setCommandChecked(PlayerCommand::TrackTimeRemaining, false);
    m_display.setTimeDefinition(QStringLiteral("Track Time Elapsed"));
}

void Transport::mnuViewRemaining_Click()
{
    m_screen.setCommandChecked(PlayerCommand::TrackTimeRemaining, true);
    m_screen.setCommandChecked(PlayerCommand::TrackTimeElapsed, false);
    m_display.setTimeDefinition(QStringLiteral("Track Time Remaining"));
}

void Transport::CD_Play()
{
    m_drive.send(QStringLiteral("play"), QString());
    m_display.setTransportState(TransportState::Playing);
    if (m_state.CurrentScreen == Screen::CDPlayer)
        m_screen.focusPlayList();
    showModeStatus();
    // PreviousTrack -1 keeps Position_Track's plays-on shortcut from matching any track numbered 1
    // or more.
    m_session.PreviousTrack = -1;
    m_player.SeekOnly = false;
}

void Transport::CD_Pause()
{
    // Pause toggles: a paused disc is resumed through CD_Play, and a stopped one is left as it is.
    if (m_display.transportState() == TransportState::Paused) {
        CD_Play();
        return;
    }
    if (m_display.transportState() == TransportState::Stopped)
        return;
    m_drive.send(QStringLiteral("pause"), QString());
    m_display.setTransportState(TransportState::Paused);
    setStatus(QStringLiteral("Paused"));
    m_poll.CD_Refresh();
}

void Transport::CD_Stop()
{
    m_drive.send(QStringLiteral("stop"), QStringLiteral(" wait"));
    // After a stop, the next Position_Track only seeks, so Stop followed by CD_Next leaves the
    // disc stopped on the chosen entry.
    m_player.SeekOnly = true;
    m_display.setTransportState(TransportState::Stopped);
    m_display.setTime(QString());
    m_session.SeekMode.clear();
    setStatus(QStringLiteral("Stopped"));
}

void Transport::CD_Eject()
{
    // The drive tells whether its door stands open: the user may have opened or
    // closed it by hand since the program last moved it.
    const bool open = m_drive.status(QStringLiteral("mode")).startsWith(QLatin1String("open"));
    // DoorClosed changes only when the drive accepts the command; DiscLoaded is cleared either
    // way.
    if (m_drive.send(QStringLiteral("set"), open ? QStringLiteral(" door closed") : QStringLiteral(" door open")))
        m_player.DoorClosed = open;
    m_player.DiscLoaded = false;
}

bool Transport::playableAfter(int index) const
{
    // Tests entries index+1 through PlayerListCount; an index at or past the count gives false.
    for (int later = index + 1; later <= m_state.PlayerListCount; ++later) {
        if (!bypassed(later))
            return true;
    }
    return false;
}

bool Transport::bypassed(int index) const
{
    const PlayListRow *row = m_lists.entry(index);
    // A row that does not exist counts as not bypassed.
    return row && row->checked;
}

int Transport::randomEntry()
{
    // The first pass makes sure some other entry is playable; without it, the retry loop below
    // would never end. A single-entry list that is already playing gives 0, which playEntry
    // ignores.
    const int count = m_state.PlayerListCount;
    bool any = false;
    for (int i = 1; i <= count && !any; ++i)
        any = i != m_state.PlayIndex && !bypassed(i);
    if (!any)
        return 0;
    for (;;) {
        // A draw r in [0,1) maps to 1..count: count 5 and r 0.73 give floor(3.65)+1 = 4. std::min
        // keeps a source that returns 1 or more inside the list.
        const int candidate = std::min(count, int(std::floor(m_random() * count)) + 1);
        if (candidate != m_state.PlayIndex && !bypassed(candidate))
            return candidate;
    }
}

void Transport::CD_Next()
{
    try {
        nextEntry();
    } catch (const dao::Error &error) {
        // A dao::Error reports its own number; any other exception is reported with 5.
        m_state.MsgText = QString::number(error.number()) + QLatin1Char(' ') + error.description();
        Show_Error(m_state);
        CD_Stop();
    } catch (const std::exception &error) {
        m_state.MsgText = QStringLiteral("5 ") + QString::fromUtf8(error.what());
        Show_Error(m_state);
        CD_Stop();
    }
}

void Transport::playEntry(int index)
{
    // A 0 from randomEntry or circularEntry leaves PlayIndex and the disc unchanged.
    if (index < 1)
        return;
    m_state.PlayIndex = index;
    m_positioner.Access_Track();
}

int Transport::circularEntry(int step) const
{
    const int count = m_state.PlayerListCount;
    for (int tried = 1, index = m_state.PlayIndex; tried <= count; ++tried) {
        // It wraps both ways: count 4 going forwards from 4 gives 1, backwards from 1 gives 4, and
        // PlayIndex 0 going forwards gives 1. Each entry is tried at most once.
        index = step > 0 ? index % count + 1 : (index <= 1 ? count : index - 1);
        if (!bypassed(index))
            return index;
    }
    return 0;
}

int Transport::selectedEntry() const
{
    const int selected = m_screen.selectedEntry();
    if (selected < 1)
        throw std::runtime_error("No entry of the player list is selected.");
    return selected;
}

void Transport::nextEntry()
{
    if (m_drive.mode(PlayerDrive::Wait::No).startsWith(QLatin1String("paused")))
        return;
    // A pending CommandTrack sets PlayIndex one short of it, so the forward step below lands on
    // it: "3" gives PlayIndex 2, then 3.
    if (!m_session.CommandTrack.isEmpty()) {
        m_state.PlayIndex = int(std::lround(m_session.CommandTrack.toDouble())) - 1;
        m_session.CommandTrack.clear();
    }
    const int count = m_state.PlayerListCount;
    if (count < 1)
        return; // nothing to play (an empty custom play list): no box every second
    switch (playMode()) {
    case PlayerCommand::RandomPlay: playEntry(randomEntry()); return;
    case PlayerCommand::IntroPlay:
    // Intro Play moves on the same way as Continuous Play, wrapping round to the first entry after
    // the last.
    case PlayerCommand::ContinuousPlay: playEntry(circularEntry(+1)); return;
    case PlayerCommand::RepeatTrack: playEntry(selectedEntry()); return;
    default:
        // The walk stops at the last entry even if it is bypassed. When PlayIndex already equals
        // the count, the same entry is accessed again.
        while (m_state.PlayIndex < count) {
            ++m_state.PlayIndex;
            if (!bypassed(m_state.PlayIndex))
                break;
        }
        m_positioner.Access_Track();
        return;
    }
}

void Transport::CD_Prev()
{
    // A failure is reported as Next reports its own.
    try {
        previousEntry();
    } catch (const std::exception &error) {
        m_state.MsgText = QStringLiteral("5 ") + QString::fromUtf8(error.what());
        Show_Error(m_state);
        CD_Stop();
    }
}

void Transport::previousEntry()
{
    if (m_drive.mode(PlayerDrive::Wait::Yes).startsWith(QLatin1String("paused")))
        return;
    const int count = m_state.PlayerListCount;
    switch (playMode()) {
    case PlayerCommand::RandomPlay: playEntry(randomEntry()); return;
    case PlayerCommand::ContinuousPlay: playEntry(circularEntry(-1)); return;
    case PlayerCommand::RepeatTrack: playEntry(selectedEntry()); return;
    default:
        // Starts one before PlayIndex, capped at the last entry: PlayIndex 3 tries 2 and then 1.
        // If no earlier entry is playable, nothing changes.
        for (int index = std::min(m_state.PlayIndex, count + 1) - 1; index >= 1; --index) {
            if (!bypassed(index)) {
                playEntry(index);
                return;
            }
        }
        return;
    }
}

void Transport::tbrVCR1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Restart")) {
        // With the default Stay, a paused disc is not moved and CD_Play simply resumes it;
        // otherwise the track starts again from its beginning.
        m_positioner.Position_Track();
        CD_Play();
    } else if (key == QLatin1String("Play")) {
        // Pressing Play during intro sampling switches to Regular Play, so the current track plays
        // through.
        if (playMode() == PlayerCommand::IntroPlay && m_display.transportState() == TransportState::Playing)
            choosePlayMode(PlayerCommand::RegularPlay);
        CD_Play();
    } else if (key == QLatin1String("Pause")) {
        CD_Pause();
    } else if (key == QLatin1String("Stop")) {
        m_state.PlayIndex = 0;
        CD_Stop();
        CD_Next();
    } else if (key == QLatin1String("Eject")) {
        CD_Eject();
    }
}

void Transport::tbrVCR2_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Prev")) {
        // The chosen entry is positioned first and CD_Play then starts the drive.
        CD_Prev();
        CD_Play();
    } else if (key == QLatin1String("Next")) {
        CD_Next();
        CD_Play();
    }
}
