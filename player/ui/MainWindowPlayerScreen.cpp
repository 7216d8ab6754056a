/*
 * Gives the player logic its view of the main window. Disc labels, the player list and its focus
 * go to the PlayerFrame, while the CDDB Link list is filled here directly. Menu items and
 * tbrPlayer buttons are found by mapping each PlayerCommand to a menu item name and a toolbar key.
 * Status panels, heading and caption pass to the host roles, and the class keeps no state beyond
 * its references.
 */
#include "player/ui/MainWindowPlayerScreen.h"

#include "core/AppState.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "player/TrackListColumns.h"
#include "player/ui/PlayerFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

const QString PlayerToolbar = Control::tbrPlayer;

// Columns fitted to the rows of a fill: the title column gives way to the scroll bar.
void fitColumns(QTreeView *list, int rows, int scrollBarWidth)
{
    // Without a list, or with fewer than four columns, nothing changes.
    if (!list || list->header()->count() < 4)
        return;
    // The fit works in twips. The pixel widths are converted and fitRows decides; only when it
    // reports a change is the title column, index 2, set back in pixels. At 15 twips per pixel, a
    // title width of 2400 twips becomes 160 pixels.
    TrackListColumns columns;
    for (int c = 0; c < 4; ++c)
        columns.widths[c] = PlayerFrame::tw(list->header()->sectionSize(c));
    if (columns.fitRows(rows, PlayerFrame::tw(list->width()), PlayerFrame::tw(list->height()), scrollBarWidth))
        list->header()->resizeSection(2, std::max(0, PlayerFrame::px(columns.widths[2])));
}

// The CDDB Link screen's list, filled as the player list is.
void fillList(QTreeWidget *list, const QList<PlayListRow> &rows)
{
    if (!list)
        return;
    // Signals stay blocked while the list is cleared and refilled, and the earlier blocking state
    // is restored afterwards, so a caller that had already blocked them keeps that. Unlike the
    // player list, these rows get no check boxes.
    const bool blocked = list->blockSignals(true);
    list->clear();
    for (const PlayListRow &row : rows) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, row.text);
        item->setText(1, row.slot);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, row.title);
        item->setText(3, row.time);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->blockSignals(blocked);
}

} // namespace

MainWindowPlayerScreen::MainWindowPlayerScreen(HostScreens &screens, HostCommands &commands, HostStatus &status,
                                               AppState &state, PlayerFrame &frame)
    : m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_state(state)
    , m_frame(frame)
{
}

QString MainWindowPlayerScreen::menuItemOf(PlayerCommand command)
{
    // Each enumerator has its menu item; a value outside the enumeration gets an empty name.
    switch (command) {
    case PlayerCommand::SongList: return Control::mnuViewSongList;
    case PlayerCommand::CustomPlayList: return Control::mnuViewPlayList;
    case PlayerCommand::ListAssign: return Control::mnuViewListAssign;
    case PlayerCommand::TrackTimeRemaining: return Control::mnuViewRemaining;
    case PlayerCommand::TrackTimeElapsed: return Control::mnuViewElapsed;
    case PlayerCommand::MagAssign: return Control::mnuViewMagAssign;
    case PlayerCommand::Mute: return Control::mnuPlayerMute;
    case PlayerCommand::RegularPlay: return Control::mnuPlayerRegular;
    case PlayerCommand::ContinuousPlay: return Control::mnuPlayerRepeatDisc;
    case PlayerCommand::RepeatTrack: return Control::mnuPlayerRepeatSong;
    case PlayerCommand::IntroPlay: return Control::mnuPlayerIntro;
    case PlayerCommand::RandomPlay: return Control::mnuPlayerRandom;
    }
    return QString();
}

QString MainWindowPlayerScreen::buttonOf(PlayerCommand command)
{
    switch (command) {
    case PlayerCommand::SongList: return ToolbarButton::SongList;
    case PlayerCommand::CustomPlayList: return ToolbarButton::CustomPlayList;
    case PlayerCommand::ListAssign: return ToolbarButton::ListAssign;
    case PlayerCommand::TrackTimeRemaining: return ToolbarButton::TrackTimeRemaining;
    case PlayerCommand::TrackTimeElapsed: return ToolbarButton::TrackTimeElapsed;
    case PlayerCommand::MagAssign: return ToolbarButton::MagAssign;
    case PlayerCommand::Mute: return ToolbarButton::Mute;
    case PlayerCommand::RegularPlay: return ToolbarButton::Regular;
    case PlayerCommand::ContinuousPlay: return ToolbarButton::RepeatDisc;
    case PlayerCommand::RepeatTrack: return ToolbarButton::RepeatTrack;
    case PlayerCommand::IntroPlay: return ToolbarButton::Intro;
    case PlayerCommand::RandomPlay: return ToolbarButton::Random;
    }
    return QString();
}

QString MainWindowPlayerScreen::discTitle() const
{
    return m_frame.discTitle();
}

void MainWindowPlayerScreen::setDiscTitle(const QString &title)
{
    m_frame.setDiscTitle(title);
}

void MainWindowPlayerScreen::setArtistAndStyle(const QString &artist, const QString &style)
{
    m_frame.setArtistAndStyle(artist, style);
}

void MainWindowPlayerScreen::setRows(TrackList list, const QList<PlayListRow> &rows)
{
    // The play list goes through the frame, which also sets each row's check box; any other list
    // is the CDDB Link screen's and is filled here. Both are then fitted to their row count.
    if (list == TrackList::PlayList) {
        m_frame.setRows(rows);
        fitColumns(m_screens.list(Control::lvwPlayList), int(rows.size()), m_state.ScrollBarWidth);
        return;
    }
    QTreeView *cddb = m_screens.list(Control::lvwCddbList);
    fillList(qobject_cast<QTreeWidget *>(cddb), rows);
    fitColumns(cddb, int(rows.size()), m_state.ScrollBarWidth);
}

void MainWindowPlayerScreen::selectEntry(int index)
{
    m_frame.selectEntry(index);
}

int MainWindowPlayerScreen::selectedEntry() const
{
    // The entry is 1-based, so a selected third row gives 3. The result is 0 when there is no
    // list, no current row, or a current row that is not selected.
    auto *list = qobject_cast<QTreeWidget *>(m_screens.list(Control::lvwPlayList));
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return 0;
    return list->indexOfTopLevelItem(list->currentItem()) + 1;
}

// The list takes the focus whether or not the window shows yet (the start-up shows it).
void MainWindowPlayerScreen::focusPlayList()
{
    m_frame.focusPlayList();
}

void MainWindowPlayerScreen::setPanelText(const QString &statusBar, const QString &panelKey, const QString &text)
{
    m_status.setPanelText(statusBar, panelKey, text);
}

void MainWindowPlayerScreen::setHeading(const QString &heading)
{
    m_screens.setHeading(heading);
}

void MainWindowPlayerScreen::setCommandEnabled(PlayerCommand command, bool enabled)
{
    if (QAction *item = m_commands.menuItem(menuItemOf(command)))
        item->setEnabled(enabled);
    // The magazine buttons are left to Apply_Mag_Assign_State, called after the menu item changes,
    // so the tbrPlayer lookup below is skipped for them.
    if (command == PlayerCommand::MagAssign) {
        // The magazine buttons of every toolbar follow the menu item.
        m_screens.Apply_Mag_Assign_State();
        return;
    }
    if (QAction *button = m_commands.toolbarButton(PlayerToolbar, buttonOf(command)))
        button->setEnabled(enabled);
}

void MainWindowPlayerScreen::setCommandChecked(PlayerCommand command, bool checked)
{
    // The menu mark is always set. A toolbar button is touched only when it is checkable. A button
    // in an action group is only ever checked here, never unchecked, while an ungrouped button
    // follows both ways.
    m_commands.setItemChecked(menuItemOf(command), checked);
    QAction *button = m_commands.toolbarButton(PlayerToolbar, buttonOf(command));
    if (!button || !button->isCheckable())
        return;
    if (checked || !button->actionGroup())
        button->setChecked(checked);
}

bool MainWindowPlayerScreen::commandChecked(PlayerCommand command) const
{
    // The state is read from the menu item, which setCommandChecked always sets, not from the
    // toolbar button.
    return m_commands.isItemChecked(menuItemOf(command));
}

void MainWindowPlayerScreen::setCddbLinkEnabled(bool enabled)
{
    if (enabled)
        m_commands.Enable_CDDB_Link();
    else
        m_commands.Disable_CDDB_Link();
}

void MainWindowPlayerScreen::letEventsRun()
{
    // Pending events run inside the caller, so a click queued meanwhile can run before the caller
    // goes on.
    QCoreApplication::processEvents();
}

void MainWindowPlayerScreen::setOfflineListEnabled(bool enabled)
{
    if (QWidget *list = m_screens.list(Control::lvwOffline))
        list->setEnabled(enabled);
}

void MainWindowPlayerScreen::setWindowCaption(const QString &caption)
{
    m_screens.setCaption(caption);
}

bool MainWindowPlayerScreen::windowMinimized() const
{
    const QWidget *window = m_screens.mainWindow();
    // False when the host has no main window.
    return window && window->isMinimized();
}
