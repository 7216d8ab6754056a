/*
 * Reads the disc in the current drive and shows what it holds on the current player screen.
 * Get_CDInfo wraps readDisc so that the poll timer is switched back on when the read throws.
 * readDisc closes the door and computes the CD ID only while DiscLoaded is false. It then decides
 * audio or data from the track status and looks up the catalogue title linked by CD ID. It then
 * calls showOnOfflineLink, showOnPlayerScreens and showDiscKind, which fill panels, lists and
 * command states from PlayerSession's linkedDisc and AudioDisc. needsReading tells the poll when a
 * read is due.
 */
#include "player/InsertedDisc.h"

#include "core/AppState.h"
#include "core/RowAccess.h"
#include "core/host/ControlNames.h"
#include "player/DiscReader.h"
#include "player/PlayerCatalogue.h"
#include "player/PlayerDisplay.h"
#include "player/PlayerDrive.h"
#include "player/PlayerScreen.h"
#include "player/PlayerSession.h"
#include "player/PlayerState.h"
#include "player/TrackLists.h"

namespace {

// The three status bars. messageBar picks one of them from CurrentScreen, and Message is the panel
// written on each.
const QString Player = Control::sbrPlayer;
const QString Cddb = Control::sbrCDDB;
const QString Offline = Control::sbrOffline;
const QString Message = Panel::Message;

} // namespace

InsertedDisc::InsertedDisc(AppState &state, PlayerState &player, PlayerSession &session, PlayerDrive &drive,
                           DiscReader &reader, PlayerCatalogue &catalogue, TrackLists &lists, PlayerScreen &screen,
                           PlayerDisplay &display, LinkPanels &links, PlayerTimer &timer, RowAccess &properties)
    : m_state(state)
    , m_player(player)
    , m_session(session)
    , m_drive(drive)
    , m_reader(reader)
    , m_catalogue(catalogue)
    , m_lists(lists)
    , m_screen(screen)
    , m_display(display)
    , m_links(links)
    , m_timer(timer)
    , m_properties(properties)
{
}

bool InsertedDisc::needsReading(bool remotePlayEnabled) const
{
    // An empty title label asks for a read whatever the other state is.
    if (m_screen.discTitle().isEmpty())
        return true;
    // With the remote player inactive, or with its Play button on, a disc already shown is not
    // read again.
    if (!m_session.RemoteActive || remotePlayEnabled)
        return false;
    // Remote active and Play off: the disc is read unless it is loaded and is data. For example,
    // DiscLoaded true with AudioDisc false gives false.
    return !(m_player.DiscLoaded && !m_session.AudioDisc);
}

QString InsertedDisc::messageBar() const
{
    // The bar that shows the access message. Any screen other than the offline link and CD Player
    // screens uses the CDDB bar.
    if (m_state.CurrentScreen == Screen::OfflineLink)
        return Offline;
    if (m_state.CurrentScreen == Screen::CDPlayer)
        return Player;
    return Cddb;
}

// The drive as the status texts name it.
QString InsertedDisc::driveText() const
{
    return m_drive.plainName();
}

void InsertedDisc::Get_CDInfo()
{
    try {
        readDisc();
    } catch (...) {
        m_timer.setTimerEnabled(true);
        throw;
    }
}

void InsertedDisc::readDisc()
{
    // First read of an inserted disc: track tracking is reset and the CD ID is computed. Later
    // reads of the same disc skip this branch.
    if (!m_player.DiscLoaded) {
        m_drive.send(QStringLiteral("set"), QStringLiteral(" door closed"));
        m_screen.setPanelText(messageBar(), Message,
                              QStringLiteral("Drive ") + driveText() + QStringLiteral(" Accessing CD information..."));
        // Letting events run makes the access message paint before the slower status queries
        // start.
        m_screen.letEventsRun();
        m_session.CurrentTrack = -1;
        m_session.PreviousTrack = -1;
        m_state.PlayIndex = 0;
        m_session.PlayerRefreshPending = false;
        if (!m_player.CommandDrive.isEmpty()) {
            m_player.CommandDrive.clear();
            m_player.SeekOnly = false; // the disc named by the command line plays when first positioned
        }
        m_reader.Compute_CD_ID();
    } else if (!m_drive.CD_isPlaying()) {
        m_session.CurrentTrack = -1;
        m_session.PreviousTrack = -1;
        m_state.PlayIndex = 0;
        m_player.SeekOnly = true;
        m_session.PlayerRefreshPending = false;
    }
    m_player.DoorClosed = true;
    // The timer stays off after a successful read as well, until Get_CDInfo's caller switches it
    // on again.
    m_timer.setTimerEnabled(false);

    const bool muted = m_screen.commandChecked(PlayerCommand::Mute);
    // The audio setting follows the Mute command's check. Passing false shows no error box if this
    // set fails.
    m_drive.send(QStringLiteral("set"), muted ? QStringLiteral(" audio all off") : QStringLiteral(" audio all on"),
                 false);

    // A failed status query returns "", which gives 0 tracks and an empty type, so the disc counts
    // as data.
    const int trackCount = m_drive.status(QStringLiteral("number of tracks")).trimmed().toInt();
    const QString firstType = m_drive.status(QStringLiteral("type track 1")).trimmed();
    // More than one track counts as audio whatever track 1 is. A one-track disc counts as audio
    // only when track 1 reports "audio".
    m_session.AudioDisc = trackCount > 1 || firstType == QLatin1String("audio");

    m_session.linkedDisc = m_catalogue.discByCdId(m_state.CurrentCdId);

    if (m_state.CurrentScreen == Screen::OfflineLink)
        showOnOfflineLink();
    // With the remote player active, the player screens are filled even while the offline link
    // screen is current.
    if (m_state.CurrentScreen != Screen::OfflineLink || m_session.RemoteActive)
        showOnPlayerScreens();
    showDiscKind();
    m_screen.setCommandEnabled(PlayerCommand::TrackTimeRemaining, m_session.AudioDisc);
    // This is set last, so a first read that throws before this point leaves DiscLoaded false, and
    // the next poll reads the disc again.
    m_player.DiscLoaded = true;
}

void InsertedDisc::showOnOfflineLink()
{
    // The marker keeps the title label non-empty, so needsReading does not call for another read
    // on that account.
    m_screen.setDiscTitle(OfflineMarker());
    if (!m_session.linkedDisc) {
        m_links.Show_Unlinked_Disc();
        m_screen.setPanelText(Offline, Message,
                              QStringLiteral("CD is not linked.  Select a title from list and press Link icon."));
        m_screen.setPanelText(Offline, Panel::Link, QStringLiteral("Unlinked"));
        m_screen.setCddbLinkEnabled(false);
        m_state.CurrentKey = PlayerSession::UnlinkedKey;
        m_lists.Display_SongList();
        m_links.showOfflineLink(QString());
        return;
    }
    // The message names the linked title in quotes, for example: CD in drive D is linked to
    // "Title".
    const QString title = m_session.linkedDisc->title;
    m_screen.setPanelText(Offline, Message,
                          QStringLiteral("CD in drive ") + driveText() + QStringLiteral(" is linked to \"") + title +
                              QStringLiteral("\"."));
    m_screen.setPanelText(Offline, Panel::Link, QStringLiteral("Linked"));
    m_screen.setCddbLinkEnabled(true);
    m_links.showOfflineLink(title);
}

void InsertedDisc::showOnPlayerScreens()
{
    m_screen.setCddbLinkEnabled(true);
    if (!m_session.linkedDisc) {
        m_screen.setDiscTitle(QStringLiteral("Unlinked"));
        m_screen.setArtistAndStyle(QString(), QString());
        m_links.Show_Unlinked_Disc();
        m_screen.setCommandEnabled(PlayerCommand::CustomPlayList, false);
        m_state.CurrentKey = PlayerSession::UnlinkedKey;
        m_lists.Display_SongList();
        return;
    }

    const DiscRecord disc = *m_session.linkedDisc;
    m_screen.setDiscTitle(disc.title);
    // On the CD Player screen the artist and style go to their labels. On the CDDB link screen
    // they go to the edit fields instead.
    if (m_state.CurrentScreen == Screen::CDPlayer) {
        m_screen.setArtistAndStyle(disc.artist, disc.style);
        m_links.hideCddbEditFields();
    } else if (m_state.CurrentScreen == Screen::CDDBLink) {
        m_links.showCddbEditFields(disc.title, disc.artist, disc.style);
    }
    // A linked disc uses its catalogue title as CurrentKey, and an unlinked disc uses UnlinkedKey.
    m_state.CurrentKey = disc.title;
    if (m_state.CurrentScreen == Screen::CDDBLink) {
        m_links.Show_Linked_Disc_Data(disc.title);
        m_lists.Display_SongList();
    }
    m_screen.setCommandEnabled(PlayerCommand::ListAssign, true);

    // A null play list means the title has no custom list stored, so the song list is shown and
    // the custom list command is disabled.
    if (disc.playList.isNull()) {
        m_screen.setCommandEnabled(PlayerCommand::CustomPlayList, false);
        m_lists.Display_SongList();
        return;
    }
    m_screen.setCommandEnabled(PlayerCommand::CustomPlayList, true);
    // Order of choice: a command-line track, then a playing disc with SongList checked, keeps the
    // song list. Otherwise the custom list is shown.
    if (!m_session.CommandTrack.isEmpty())
        m_lists.Display_SongList(); // the command line's track counts in the song list
    else if (m_drive.CD_isPlaying() && m_screen.commandChecked(PlayerCommand::SongList))
        m_lists.Display_SongList();
    else
        m_lists.Display_CustomList();
}

void InsertedDisc::showDiscKind()
{
    // Audio disc: Ready goes to the player and CDDB bars, and the transport is made ready.
    // MagAssign is enabled only when the "Magazine Assign" property is true, and it is not
    // disabled in this branch.
    if (m_session.AudioDisc) {
        const QString ready = QStringLiteral("Drive ") + driveText() + QStringLiteral(" Ready");
        m_screen.setPanelText(Player, Message, ready);
        m_screen.setPanelText(Cddb, Message, ready);
        m_screen.setCddbLinkEnabled(true);
        m_display.setTransportReady(true);
        if (m_properties.value(QStringLiteral("Magazine Assign")).toBool())
            m_screen.setCommandEnabled(PlayerCommand::MagAssign, true);
        return;
    }
    // Data disc: the message goes to all three bars, and the CDDB link and MagAssign are disabled.
    // Transport readiness is left as it was.
    const QString notAudio = QStringLiteral("Drive ") + driveText() + QStringLiteral(" is not an audio CD.");
    m_screen.setPanelText(Player, Message, notAudio);
    m_screen.setPanelText(Cddb, Message, notAudio);
    m_screen.setPanelText(Offline, Message, notAudio);
    m_screen.setCddbLinkEnabled(false);
    m_screen.setCommandEnabled(PlayerCommand::MagAssign, false);
}
