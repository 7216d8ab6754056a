/*
 * Switches the main window between screens when a navigation item or group is clicked. A switch
 * first lets the Properties screen refuse to be left, then saves the layout, hides every screen
 * and writes the new screen, group and mode into the shared AppState before the item's registered
 * loader runs. A screen with no loader is shown bare by the host. Afterwards the item's key is
 * stored in the Properties row, and a reminder about the remote player may be shown. GroupClick
 * does its own validation and closes the assignment windows, then hands the group's first item to
 * ItemClick.
 */
#include "mainwindow/ScreenNavigator.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/RowAccess.h"
#include "core/ScreenServices.h"
#include "mainwindow/NavigationItems.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNavigation, "orvak.mainwindow.navigation")

namespace {
const QString ItemKeyField = QStringLiteral("ItemKey");
}

ScreenNavigator::ScreenNavigator(AppState &state, RowAccess &properties, RowAccess &appearance, Host &host)
    : m_state(state)
    , m_properties(properties)
    , m_appearance(appearance)
    , m_host(host)
{
}

QString ScreenNavigator::editHint()
{
    return QStringLiteral(
        "To add: Press New button.  To modify or delete: Select an item and press Modify or Delete button.");
}

QString ScreenNavigator::reminderText()
{
    return QStringLiteral(
        "The Orvak Remote Player is available to handle CD player functions when you're not on the CD "
        "Player window.  To close it, click the X in the top right corner.  To open it in the future, "
        "double-click the Orvak Remote Player found in the system tray (bottom right corner of the screen).");
}

void ScreenNavigator::registerScreen(ScreenKey item, ScreenLoader *loader)
{
    if (loader)
        m_loaders.insert(item, loader);
    else
        m_loaders.remove(item);
}

// Leaving a screen whose values must be valid first (the Properties screen).
bool ScreenNavigator::leaveCurrentScreen()
{
    if (m_state.CurrentScreen != Screen::Properties)
        return true;
    // The loader is looked up by the current group and screen, the key of the screen being left.
    ScreenLoader *loader = m_loaders.value({m_state.CurrentGroupKey, m_state.CurrentScreen});
    // A Properties screen with no registered loader never refuses. SaveOK keeps the answer for
    // other code that reads AppState.
    m_state.SaveOK = loader ? loader->leaveScreen() : true;
    return m_state.SaveOK;
}

void ScreenNavigator::ItemClick(ScreenKey itemKey)
{
    const NavItem *item = NavigationItems::find(itemKey);
    if (!item)
        return;

    if (!leaveCurrentScreen())
        return;

    // While LoadState is still Init (the first switch), no layout is saved and a click on the same
    // item is not skipped. The clear below ends that state for every later switch.
    if (m_state.LoadState != LoadStates::Init) {
        m_host.Save_Layout();
        // The same screen as the one shown: only the layout is saved. The screen
        // shown is compared, not the stored key, so that a screen opened without
        // the switch (the View screen's Selected Item) can be left by its item.
        if (itemKey == m_shownKey && m_host.shownFrame() == item->frame)
            return;
    }

    m_state.LoadState.clear();
    m_host.Hide_All_Screens();

    // The new screen, group and mode are written before the loader runs, so the loader and the
    // routines it calls read the screen being opened.
    m_state.CurrentScreen = item->screen;
    m_state.CurrentGroupKey = item->group();
    m_state.CurrentMode = item->mode;
    m_shownKey = itemKey;

    const ScreenGroup group = item->group();
    if (group == ScreenGroup::Player) {
        m_host.setCaption(NavigationItems::caption(*item));
        // The refresh is marked pending before Clear_CDPlayer, while the playing state can still
        // be read.
        if (m_player) {
            if (m_player->CD_isPlaying())
                m_player->setPlayerRefreshPending();
            m_player->Clear_CDPlayer();
        }
        m_host.setHeading(NavigationItems::heading(*item));
        runLoader(*item);
    } else {
        // Only non-player screens drop the filter. Player screens keep whatever WhereClause holds.
        m_state.WhereClause.clear(); // the Find filter
        runLoader(*item);
        // The hint is written after the loader has run. The Properties screen does not get it.
        if (group == ScreenGroup::Edit && item->screen != Screen::Properties)
            m_host.setEditMessage(editHint());
    }

    storeItemKey(itemKey);
    remotePlayerReminder();
}

void ScreenNavigator::runLoader(const NavItem &item)
{
    if (ScreenLoader *loader = m_loaders.value(item.id)) {
        loader->loadScreen(item.screen);
        return;
    }
    // A screen whose loader is not there: its frame, toolbar and status bar, with
    // the caption and heading its loader gives it.
    m_host.showBareScreen(item);
    m_host.setCaption(NavigationItems::caption(item));
    m_host.setHeading(NavigationItems::heading(item));
}

void ScreenNavigator::storeItemKey(ScreenKey item)
{
    const QString itemKey = ScreenNames::itemKey(item);
    // The row is left untouched when it already holds this key, so switching back and forth does
    // not write to it each time.
    if (m_properties.value(ItemKeyField).toString() == itemKey)
        return;
    // The three steps short-circuit. A failure at any step is logged and the edit is cancelled, so
    // the row is not left half changed. The switch itself still stands.
    if (!m_properties.edit() || !m_properties.setValue(ItemKeyField, itemKey) || !m_properties.update()) {
        qCWarning(lcNavigation).noquote() << "Cannot store the screen shown:" << m_properties.errorText();
        m_properties.cancelUpdate();
    }
}

void ScreenNavigator::remotePlayerReminder()
{
    // The reminder shows only while Remote Top is -1, the remote player is active, the CD Player
    // screen is not the one opened and a CD is playing. Storing the place afterwards replaces the
    // -1 with the shown top.
    if (!m_player || m_appearance.value(QStringLiteral("Remote Top")).toInt() != -1 || !m_player->remoteActive() ||
        m_state.CurrentScreen == Screen::CDPlayer || !m_player->CD_isPlaying())
        return;
    const QPoint place = m_player->showRemotePlayer();
    m_state.MsgTitle = QStringLiteral("Remote Player Reminder");
    m_state.MsgText = reminderText();
    Show_Information(m_state);
    if (!m_appearance.edit() || !m_appearance.setValue(QStringLiteral("Remote Top"), place.y()) ||
        !m_appearance.setValue(QStringLiteral("Remote Left"), place.x()) || !m_appearance.update()) {
        qCWarning(lcNavigation).noquote() << "Cannot store the remote player's place:" << m_appearance.errorText();
        m_appearance.cancelUpdate();
    }
}

void ScreenNavigator::GroupClick(ScreenGroup group)
{
    const ScreenKey first = NavigationItems::firstItemOfGroup(group);
    // A group with no items does nothing and does not validate the screen being left.
    if (first.isNull())
        return;
    // The Properties screen is validated before anything closes, so that a refused
    // switch leaves everything as it was.
    if (!leaveCurrentScreen()) {
        // Leaving was refused, so the navigation bar is turned back to the Edit group, the group
        // the Properties screen belongs to.
        m_host.changeGroup(ScreenGroup::Edit);
        return;
    }
    // The assignment windows close only after validation has passed, and before the first item's
    // screen opens.
    if (m_assignment)
        m_assignment->closeAssignmentWindows();
    ItemClick(first);
}
