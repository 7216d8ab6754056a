/*
 * Connects the assignment windows to the main window. It holds the toggles object, makes four
 * main-window controls drag sources, and implements the AssignmentContext callbacks. Each drag
 * source's callback builds an AssignDrag only when the current screen group and screen allow that
 * drag. The callbacks push a disc's new magazine and slot into the View list and into the Edit and
 * CDDB Link labels. The peer screens are held as QPointer and tested for null before use.
 * giveBackPlayList rereads the player's linked disc's play list from the catalogue, then moves the
 * drive to the start of the list now shown.
 */
#include "mainwindow/MainWindowAssignment.h"

#include "editing/store/PlayListStore.h"
#include "assign/ui/AssignmentToggles.h"
#include "assign/ui/frmMags.h"
#include "assign/ui/frmPlayList.h"
#include "core/AppState.h"
#include "core/PlayListText.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/ui/AssignDrag.h"
#include "editing/CdPage.h"
#include "editing/EditScreen.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "lookup/ui/CustomerPanel.h"
#include "platform/dao/Error.h"
#include "player/PlayerDrive.h"
#include "player/ui/CDPlayerScreen.h"
#include "views/ViewListModel.h"
#include "views/ViewScreen.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// The View list's cell of a disc's title.
const QString CdTitleCell = QStringLiteral("CD Title");

// Gives "" whenever the place names no magazine, whatever its slot holds; magazine "A" with slot 4
// gives "4".
QString slotText(const DiscPlace &place)
{
    return place.magazine.isEmpty() ? QString() : QString::number(place.slot);
}

// Only a QLabel is written; a null or non-label widget is ignored. An empty text is stored as a
// single space.
void setCaption(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

// Returns the trimmed text, so a label that setCaption filled with " " reads back as "". A null or
// non-label widget also gives "".
QString captionOf(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label ? label->text().trimmed() : QString();
}

} // namespace

// Only the peer screens are stored; the operations and help objects go straight to the toggles
// object.
MainWindowAssignment::MainWindowAssignment(HostScreens &screens, HostCommands &commands, HostOperations &operations,
                                           HostHelp &help, HostPlayer &player, AppState &state,
                                           const AssignmentPeers &peers, QObject *owner)
    : QObject(owner)
    , m_screens(screens)
    , m_commands(commands)
    , m_hostPlayer(player)
    , m_state(state)
    , m_views(&peers.views)
    , m_edit(&peers.edit)
    , m_player(&peers.player)
    , m_cddbLink(&peers.cddbLink)
    , m_toggles(new AssignmentToggles(commands, operations, help, state, *this, screens.mainWindow(), this))
{
}

MainWindowAssignment::~MainWindowAssignment()
{
    // The toggles object is created in the constructor and deleted with this object.
    delete m_toggles;
}

AssignmentWindows &MainWindowAssignment::windows()
{
    return *m_toggles;
}

void MainWindowAssignment::registerToggles()
{
    m_toggles->registerWith();
}

ViewScreen *MainWindowAssignment::views() const
{
    return m_views;
}

CDPlayerScreen *MainWindowAssignment::player() const
{
    return m_player;
}

QWidget *MainWindowAssignment::playerTitleLabel() const
{
    return m_player ? m_player->frame().lblCDTitle() : nullptr;
}

// ---- Drags from the main window ----

bool MainWindowAssignment::magazineDragAllowed() const
{
    // Both a magazine window and a chosen magazine are needed before any disc drag starts.
    return m_toggles->magazineWindow() && !m_toggles->chosenMagazine().isEmpty();
}

void MainWindowAssignment::dragStarted(const AssignDrag &drag)
{
    // The drag kind is recorded in the shared state, and focus then moves to the navigation bar
    // when there is one.
    m_state.DragKind = drag.kind;
    if (QWidget *navigation = m_screens.navigationBar())
        navigation->setFocus();
}

void MainWindowAssignment::installDragSources()
{
    // Each source's callback returns nullopt to refuse a drag at that point; this lambda runs once
    // a drag is accepted.
    const auto started = [this](const AssignDrag &drag) { dragStarted(drag); };

    // A disc of the View list, on the screens that list discs by title, artist or style.
    if (QTreeView *lvwView = m_screens.list(Control::lvwView)) {
        new DragSource(
            lvwView->viewport(),
            [this, lvwView](const QPoint &point) -> std::optional<AssignDrag> {
                const QModelIndex hit = lvwView->indexAt(point);
                auto *model = qobject_cast<ViewListModel *>(lvwView->model());
                const Screen screen = m_state.CurrentScreen;
                // A disc drag from the View list needs a hit row, a ViewListModel, an allowed
                // magazine drag, the View group, and one of the three disc screens.
                if (!hit.isValid() || !model || !magazineDragAllowed() ||
                    m_state.CurrentGroupKey != ScreenGroup::View ||
                    (screen != Screen::CDTitle && screen != Screen::Artist && screen != Screen::MusicStyle))
                    return std::nullopt;
                // On the CD Title screen the row text is the title itself. On the Artist and Music
                // Style screens the title comes from the row's "CD Title" cell.
                const QString title =
                    screen == Screen::CDTitle ? model->rowText(hit.row()) : model->cell(hit.row(), CdTitleCell);
                return AssignDrag{Drag::ViewAssignCD, title};
            },
            started);
    }
    // A disc of the Edit list of CDs.
    if (auto *lvwEdit = qobject_cast<QTreeWidget *>(m_screens.list(Control::lvwEdit))) {
        new DragSource(
            lvwEdit->viewport(),
            [this, lvwEdit](const QPoint &point) -> std::optional<AssignDrag> {
                const QTreeWidgetItem *row = lvwEdit->itemAt(point);
                if (!row || !magazineDragAllowed() || m_state.CurrentGroupKey != ScreenGroup::Edit ||
                    m_state.CurrentScreen != Screen::CDTitle)
                    return std::nullopt;
                // The first column's text is taken as the disc title.
                return AssignDrag{Drag::EditCD, row->text(0)};
            },
            started);
    }
    // The disc in the drive, by the player's title label.
    if (QWidget *lblCDTitle = playerTitleLabel()) {
        new DragSource(
            lblCDTitle,
            [this, lblCDTitle](const QPoint &) -> std::optional<AssignDrag> {
                const QString title = captionOf(lblCDTitle);
                // A label reading "Unlinked" is refused just like an empty one.
                if (!magazineDragAllowed() || title.isEmpty() || title == u"Unlinked")
                    return std::nullopt;
                return AssignDrag{Drag::PlayerAssignCD, title};
            },
            started);
    }
    // A track of the player list, while the play-list window is open.
    if (QTreeView *lvwPlayList = m_screens.list(Control::lvwPlayList)) {
        new DragSource(
            lvwPlayList->viewport(),
            [this, lvwPlayList](const QPoint &point) -> std::optional<AssignDrag> {
                const QModelIndex hit = lvwPlayList->indexAt(point);
                CDPlayerScreen *screen = player();
                if (!hit.isValid() || !screen || !m_toggles->playListWindow())
                    return std::nullopt;
                // Play-list entries are numbered from 1, so view row 0 reads entry 1.
                const PlayListRow *row = screen->trackLists().entry(hit.row() + 1);
                // The slot text is parsed as the track number. Text that is not a number parses to
                // 0 and is refused below.
                const int track = row ? row->slot.trimmed().toInt() : 0;
                if (track <= 0)
                    return std::nullopt;
                return AssignDrag{Drag::AssignTrack, QString::number(track)};
            },
            started);
    }
}

// ---- A disc's place on the main window ----

bool MainWindowAssignment::viewScreenShown() const
{
    const Screen screen = m_state.CurrentScreen;
    // This covers five screens, Magazine and Track Title as well as the three screens that allow
    // disc drags.
    return m_state.CurrentGroupKey == ScreenGroup::View &&
           (screen == Screen::CDTitle || screen == Screen::Artist || screen == Screen::MusicStyle ||
            screen == Screen::Magazine || screen == Screen::TrackTitle);
}

void MainWindowAssignment::discPlaceChanged(const QString &title, const DiscPlace &place)
{
    // The View list is touched only while a View screen is shown; the labels are updated in every
    // case.
    if (viewScreenShown())
        showPlaceInView(title, place);
    showPlaceInLabels(title, place);
}

// The disc's row of the View list shown: found by its title alone.
void MainWindowAssignment::showPlaceInView(const QString &title, const DiscPlace &place)
{
    ViewScreen *screen = views();
    ViewListModel *model = screen ? screen->model() : nullptr;
    const Screen shown = m_state.CurrentScreen;
    // The Track Title screen is left as it is.
    if (!model || shown == Screen::TrackTitle)
        return;
    int row = -1;
    // The first row whose title matches without regard to case is taken; the loop stops once a row
    // is found.
    for (int r = 0; r < model->rowCount() && row < 0; ++r) {
        const QString rowTitle = shown == Screen::CDTitle ? model->rowText(r) : model->cell(r, CdTitleCell);
        if (rowTitle.compare(title, Qt::CaseInsensitive) == 0)
            row = r;
    }
    const bool placed = !place.magazine.isEmpty();
    // On the Magazine screen, a disc taken out loses its row, and a disc that is still placed has
    // its Slot cell rewritten.
    if (shown == Screen::Magazine) {
        // The Magazine screen lists only discs that are in a magazine.
        if (row >= 0 && !placed)
            screen->removeQueryRow(row);
        else if (row >= 0)
            model->setCell(row, QStringLiteral("Slot"), slotText(place));
        return;
    }
    // The filter applies only when the checkbox exists and is checked. In that case a disc that
    // gains a place leaves the list.
    const bool unassignedOnly = screen->chkFilter() && screen->chkFilter()->isChecked();
    if (unassignedOnly && placed) {
        if (row >= 0)
            model->removeRowAt(row);
        return;
    }
    // Without the filter, a disc without a row is not added.
    if (row >= 0) {
        model->setCell(row, QStringLiteral("Magazine"), place.magazine);
        model->setCell(row, QStringLiteral("Slot"), slotText(place));
        return;
    }
    // A disc reaches the append below only when it has no row, has no place, and the list is
    // filtered.
    if (!unassignedOnly)
        return;
    // Add_View_Row_For_Disc: a disc taken out appears at the end of the unassigned list.
    try {
        MagazineStore store(m_state.CatalogueDb);
        // An empty result adds nothing. The pair's first value is the disc's artist and its second
        // value its style.
        const auto disc = store.artistAndStyle(title);
        if (!disc)
            return;
        // A CD Title row is the title alone. Artist and Music Style rows carry the title in the
        // "CD Title" cell.
        if (shown == Screen::CDTitle)
            model->appendRow(title, {});
        else
            model->appendRow(shown == Screen::Artist ? disc->first : disc->second, {{CdTitleCell, title}});
    } catch (const dao::Error &) {
        // The list is shown again from the catalogue at the next fill.
    }
}

// The labels of a page that shows the disc: the Edit screen's CD page, the CDDB Link panel.
void MainWindowAssignment::showPlaceInLabels(const QString &title, const DiscPlace &place)
{
    // The Edit screen's CD page is updated only when its title box holds this title, compared
    // without regard to case.
    if (CdPage *page = m_edit ? m_edit->cdPage() : nullptr;
        page && page->txtCDTitle()->text().trimmed().compare(title, Qt::CaseInsensitive) == 0) {
        setCaption(page->lblMagazine(), place.magazine);
        setCaption(page->lblSlot(), slotText(place));
    }
    // The CDDB Link panel is updated only when the player's title label shows this title.
    if (m_cddbLink && captionOf(playerTitleLabel()).compare(title, Qt::CaseInsensitive) == 0) {
        setCaption(m_cddbLink->panel().lblMagazine(), place.magazine);
        setCaption(m_cddbLink->panel().lblSlot(), slotText(place));
    }
}

void MainWindowAssignment::reloadView()
{
    // The view is reloaded only while one of the five View screens is shown.
    if (ViewScreen *screen = views(); screen && viewScreenShown())
        screen->Load_View();
}

QString MainWindowAssignment::shownDiscMagazine() const
{
    // The CDDB Link screen in the Player group and the CD Title screen in the Edit group read
    // their magazine label. Every other screen gives "".
    if (m_state.CurrentGroupKey == ScreenGroup::Player && m_state.CurrentScreen == Screen::CDDBLink)
        return m_cddbLink ? captionOf(m_cddbLink->panel().lblMagazine()) : QString();
    if (m_state.CurrentGroupKey == ScreenGroup::Edit && m_state.CurrentScreen == Screen::CDTitle)
        return m_edit && m_edit->cdPage() ? captionOf(m_edit->cdPage()->lblMagazine()) : QString();
    return QString();
}

// ---- The player ----

QString MainWindowAssignment::playerDiscTitle() const
{
    CDPlayerScreen *screen = player();
    // Gives "" when there is no player screen or no linked disc.
    return screen && screen->session().linkedDisc ? screen->session().linkedDisc->title : QString();
}

bool MainWindowAssignment::playerListShowsTrack(int track) const
{
    CDPlayerScreen *screen = player();
    // A track of 0 or below never matches.
    if (!screen || track <= 0)
        return false;
    for (const PlayListRow &row : screen->trackLists().rows()) {
        // Slot text is trimmed and parsed before it is compared; text that is not a number never
        // matches a positive track.
        if (row.slot.trimmed().toInt() == track)
            return true;
    }
    return false;
}

void MainWindowAssignment::giveBackPlayList(const QString &title, bool hasEntries)
{
    CDPlayerScreen *screen = player();
    // The player has moved on to another disc (or none): it shows that one.
    if (!screen || !screen->session().linkedDisc ||
        screen->session().linkedDisc->title.compare(title, Qt::CaseInsensitive) != 0)
        return;
    // On a catalogue error, the play list is cleared and hasEntries is forced false. The menu
    // item, the toolbar button and the song list then follow the empty case.
    try {
        screen->session().linkedDisc->playList = playListValue(PlayListStore(m_state.CatalogueDb, title).tracks());
    } catch (const dao::Error &) {
        screen->session().linkedDisc->playList = QVariant();
        hasEntries = false;
    }
    // The list is cleared when there are no entries, even when tracks were read.
    if (!hasEntries)
        screen->session().linkedDisc->playList = QVariant();
    // The View > Play List item and the toolbar button are enabled and disabled together.
    if (QAction *item = m_commands.menuItem(Control::mnuViewPlayList))
        item->setEnabled(hasEntries);
    if (QAction *button = m_commands.toolbarButton(Control::tbrPlayer, ToolbarButton::CustomPlayList))
        button->setEnabled(hasEntries);
    if (hasEntries)
        screen->trackLists().Display_CustomList();
    else
        screen->trackLists().Display_SongList();

    // The drive is stopped on the first entry of the list now shown; a drive that
    // is closed (at exit) is left alone.
    PlayerDrive drive(m_hostPlayer.mciCommand(), m_state);
    // An empty mode means the drive answered nothing. The method returns before PlayIndex is
    // touched.
    if (drive.status(QStringLiteral("mode")).isEmpty())
        return;
    m_state.PlayIndex = 0;
    // Stop is sent only when the player reports that it is playing.
    if (screen->CD_isPlaying())
        screen->transport().CD_Stop();
    screen->transport().CD_Next();
}
