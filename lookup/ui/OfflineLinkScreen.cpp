/*
 * Runs the Offline Link screen, where the disc in the player is linked to or unlinked from a
 * catalogue title. build() adds the search box, the unlinked-only check box and the link label to
 * the host's frame, and wires them and the list to handlers. registerWith() registers the screen
 * and its link panels and installs the Toggle_CD_Link operation. Load_OfflineLink sets up menus,
 * toolbar and status bar, refills the list from DiscLinks and clears the link label, which the
 * player's poll refills. Toggle_CD_Link treats that label as the current link: the matching title
 * unlinks, any other title links.
 */
#include "lookup/ui/OfflineLinkScreen.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/MessageBoxes.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/host/OperationNames.h"
#include "core/ui/CatalogueOrderItem.h"
#include "core/ui/SelectAllText.h"
#include "core/ui/OneLineValidator.h"
#include "editing/store/DiscLinks.h"
#include "platform/dao/Error.h"
#include "player/PlayerState.h"
#include "player/ui/CDPlayerScreen.h"
#include "player/ui/PlayerFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

const QString OfflineBar = Control::sbrOffline;
const QString ScreenTitle = QStringLiteral("Offline Link");
const QString Unlinked = QStringLiteral("Unlinked");

int px(double twips)
{
    return PlayerFrame::px(twips);
}

double tw(double pixels)
{
    return PlayerFrame::tw(pixels);
}

QString quoted(const QString &title)
{
    return QLatin1Char('"') + title + QLatin1Char('"');
}

// A CD id here is exactly eight hex digits, e.g. 0123ABCD. An empty or longer id fails.
bool isCdId(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    return hex.match(text).hasMatch();
}

} // namespace

OfflineLinkScreen::OfflineLinkScreen(HostScreens &screens, HostCommands &commands, HostStatus &status,
                                     HostOperations &operations, HostHelp &help, HostPlayer &drives, AppState &state,
                                     CDPlayerScreen &player, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_help(help)
    , m_drives(drives)
    , m_state(state)
    , m_player(&player)
{
    build();
}

OfflineLinkScreen::~OfflineLinkScreen()
{
    // m_player is a QPointer, so when the player is already destroyed the removal is skipped.
    if (m_player)
        m_player->removeLinkPanels(this);
}

void OfflineLinkScreen::registerWith()
{
    m_screens.registerScreen(ItemKey::OfflineLink, this);
    m_player->addLinkPanels(this);
    // A user's command: a failure of the catalogue is shown in the error box and ends the command only.
    m_operations.setOperation(Operation::Toggle_CD_Link, [this] {
        try {
            Toggle_CD_Link();
        } catch (const dao::Error &error) {
            report(QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()));
        }
    });
}

QTreeWidget *OfflineLinkScreen::lvwOffline() const
{
    // The list comes from the host's screens. When it is absent or not a QTreeWidget this gives
    // null, and callers skip their list work.
    return qobject_cast<QTreeWidget *>(m_screens.list(Control::lvwOffline));
}

void OfflineLinkScreen::build()
{
    QFrame *frame = m_screens.frame(Control::fraOffline);
    m_lblOfflineSearch = new QLabel(QStringLiteral("Search"), frame);
    m_lblOfflineSearch->setObjectName(QStringLiteral("lblOfflineSearch"));
    m_lblOfflineSearch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtOfflineSearch = new QLineEdit(frame);
    m_txtOfflineSearch->setObjectName(QStringLiteral("txtOfflineSearch"));
    OneLineValidator::install(m_txtOfflineSearch, 50);
    m_chkUnlink = new QCheckBox(QStringLiteral("Display Unlinked only"), frame);
    m_chkUnlink->setObjectName(QStringLiteral("chkUnlink"));
    m_lblIDTitle = new QLabel(QStringLiteral("Link Title"), frame);
    m_lblIDTitle->setObjectName(QStringLiteral("lblIDTitle"));
    m_lblIDTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblTitleLink = new QLabel(frame);
    m_lblTitleLink->setObjectName(QStringLiteral("lblTitleLink"));
    m_lblTitleLink->setTextFormat(Qt::PlainText);
    m_lblTitleLink->setFrameShape(QFrame::Box);
    m_lblTitleLink->setFrameShadow(QFrame::Plain);
    m_lblTitleLink->setAutoFillBackground(true);
    m_lblTitleLink->setBackgroundRole(QPalette::Base);
    m_lblOfflineSearch->setBuddy(m_txtOfflineSearch);
    place();

    m_help.offerWhatsThis(m_txtOfflineSearch, HelpTopic::SearchBox, true);
    m_help.offerWhatsThis(m_chkUnlink, HelpTopic::DisplayUnassignedOrUnlinkedOnly);
    m_help.offerWhatsThis(m_lblTitleLink, HelpTopic::LinkedTitle);
    if (QWidget *bar = m_status.statusBar(OfflineBar))
        m_help.offerWhatsThis(bar, HelpTopic::StatusBar);

    connect(m_chkUnlink, &QCheckBox::clicked, this, [this] { chkUnlink_Click(); });
    connect(m_txtOfflineSearch, &QLineEdit::textChanged, this, [this] { txtOfflineSearch_Change(); });
    // One filter serves two widgets: it selects all text when the search box gains focus, and
    // clears the selection on a press beside the list's rows.
    m_txtOfflineSearch->installEventFilter(this);
    if (QTreeWidget *list = lvwOffline()) {
        m_help.offerWhatsThis(list, HelpTopic::CDList);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Sorting is done by lvwOffline_ColumnClick and fillRows, not by the view's own header
        // sorting.
        list->setSortingEnabled(false);
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { lvwOffline_ColumnClick(column); });
        connect(list, &QTreeWidget::itemClicked, this, [this] { lvwOffline_ItemClick(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this] { m_operations.runOperation(Operation::Toggle_CD_Link); });
        list->viewport()->installEventFilter(this);
    }
    connect(&m_drives.playerState(), &PlayerState::discLoadedChanged, this, [this](bool loaded) {
        // The disc is gone: no link state until the next disc is read.
        if (!loaded)
            m_lblTitleLink->clear();
    });
}

// The design's places in the frame; a control whose text needs more room grows,
// and the controls after it on the row move along. The Link Title box keeps the
// design's right edge, which the frame holds at the window's smallest: it gives up
// the room the controls before it took.
void OfflineLinkScreen::place()
{
    struct Slot
    {
        QWidget *widget;
        double left, top, width, height;
    };
    const Slot row[] = {
        {m_lblOfflineSearch, 120, 240, 495, 255}, {m_txtOfflineSearch, 720, 240, 1095, 285},
        {m_chkUnlink, 1920, 240, 1815, 255},      {m_lblIDTitle, 3960, 240, 735, 255},
        {m_lblTitleLink, 4800, 240, 3015, 285},
    };
    // This is the title box's right edge in pixels, which stays fixed while its left edge may
    // move.
    const int titleRight = px(4800) + px(3015);
    int right = 0;
    for (const Slot &s : row) {
        const int height = qMax(px(s.height), s.widget->sizeHint().height());
        // The first control takes its design left. Each later one starts at its design left or 60
        // twips past the previous control's right edge, whichever is further right.
        const int left = qMax(px(s.left), right + (right ? px(60) : 0));
        // If the controls before it push the title box 100 pixels right of its design place, its
        // width shrinks by 100 pixels so its right edge stays at titleRight, never below a width
        // of 0. Other controls take the larger of their design width and size hint.
        const int width = s.widget == m_lblTitleLink ? qMax(0, qMin(px(s.width), titleRight - left))
                                                     : qMax(px(s.width), s.widget->sizeHint().width());
        // A control taller than its design height is centred on the design row by moving its top
        // up by half the extra height.
        s.widget->setGeometry(left, px(s.top) - (height - px(s.height)) / 2, width, height);
        right = left + width;
    }
}

void OfflineLinkScreen::loadScreen(Screen)
{
    Load_OfflineLink();
}

void OfflineLinkScreen::Load_OfflineLink()
{
    // Menus: the Link item alone, captioned for this screen.
    m_commands.Show_CDDB_Menus();
    // menuItem and toolbarButton may return null, so each change is skipped when the host has no
    // such item.
    if (QAction *link = m_commands.menuItem(Control::mnuFileLink))
        link->setText(QStringLiteral("&Link/Unlink"));
    if (QAction *view = m_commands.menuItem(Control::mnuView))
        view->setVisible(true);
    m_commands.Hide_Player_View_Menus();
    m_help.setHelpContext(HelpTopic::OfflineLinkScreen);
    m_drives.Show_Drives_Menu();

    // Toolbar, frame and status bar.
    m_screens.showScreen(Control::fraOffline, Control::tbrCDDB, OfflineBar);
    if (QAction *link = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::CDDBLink))
        link->setToolTip(QStringLiteral("Link/Unlink"));
    m_commands.setButtonPicture(Control::tbrCDDB, ToolbarButton::CDDBLink, QStringLiteral("CD Drive"));
    if (QAction *refresh = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
        refresh->setVisible(false);
    m_status.setPanelText(OfflineBar, Panel::Message, QString());

    fillRows();

    // This turns on the player's poll timer, whose next tick refills the link label cleared below.
    if (m_player)
        m_player->poll().setTimerEnabled(true);
    m_status.setPanelText(OfflineBar, Panel::Count, QStringLiteral("CD Count: ") + QString::number(m_state.ListCount));
    // The next poll reads the disc again and writes its link state here.
    m_lblTitleLink->clear();
}

void OfflineLinkScreen::fillRows()
{
    QTreeWidget *list = lvwOffline();
    const QList<DiscLinks::Title> titles = DiscLinks(m_state.CatalogueDb).titles();
    // ListCount counts every catalogue title, including those the unlinked-only filter hides, and
    // the CD Count panel shows it.
    m_state.ListCount = int(titles.size());
    // Columns are set before the list check. setColumns returns on its own when the list is
    // absent.
    setColumns(m_state.ListCount);
    if (!list)
        return;
    list->clear();
    // With an empty catalogue the search box is disabled and focus goes to the list, so
    // showOfflineLink then leaves focus where it is.
    if (m_state.ListCount < 1) {
        if (QWidget *window = m_screens.mainWindow())
            window->show();
        m_txtOfflineSearch->setEnabled(false);
        list->setFocus();
        return;
    }
    QList<QTreeWidgetItem *> items;
    for (const DiscLinks::Title &t : titles) {
        // With the check box ticked, linked titles are skipped; unticked, every title is added.
        if (!m_chkUnlink->isChecked() || !t.linked)
            items.append(new CatalogueOrderItem({t.title, t.artist}));
    }
    list->addTopLevelItems(items);
    // A sort chosen by a column click is reapplied after each refill. A negative m_sortKey keeps
    // the order that titles() gave.
    if (m_sortKey >= 0)
        list->sortItems(m_sortKey, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (QWidget *window = m_screens.mainWindow())
        window->show();
    m_txtOfflineSearch->setEnabled(true);
    m_txtOfflineSearch->setFocus();
}

// "CD Title" and "Artist" with the widths kept in Appearance; the second gives
// way to the scroll bar when more rows come than the list shows.
void OfflineLinkScreen::setColumns(int rowCount)
{
    QTreeWidget *list = lvwOffline();
    if (!list)
        return;
    DataControlRow appearance(m_screens.dataControl(Control::datAppearance));
    double artist = appearance.value(QStringLiteral("Offline2")).toDouble();
    // The visible rows are (list height in twips − 330) / 210, truncated. For example, a list 2430
    // twips high shows 10 rows, so with 11 titles the Artist column gives up ScrollBarWidth.
    // rowCount counts all titles, even when the filter hides some.
    if (int((tw(list->height()) - 330) / 210) < rowCount)
        artist -= m_state.ScrollBarWidth;
    list->clear();
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("CD Title"), QStringLiteral("Artist")});
    list->setColumnWidth(0, px(appearance.value(QStringLiteral("Offline1")).toDouble()));
    list->setColumnWidth(1, px(artist));
}

void OfflineLinkScreen::Show_Unlinked_Disc()
{
    m_lblTitleLink->setText(Unlinked);
}

void OfflineLinkScreen::showOfflineLink(const QString &title)
{
    QTreeWidget *list = lvwOffline();
    // An empty title leaves the label unchanged and only scrolls to the top row.
    if (!title.isEmpty()) {
        m_lblTitleLink->setText(title);
        selectTitle(title);
    } else if (list && list->topLevelItemCount() > 0) {
        list->scrollToItem(list->topLevelItem(0));
    }
    if (m_txtOfflineSearch->isEnabled())
        m_txtOfflineSearch->setFocus();
}

void OfflineLinkScreen::selectTitle(const QString &title)
{
    QTreeWidget *list = lvwOffline();
    if (!list || list->topLevelItemCount() == 0)
        return;
    // When no row's first column equals the title (for example, the row is hidden by the
    // unlinked-only filter), the first row is selected instead.
    QTreeWidgetItem *row = list->topLevelItem(0);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == title) {
            row = list->topLevelItem(i);
            break;
        }
    }
    list->setCurrentItem(row);
    list->scrollToItem(row);
}

bool OfflineLinkScreen::refuseWithoutDisc()
{
    const PlayerState &player = m_drives.playerState();
    const bool audio = m_player && m_player->session().AudioDisc;
    // Linking needs all four conditions: a loaded disc, an audio session, a CurrentCdId of eight
    // hex digits, and a link label the poll has filled. Loading the screen and unloading a disc
    // clear the label, so a disc that has not been read again is refused.
    if (player.DiscLoaded && audio && isCdId(m_state.CurrentCdId) && !m_lblTitleLink->text().isEmpty())
        return false;
    m_state.MsgTitle = ScreenTitle;
    m_state.MsgText = QStringLiteral("There is no audio CD to link.  Insert an audio CD and wait until it has "
                                     "been read, then link it to a title.");
    Show_Error(m_state);
    return true;
}

void OfflineLinkScreen::report(const QString &message)
{
    m_status.setPanelText(OfflineBar, Panel::Message, message);
    m_state.MsgTitle = ScreenTitle;
    m_state.MsgText = message;
    Show_Error(m_state);
}

void OfflineLinkScreen::Toggle_CD_Link()
{
    QTreeWidget *list = lvwOffline();
    QTreeWidgetItem *row = list ? list->currentItem() : nullptr;
    // Nothing happens unless a row is both current and selected. A press beside the rows clears
    // both in eventFilter.
    if (!row || !row->isSelected())
        return;
    const QString selected = row->text(0);
    const QString current = m_lblTitleLink->text();
    if (refuseWithoutDisc())
        return;

    DiscLinks links(m_state.CatalogueDb);
    // The label holds the disc's linked title or Unlinked. A selected row equal to it means this
    // disc is linked to that title, so the command unlinks it.
    if (selected == current) {
        if (links.unlink(selected).result == DiscLinks::Result::TitleGone)
            return; // the title was deleted meanwhile: nothing to unlink
        m_lblTitleLink->setText(Unlinked);
        m_status.setPanelText(OfflineBar, Panel::Message, quoted(selected) + QStringLiteral(" is now unlinked."));
        m_status.setPanelText(OfflineBar, Panel::Link, Unlinked);
        return;
    }

    QList<DiscLinks::TrackLength> tracks;
    // Each track's length is its frame count divided by 75 (CD frames per second), split into
    // minutes and seconds. For example, 13500 frames give 180 seconds, or 3:00. The loop stops at
    // DiscTrackCount or the TOC's size, whichever is smaller.
    for (int n = 0; n < m_state.DiscTrackCount && n < m_state.DiscToc.size(); ++n) {
        const qint64 seconds = m_state.DiscToc.at(n).lengthFrames / 75;
        tracks.append({int(seconds / 60), int(seconds % 60)});
    }
    // Unlike unlinking, a title that has vanished is reported in the status bar and the error box.
    if (links.link(selected, m_state.CurrentCdId, tracks).result == DiscLinks::Result::TitleGone) {
        report(quoted(selected) + QStringLiteral(" is no longer in the catalogue; the CD was not linked."));
        return;
    }
    m_lblTitleLink->setText(selected);
    m_status.setPanelText(OfflineBar, Panel::Link, QStringLiteral("Linked"));
    clearSearchQuietly();
    m_status.setPanelText(OfflineBar, Panel::Message, quoted(selected) + QStringLiteral(" is now linked."));
}

void OfflineLinkScreen::clearSearchQuietly()
{
    if (m_txtOfflineSearch->text().isEmpty())
        return;
    // While LoadState is Select, txtOfflineSearch_Change returns at once, so clearing the box does
    // not move the current row. LoadState is reset right after.
    m_state.LoadState = QStringLiteral("Select");
    m_txtOfflineSearch->clear();
    m_state.LoadState.clear();
}

void OfflineLinkScreen::lvwOffline_ColumnClick(int column)
{
    QTreeWidget *list = lvwOffline();
    if (!list)
        return;
    // A second click on the same column flips the order only while the app's mode and screen match
    // those of the last sort. Otherwise the sort starts ascending.
    if (column == m_sortKey && m_state.CurrentMode == m_sortMode && m_state.CurrentScreen == m_sortScreen)
        m_sortDescending = !m_sortDescending;
    else
        m_sortDescending = false;
    m_sortKey = column;
    m_sortMode = m_state.CurrentMode;
    m_sortScreen = m_state.CurrentScreen;
    list->sortItems(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void OfflineLinkScreen::lvwOffline_ItemClick()
{
    QTreeWidget *list = lvwOffline();
    QTreeWidgetItem *row = list ? list->currentItem() : nullptr;
    m_commands.Enable_CDDB_Link();
    if (row) {
        // isLinked gives nothing when the title is not found, and the Link panel then keeps its
        // text.
        if (const std::optional<bool> linked = DiscLinks(m_state.CatalogueDb).isLinked(row->text(0)))
            m_status.setPanelText(OfflineBar, Panel::Link, *linked ? QStringLiteral("Linked") : Unlinked);
    }
    clearSearchQuietly();
}

void OfflineLinkScreen::chkUnlink_Click()
{
    m_txtOfflineSearch->clear();
    // The reload rebuilds the rows with the check box's new state and clears the link label until
    // the next poll.
    Load_OfflineLink();
}

void OfflineLinkScreen::txtOfflineSearch_Change()
{
    if (m_state.LoadState == QLatin1String("Select"))
        return;
    const QString text = m_txtOfflineSearch->text();
    // Nothing is done when both the previous search and the new text are empty.
    if (m_state.SearchText.isEmpty() && text.isEmpty())
        return;
    if (QTreeWidget *list = lvwOffline()) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            // The first row whose title starts with the text, ignoring case, becomes current. For
            // example, typing bl stops at the first row in list order beginning with Bl or bl.
            if (row->text(0).startsWith(text, Qt::CaseInsensitive)) {
                list->setCurrentItem(row);
                list->scrollToItem(row);
                break;
            }
        }
    }
    // SearchText is stored even when no row matched.
    m_state.SearchText = text;
}

bool OfflineLinkScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtOfflineSearch && event->type() == QEvent::FocusIn) {
        selectAllText(m_txtOfflineSearch);
    } else if (event->type() == QEvent::MouseButtonPress) {
        QTreeWidget *list = lvwOffline();
        if (list && watched == list->viewport()) {
            // A press beside the rows leaves no row selected.
            const auto *press = static_cast<QMouseEvent *>(event);
            if (!list->itemAt(press->position().toPoint())) {
                list->clearSelection();
                list->setCurrentItem(nullptr);
            }
        }
    }
    // Events are never consumed, so the search box and the list still handle them normally.
    return QObject::eventFilter(watched, event);
}
