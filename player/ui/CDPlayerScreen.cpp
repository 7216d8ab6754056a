/*
 * Assembles the CD Player screen from the main window's host roles. The constructor builds a
 * PlayerFrame over fraPlayer, lvwPlayList and fraVolume, then hands the shared session, drive,
 * screen view, mirror, track lists, positioner, poll, transport, inserted disc, volume and remote
 * player to one another by reference. registerWith must run once after construction to register
 * the loader, the player link, the menu operations and the start-up steps. Those operations, and
 * most of the frame's signals, run through guarded. Load_CDPlayer starts the poll timer and the
 * destructor stops it.
 */
#include "player/ui/CDPlayerScreen.h"

#include "core/AppState.h"
#include "core/HelpTopicNumbers.h"
#include "core/MessageBoxes.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStartup.h"
#include "core/host/HostStatus.h"
#include "platform/dao/Error.h"
#include "player/PlayerState.h"
#include "player/ui/frmRemote.h"

#include <QAction>
#include <QFrame>
#include <QLoggingCategory>
#include <QTreeWidget>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcPlayerScreen, "orvak.player.screen")

namespace {

const QString PlayerBar = Control::sbrPlayer;
const QString CddbBar = Control::sbrCDDB;

// Null when the host has no list of that name or the list is not a QTreeWidget; PlayerFrame and
// Clear_CDPlayer both allow for that.
QTreeWidget *treeWidget(HostScreens &screens, const QString &name)
{
    return qobject_cast<QTreeWidget *>(screens.list(name));
}

} // namespace

// Members are built in their declaration order in the header, so m_lists, m_positioner and m_poll
// get references to m_transport and m_disc before those objects exist; their constructors can only
// keep such references, not call through them. m_frame has this object as its Qt parent, which
// deletes it.
CDPlayerScreen::CDPlayerScreen(HostScreens &screens, HostCommands &commands, HostStatus &status,
                               HostOperations &operations, HostHelp &help, HostPlayer &player, HostStartup &startup,
                               AppState &state, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_help(help)
    , m_hostPlayer(player)
    , m_startup(startup)
    , m_state(state)
    , m_properties(screens.dataControl(Control::datProperties))
    , m_appearance(screens.dataControl(Control::datAppearance))
    , m_drive(player.mciCommand(), state)
    , m_catalogue(state.CatalogueDb)
    , m_frame(new PlayerFrame(screens.frame(Control::fraPlayer), treeWidget(screens, Control::lvwPlayList),
                              screens.frame(Control::fraVolume), this))
    , m_screen(screens, commands, status, state, *m_frame)
    , m_mirror(m_session, *m_frame, *m_frame)
    , m_lists(state, m_session, m_catalogue, m_drive, m_screen, m_transport)
    , m_positioner(state, player.playerState(), m_session, m_drive, m_lists, m_screen, m_mirror, m_transport)
    , m_poll(state, player.playerState(), m_session, m_drive, m_disc, m_positioner, m_transport, m_screen, m_mirror,
             m_properties, [this] { Clear_CDPlayer(); })
    , m_transport(state, player.playerState(), m_session, m_drive, m_lists, m_positioner, m_screen, m_mirror, *this,
                  m_properties, m_appearance)
    , m_disc(state, player.playerState(), m_session, m_drive, player.discReader(), m_catalogue, m_lists, m_screen,
             m_mirror, m_links, m_poll, m_properties)
    , m_volume(state, m_drive, m_screen, m_mirror, m_properties, [&player] { return player.mixer(); })
    , m_remote(
          m_session, m_mirror, m_transport, m_poll, m_volume, m_properties, m_appearance,
          [this](RemoteCommands &context) { return makeRemoteWindow(context); },
          [this] { m_help.showHelpTopic(RemotePlayer::HelpTopic); },
          [this](const std::function<void()> &action) { guarded(action); })
{
    // The poll asks the mirror for the remote window each time it needs one, so a remote player
    // loaded or unloaded later is seen without setting the source again.
    m_poll.setRemoteSource([this] { return m_mirror.remote(); });
    m_session.CommandTrack = startup.commandTrack();
    connectFrame();
    offerHelp();
}

CDPlayerScreen::~CDPlayerScreen()
{
    // The timer stops before any member goes; the poll is destroyed after m_transport and m_disc,
    // which it holds references to.
    m_poll.setTimerEnabled(false);
}

void CDPlayerScreen::registerWith()
{
    m_screens.registerScreen(itemKey(), this);
    m_screens.setPlayerLink(this);
    // The load gives the title label a caption, so that its clean-up runs in full.
    m_startup.setStartupStep(HostStartup::Step::CdTitle, [this] { m_frame->setDiscTitle(QStringLiteral(" ")); });

    // Each operation is wrapped in guarded, so an error in one menu command shows the error box;
    // run is moved into the wrapper, which then owns the callable.
    const auto add = [this](const QString &name, std::function<void()> run) {
        m_operations.setOperation(name, [this, run = std::move(run)] { guarded(run); });
    };
    add(Control::mnuViewSongList, [this] { m_lists.mnuViewSongList_Click(); });
    add(Control::mnuViewPlayList, [this] { m_lists.mnuViewPlayList_Click(); });
    add(Control::mnuViewElapsed, [this] { m_transport.mnuViewElapsed_Click(); });
    add(Control::mnuViewRemaining, [this] { m_transport.mnuViewRemaining_Click(); });
    // Each play-mode menu item is found through MainWindowPlayerScreen::menuItemOf and captures
    // its own mode, so mnuPlayerRandom calls choosePlayMode(RandomPlay).
    for (PlayerCommand mode : {PlayerCommand::RegularPlay, PlayerCommand::ContinuousPlay, PlayerCommand::RepeatTrack,
                               PlayerCommand::IntroPlay, PlayerCommand::RandomPlay})
        add(MainWindowPlayerScreen::menuItemOf(mode), [this, mode] { m_transport.choosePlayMode(mode); });
    add(QString(Operation::Get_CDInfo), [this] { m_disc.Get_CDInfo(); });
    add(Control::mnuPlayerMute, [this] { m_volume.mnuPlayerMute_Click(); });
    add(QString(Operation::Load_Remote_Player), [this] { m_remote.Load_Remote_Player(); });
    add(QString(Operation::Unload_Remote_Player), [this] { m_remote.Unload_Remote_Player(); });
    add(QString(Operation::Clear_RemoteActive), [this] { m_remote.Clear_RemoteActive(); });
    m_startup.setStartupStep(HostStartup::Step::RemotePlayer, [this] { m_remote.Load_Remote_Player(); });
}

template<typename Action>
void CDPlayerScreen::guarded(Action action)
{
    // A dao::Error is caught first and reported with its own number and description, so number 12
    // with description "Bad row" sets MsgText to "Error 12: Bad row". Any other std::exception is
    // reported as error 5 with its what() text read as UTF-8. Exceptions of other types are not
    // caught here.
    try {
        action();
    } catch (const dao::Error &error) {
        m_state.MsgText = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
        Show_Error(m_state);
    } catch (const std::exception &error) {
        m_state.MsgText = QStringLiteral("Error 5: ") + QString::fromUtf8(error.what());
        Show_Error(m_state);
    }
}

void CDPlayerScreen::connectFrame()
{
    connect(m_frame, &PlayerFrame::entryClicked, this,
            [this](int index) { guarded([&] { lvwPlayList_ItemClick(index); }); });
    connect(m_frame, &PlayerFrame::entryChecked, this,
            [this](int index, bool checked) { guarded([&] { m_lists.lvwPlayList_ItemCheck(index, checked); }); });
    connect(m_frame, &PlayerFrame::transportClicked, this, [this](const QString &key) {
        guarded([&] {
            // tbrVCR2 carries the four seek keys, so those go to tbrVCR2_ButtonClick; every other
            // key (Restart, Play, Pause, Stop and Eject on tbrVCR1) goes to tbrVCR1_ButtonClick.
            if (key == QLatin1String("Prev") || key == QLatin1String("Next") || key == QLatin1String("Rewind") ||
                key == QLatin1String("Forward"))
                m_transport.tbrVCR2_ButtonClick(key);
            else
                m_transport.tbrVCR1_ButtonClick(key);
        });
    });
    connect(m_frame, &PlayerFrame::holdPressed, this, [this](const QString &name) {
        // Only cmdFF passes "FF"; any other hold button, which here is cmdRewind, passes "Rewind".
        // Press and release go to the poll directly, outside guarded.
        m_poll.seekPressed(name == QLatin1String("cmdFF") ? QStringLiteral("FF") : QStringLiteral("Rewind"));
    });
    connect(m_frame, &PlayerFrame::holdReleased, this, [this] { m_poll.seekReleased(); });
    connect(m_frame, &PlayerFrame::volumeChosen, this, [this] { guarded([&] { m_volume.Apply_Volume(); }); });
}

void CDPlayerScreen::offerHelp()
{
    for (const auto &[control, topic] : m_frame->helpTargets())
        m_help.offerWhatsThis(control, topic);
    if (QWidget *bar = m_status.statusBar(PlayerBar))
        m_help.offerWhatsThis(bar, HelpTopic::StatusBar);
}

void CDPlayerScreen::loadScreen(Screen)
{
    Load_CDPlayer();
}

void CDPlayerScreen::Load_CDPlayer()
{
    for (QLatin1StringView name : {Control::mnuView, Control::mnuPlayer}) {
        if (QAction *menu = m_commands.menuItem(name))
            menu->setVisible(true);
    }
    m_commands.Show_Player_View_Menus();
    m_screen.setCommandEnabled(PlayerCommand::CustomPlayList, false);
    m_screen.setCommandEnabled(PlayerCommand::ListAssign, false);

    m_help.setHelpContext(HelpTopic);
    m_hostPlayer.Show_Drives_Menu();

    m_screens.showScreen(Control::fraPlayer, Control::tbrPlayer, PlayerBar);
    m_frame->setTransportPanelVisible(true);
    if (QFrame *customer = m_screens.frame(Control::fraCDDBCustomer))
        customer->hide();
    if (QTreeView *cddb = m_screens.list(Control::lvwCddbList))
        cddb->hide();
    if (QTreeView *list = m_screens.list(Control::lvwPlayList))
        list->show();
    // The labels the CD Player and CDDB Link screens share take this screen's help.
    m_frame->setSharedLabelTopics(HelpTopic::Artist, HelpTopic::PlayerMusicStyle);

    // Column widths come from the Appearance fields PlayList1 to PlayList4, in twips.
    // PlayerFrame::setColumns turns them into pixels, so 2400 twips at 15 twips per pixel makes a
    // 160-pixel column, and a field that does not convert gives a width of 0.
    QList<double> widths;
    for (int c = 1; c <= 4; ++c)
        widths.append(m_appearance.value(QStringLiteral("PlayList%1").arg(c)).toDouble());
    m_frame->setColumns(widths);

    // The rows are kept while a disc plays, so a return to this screen still shows the playing
    // disc's list. Otherwise the list is emptied and takes the focus.
    if (!m_drive.CD_isPlaying()) {
        m_frame->clearRows();
        m_screen.focusPlayList();
    }

    Show_Volume();
    m_poll.setTimerEnabled(true);
}

// The volume frame over the player status bar's "Volume" panel, the slider at the stored volume.
void CDPlayerScreen::Show_Volume()
{
    QFrame *volume = m_screens.frame(Control::fraVolume);
    if (!volume)
        return;
    // The window's layout keeps it 30 twips right of the "Volume" panel's left, 75 below StatusBarTop.
    volume->show();
    volume->raise();
    // Mixer state comes first: without a mixer the controls are disabled and the Mute picture
    // shows. Show_Volume then puts both sliders at the stored Properties "Volume".
    m_volume.showMixerState();
    m_volume.Show_Volume();
}

void CDPlayerScreen::Clear_CDPlayer()
{
    m_links.hideCddbEditFields();
    // An empty disc title marks a player that is already cleared, so a second call does nothing
    // beyond hiding the edit fields above.
    if (m_frame->discTitle().isEmpty())
        return;

    // The remote player keeps the display of a disc that plays on.
    const PlayerDisplay::Reach reach = m_session.RemoteActive && !m_drive.CD_isPlaying()
                                           ? PlayerDisplay::Reach::Everywhere
                                           : PlayerDisplay::Reach::MainWindowOnly;
    m_frame->setDiscTitle(QString());
    m_frame->setArtistAndStyle(QString(), QString());
    m_mirror.clearTrack(reach);
    m_frame->setTimeDefinition(QString());

    // The CDDB Link side is emptied as well: its list, both Refresh commands, its Count and Time
    // panels, and its customer frame.
    if (auto *cddb = treeWidget(m_screens, Control::lvwCddbList))
        cddb->clear();
    if (QAction *refresh = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
        refresh->setEnabled(false);
    if (QAction *refresh = m_commands.menuItem(Control::mnuEditRefresh))
        refresh->setEnabled(false);
    m_status.setPanelText(CddbBar, Panel::Count, QString());
    m_status.setPanelText(CddbBar, Panel::Time, QString());
    if (QFrame *customer = m_screens.frame(Control::fraCDDBCustomer))
        customer->hide();

    m_frame->clearRows();
    for (const char *panel : {"Message", "Count", "Time"})
        m_status.setPanelText(PlayerBar, QString::fromLatin1(panel), QString());

    m_commands.Disable_CDDB_Link();
    // The transport goes not-ready with the same reach as the track display, so a remote player
    // showing a disc that plays on keeps its buttons.
    m_mirror.setTransportReady(false, reach);

    if (m_commands.isItemChecked(Control::mnuViewListAssign))
        m_operations.runOperation(Control::mnuViewListAssign);
}

void CDPlayerScreen::lvwPlayList_ItemClick(int index)
{
    m_positioner.lvwPlayList_ItemClick(index);
}

bool CDPlayerScreen::CD_isPlaying()
{
    return m_drive.CD_isPlaying();
}

void CDPlayerScreen::setPlayerRefreshPending()
{
    // Only marks the session; nothing is refreshed in this call.
    m_session.PlayerRefreshPending = true;
}

void CDPlayerScreen::CD_Refresh()
{
    m_poll.CD_Refresh();
}

bool CDPlayerScreen::remoteActive() const
{
    return m_session.RemoteActive;
}

QPoint CDPlayerScreen::showRemotePlayer()
{
    return m_remote.showRemotePlayer();
}

std::unique_ptr<RemoteWindow> CDPlayerScreen::makeRemoteWindow(RemoteCommands &context)
{
    auto window = std::make_unique<frmRemote>(context);
    for (const auto &[control, topic] : window->helpTargets())
        m_help.offerWhatsThis(control, topic);
    return window;
}

void CDPlayerScreen::restorePlayMode()
{
    m_transport.restorePlayMode();
}
