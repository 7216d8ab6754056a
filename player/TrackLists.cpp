/*
 * Fills the player list and the CDDB Link list from the catalogue's stored tracks, or from the
 * disc's table of contents, or with one data-disc row, and fills the custom play list in its
 * stored order. The player list's rows are kept in m_rows so check events can be mapped back to
 * track numbers. m_filling is raised while rows are written so the check handler ignores the
 * events a fill causes. A bypass tick is stored in the catalogue only for a linked disc's song
 * list. The menu handlers switch lists, then reset PlayIndex and stop and step the transport.
 */
#include "player/TrackLists.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/host/ControlNames.h"
#include "platform/dao/Error.h"
#include "player/PlayListText.h"
#include "player/PlayerCatalogue.h"
#include "player/PlayerDrive.h"
#include "player/PlayerScreen.h"
#include "player/PlayerSession.h"

namespace {

const QString DataDiscTitle = QStringLiteral("Data CD (not Audio CD)");
// CD audio counts 75 frames a second: 13500 frames are 180 seconds.
constexpr int FramesPerSecond = 75;

QString countText(const QString &mode, int count)
{
    // "Song List" and 12 give "Song List (12 tracks)".
    return mode + QStringLiteral(" (") + QString::number(count) + QStringLiteral(" tracks)");
}

QString trackTitle(int number)
{
    return QStringLiteral("Track ") + QString::number(number);
}

} // namespace

TrackLists::TrackLists(AppState &state, PlayerSession &session, PlayerCatalogue &catalogue, PlayerDrive &drive,
                       PlayerScreen &screen, PlayerTransport &transport)
    : m_state(state)
    , m_session(session)
    , m_catalogue(catalogue)
    , m_drive(drive)
    , m_screen(screen)
    , m_transport(transport)
{
}

QString TrackLists::allBypassedText()
{
    return QStringLiteral("All tracks on this CD have been bypassed.  Orvak will not be able to play anything.");
}

const PlayListRow *TrackLists::entry(int index) const
{
    // 1-based; any index outside 1..row count gives nullptr.
    if (index < 1 || index > m_rows.size())
        return nullptr;
    return &m_rows.at(index - 1);
}

bool TrackLists::linked() const
{
    // Both a linked record and a CurrentKey other than the unlinked marker are needed.
    return m_session.linkedDisc.has_value() && m_state.CurrentKey != PlayerSession::UnlinkedKey;
}

// The length of a disc track from the table of contents ("" when the disc has
// no such track).
QString TrackLists::discLength(int track) const
{
    // Bounded by both the track count and the table's size, so a short table gives "" and never
    // reads past its end.
    if (track < 1 || track > m_state.DiscTrackCount || track > m_state.DiscToc.size())
        return QString();
    return TrackTime::fromSeconds(m_state.DiscToc.at(track - 1).lengthFrames / FramesPerSecond);
}

QString TrackLists::totalFromTableOfContents() const
{
    const int count = m_state.DiscTrackCount;
    // The entry at index count, one past the last track, must exist: with count 2 and starts 150
    // and 22650 the total is 22500 frames, 300 seconds.
    if (count < 1 || m_state.DiscToc.size() <= count)
        return QString();
    const qint64 frames = m_state.DiscToc.at(count).startFrames - m_state.DiscToc.at(0).startFrames;
    return QStringLiteral("Total Time ") + TrackTime::fromSeconds(frames / FramesPerSecond);
}

// A stored track; without a stored length the disc's own is shown.
PlayListRow TrackLists::storedRow(const StoredTrack &track) const
{
    PlayListRow row;
    row.slot = QString::number(track.number);
    row.title = track.title;
    // Only the seconds field decides; the minutes are then read as stored.
    if (track.seconds.isNull())
        row.time = discLength(track.number);
    else
        row.time = TrackTime::text(track.minutes.toInt(), track.seconds.toInt());
    return row;
}

TrackLists::Filled TrackLists::songRows(bool tableOfContentsToo)
{
    Filled filled;
    // The unlinked marker never matches a title, so it skips the catalogue and falls through to
    // the table of contents.
    const QList<StoredTrack> tracks = m_state.CurrentKey == PlayerSession::UnlinkedKey
                                          ? QList<StoredTrack>()
                                          : m_catalogue.tracksOf(m_state.CurrentKey);
    if (!tracks.isEmpty()) {
        for (const StoredTrack &track : tracks) {
            PlayListRow row = storedRow(track);
            // The track number padded to three characters, 7 giving "  7"; right(3) keeps the last
            // three digits of longer numbers. The check handler parses this text back into the
            // track number.
            row.text = QString::number(track.number).rightJustified(3, QLatin1Char(' ')).right(3);
            row.checked = track.bypass;
            filled.rows.append(row);
        }
        filled.count = int(filled.rows.size());
        filled.source = Source::Stored;
    } else if (!tableOfContentsToo) {
        filled.source = Source::None;
    } else if (m_session.AudioDisc) {
        for (int track = 1; track <= m_state.DiscTrackCount; ++track) {
            PlayListRow row;
            row.slot = QString::number(track);
            row.title = trackTitle(track);
            row.time = discLength(track);
            filled.rows.append(row);
        }
        filled.count = m_state.DiscTrackCount;
        filled.source = Source::TableOfContents;
    } else {
        PlayListRow row;
        row.slot = QStringLiteral("1");
        row.title = DataDiscTitle;
        row.time = discLength(1);
        filled.rows.append(row);
        filled.count = 0; // not an entry the transport plays
        filled.source = Source::DataDisc;
    }
    return filled;
}

void TrackLists::showRows(const QList<PlayListRow> &rows)
{
    m_rows = rows;
    // The previous value is restored rather than false, so a fill nested inside another, or run
    // from the check handler, leaves the outer state intact, also when setRows throws.
    const bool wasFilling = m_filling;
    m_filling = true;
    try {
        m_screen.setRows(TrackList::PlayList, m_rows);
    } catch (...) {
        m_filling = wasFilling;
        throw;
    }
    m_filling = wasFilling;
}

void TrackLists::Display_SongList()
{
    // The CDDB Link screen's list is refilled as well, but the player list only while it is on
    // screen, the remote player is loaded or a disc plays.
    if (m_state.CurrentScreen == Screen::CDDBLink)
        Display_CddbList();
    const bool onPlayer = m_state.CurrentScreen == Screen::CDPlayer;
    if (!onPlayer && !m_session.RemoteActive && !m_drive.CD_isPlaying())
        return;

    const Filled filled = songRows(true);
    showRows(filled.rows);
    m_state.PlayerListCount = filled.count;
    // List Assign is enabled for stored tracks, disabled for a data disc, and left as it is for
    // table-of-contents rows.
    if (onPlayer && filled.source == Source::Stored)
        m_screen.setCommandEnabled(PlayerCommand::ListAssign, true);
    if (onPlayer && filled.source == Source::DataDisc)
        m_screen.setCommandEnabled(PlayerCommand::ListAssign, false);

    // The heading, check marks and status panels belong to the CD Player screen only.
    if (!onPlayer)
        return;
    m_screen.setHeading(QStringLiteral(" ") + ScreenNames::name(m_state.CurrentScreen));
    m_screen.setCommandChecked(PlayerCommand::SongList, true);
    m_screen.setCommandChecked(PlayerCommand::CustomPlayList, false);
    m_screen.setPanelText(Control::sbrPlayer, Panel::Count, countText(QStringLiteral("Song List"), filled.count));
    m_screen.setPanelText(Control::sbrPlayer, Panel::Time, totalFromTableOfContents());
}

void TrackLists::Display_CddbList()
{
    // The CDDB list falls back to the table of contents only while the player group is current;
    // otherwise it shows stored tracks or nothing.
    const Filled filled = songRows(m_state.CurrentGroupKey == ScreenGroup::Player);
    m_screen.setRows(TrackList::CddbList, filled.rows);
    m_state.ListCount = filled.count;
    m_screen.setPanelText(Control::sbrCDDB, Panel::Count, countText(QStringLiteral("Song List"), filled.count));
    m_screen.setPanelText(Control::sbrCDDB, Panel::Time, totalFromTableOfContents());
}

void TrackLists::Display_CustomList()
{
    const bool onPlayer = m_state.CurrentScreen == Screen::CDPlayer;
    if (onPlayer)
        m_screen.setHeading(QStringLiteral(" ") + ScreenNames::name(m_state.CurrentScreen) +
                            QStringLiteral(" (Custom Play List)"));

    QList<PlayListRow> rows;
    // An unlinked disc gives an empty list.
    if (m_session.linkedDisc) {
        const DiscRecord &disc = *m_session.linkedDisc;
        QMap<int, StoredTrack> stored;
        // Keyed by track number, so of two stored tracks with one number the later one wins.
        for (const StoredTrack &track : m_catalogue.tracksOf(disc.title))
            stored.insert(track.number, track);
        // Rows follow the play list's order; a number listed twice gives two rows, and one without
        // a stored track gets a generic title and the disc's length.
        for (int number : parsePlayList(disc.playList.toString())) {
            const auto found = stored.constFind(number);
            if (found != stored.constEnd()) {
                rows.append(storedRow(found.value()));
            } else {
                PlayListRow row;
                row.slot = QString::number(number);
                row.title = trackTitle(number);
                row.time = discLength(number);
                rows.append(row);
            }
        }
    }
    showRows(rows);
    m_state.PlayerListCount = int(rows.size());

    // The check marks are set on any screen; the heading and panels only on the CD Player screen.
    m_screen.setCommandChecked(PlayerCommand::CustomPlayList, true);
    m_screen.setCommandChecked(PlayerCommand::SongList, false);

    // Rows without a length (a track neither stored nor on the disc) add nothing.
    qint64 total = 0;
    for (const PlayListRow &row : std::as_const(rows)) {
        const int seconds = TrackTime::seconds(row.time);
        if (seconds >= 0)
            total += seconds;
    }
    if (onPlayer) {
        m_screen.setPanelText(Control::sbrPlayer, Panel::Count,
                              countText(QStringLiteral("Custom Play List"), int(rows.size())));
        m_screen.setPanelText(Control::sbrPlayer, Panel::Time,
                              QStringLiteral("Total Time ") + TrackTime::fromSeconds(total));
    }
}

void TrackLists::lvwPlayList_ItemCheck(int index, bool checked)
{
    // Ignores events raised by a fill and indexes outside the rows; the tick is recorded in m_rows
    // before anything else.
    if (m_filling || index < 1 || index > m_rows.size())
        return;
    PlayListRow &row = m_rows[index - 1];
    row.checked = checked;
    // For an unlinked disc the tick stays in the shown rows only.
    if (!linked())
        return;

    // Only song-list rows carrying a track number are stored; table-of-contents and custom-list
    // rows have no text and are not.
    if (m_screen.commandChecked(PlayerCommand::SongList) && !row.text.trimmed().isEmpty()) {
        try {
            m_catalogue.storeBypass(m_session.linkedDisc->title, row.text.trimmed().toInt(), checked);
        } catch (const dao::Error &error) {
            // Nothing was stored: the tick goes back to what the catalogue holds.
            row.checked = !checked;
            // Refilled under m_filling, so reverting the tick does not come back into this
            // handler.
            showRows(m_rows);
            m_state.MsgTitle = QStringLiteral("Orvak");
            m_state.MsgText = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
            Show_Error(m_state);
            return;
        }
    }

    // Only the first PlayerListCount rows count, so the data-disc row (count 0) never triggers the
    // message; with three rows it shows once all three are ticked.
    const int count = std::min(m_state.PlayerListCount, int(m_rows.size()));
    if (count < 1)
        return;
    for (int i = 0; i < count; ++i) {
        if (!m_rows.at(i).checked)
            return;
    }
    m_state.MsgText = allBypassedText();
    Show_Information(m_state);
    m_screen.focusPlayList();
}

void TrackLists::mnuViewSongList_Click()
{
    // Choosing the list already shown does nothing.
    if (m_screen.commandChecked(PlayerCommand::SongList))
        return;
    // Set before the fill, which reads the stored tracks by CurrentKey.
    m_state.CurrentKey = m_session.linkedDisc ? m_session.linkedDisc->title : PlayerSession::UnlinkedKey;
    Display_SongList();
    // The list was just refilled, so the position goes back to 0 before the transport is stopped
    // and stepped.
    m_state.PlayIndex = 0;
    m_transport.CD_Stop();
    m_transport.CD_Next();
}

void TrackLists::mnuViewPlayList_Click()
{
    if (m_screen.commandChecked(PlayerCommand::CustomPlayList))
        return;
    // The item is offered only while the disc has a custom play list.
    if (!m_session.linkedDisc || m_session.linkedDisc->playList.isNull())
        return;
    Display_CustomList();
    // As with the song list, the position goes back to 0 before the transport is stopped and
    // stepped.
    m_state.PlayIndex = 0;
    m_transport.CD_Stop();
    m_transport.CD_Next();
}
