// The main window's navigation: the bar's groups and items, the screen switch, and the Drives menu.

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainShared.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/ScreenServices.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/PanelStatusBar.h"
#include "platform/control/ControlError.h"
#include "platform/control/ControlImageList.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// ---------------------------------------------------------------------------
// Navigation

void frmMain::Build_Nav_Bar()
{
    // The bar is given its image list before any item goes in, because each AddItem below passes a
    // picture index taken from m_imgNavBar.
    m_obrMain.set(QStringLiteral("ImageList"), QStringLiteral("imgNavBar"));
    // Groups are added before items, so the group each item names through
    // ScreenNames::name(item.group()) is already on the bar when the item is added.
    for (const NavGroup &group : NavigationItems::groups())
        m_obrMain.call(QStringLiteral("AddGroup"), {group.caption, group.key});
    for (const NavItem &item : NavigationItems::items())
        m_obrMain.call(QStringLiteral("AddItem"),
                       {ScreenNames::name(item.group()), item.caption, item.key, m_imgNavBar->index(item.picture)});
    // Items added after the magazine option was applied take its state now.
    Apply_Mag_Assign_State();

    // A non-empty m_command means a start from the command line: the stored start item is turned
    // to the CD player, and the command line is cleared so later code does not handle it a second
    // time.
    const bool commandLine = !m_command.isEmpty();
    if (commandLine) {
        m_command.commandLine.clear();
        // The row is written only when it names another screen, so a start that already stored the
        // CD player makes no edit at all.
        const ScreenKey stored = ScreenNames::fromItemKey(m_propertiesRow->value(QStringLiteral("ItemKey")).toString());
        if (stored != ItemKey::CDPlayer) {
            // If edit, setValue or update fails, the pending edit is cancelled and the stored key
            // stays as it was; startKey still gets commandLine as true.
            if (!m_propertiesRow->edit() ||
                !m_propertiesRow->setValue(QStringLiteral("ItemKey"), ScreenNames::itemKey(ItemKey::CDPlayer)) ||
                !m_propertiesRow->update())
                m_propertiesRow->cancelUpdate();
        }
    }
    // A stored key that names no screen that can be chosen opens its group's first screen.
    const QAction *magAssign = m_commands->menuItem(Control::mnuViewMagAssign);
    // startKey gets the stored key text, whether the magazine screens may be chosen (the View menu
    // item exists and is enabled) and the command-line flag, and returns the screen to open.
    const ScreenKey key = NavigationItems::startKey(m_propertiesRow->value(QStringLiteral("ItemKey")).toString(),
                                                    magAssign && magAssign->isEnabled(), commandLine);
    // The bar opens the start screen's group before the item is clicked.
    m_obrMain.call(QStringLiteral("ChangeGroup"), {ScreenNames::name(key.group)});
    try {
        ItemClick(key);
    } catch (const std::exception &e) {
        // The first screen's loader failing leaves the window usable.
        qCWarning(lcMain).noquote() << "The first screen could not be loaded:" << e.what();
        // A loader that throws may leave LoadState set, as Load_Properties sets it to Load and
        // clears it only at its end; clearing it here keeps later check-box Clicks from being
        // skipped as if a load were still running.
        m_state.LoadState.clear();
    }
}

// The key shown before the switch is taken first, so setScreenHelp receives the screen being left
// and not the new one.
void frmMain::ItemClick(ScreenKey item)
{
    const ScreenKey before = m_navigator->shownKey();
    m_navigator->ItemClick(item);
    setScreenHelp(before);
}

void frmMain::ItemClick(const QString &itemKey)
{
    // The bar reports items by their key text, which is turned into a ScreenKey before the shared
    // handling runs.
    ItemClick(ScreenNames::fromItemKey(itemKey));
}

void frmMain::GroupClick(const QString &groupKey)
{
    // As in ItemClick, the screen shown before the group change is passed to setScreenHelp.
    const ScreenKey before = m_navigator->shownKey();
    m_navigator->GroupClick(ScreenNames::groupOf(groupKey));
    setScreenHelp(before);
}

void frmMain::changeGroup(ScreenGroup group)
{
    try {
        // A ControlError from the bar is logged and swallowed; any other exception goes to the
        // caller.
        m_obrMain.call(QStringLiteral("ChangeGroup"), {ScreenNames::name(group)});
    } catch (const ControlError &e) {
        qCWarning(lcMain).noquote() << "ChangeGroup failed:" << e.number() << e.description();
    }
}

void frmMain::Apply_Mag_Assign_State()
{
    // The View menu item is the one record of whether magazines are in use, so the Properties
    // screen enables or disables that item before it calls this method.
    const QAction *magAssign = m_commands->menuItem(Control::mnuViewMagAssign);
    const bool enabled = magAssign && magAssign->isEnabled();
    // The MagAssign button is set on each of the four toolbars that exist; a toolbar or button
    // that is missing is skipped.
    for (const QLatin1StringView bar : {Control::tbrView, Control::tbrPlayer, Control::tbrEdit, Control::tbrCDDB}) {
        if (QAction *button = m_commands->toolbarButton(bar, ToolbarButton::MagAssign))
            button->setEnabled(enabled);
    }
    if (auto *defaultSlots = findChild<QWidget *>(QStringLiteral("txtDefaultSlots")))
        defaultSlots->setEnabled(enabled);

    // Only ControlError number 5 is absorbed here; any other ControlError, and any other
    // exception, reaches the caller.
    try {
        LateBoundObject items = m_obrMain.getObject(QStringLiteral("Items"));
        const short state = enabled ? 3 : 4; // isFlat, isDisabled
        for (const ScreenKey key : {ItemKey::ViewMagazine, ItemKey::EditMagazine}) {
            // Count is read again on each pass, and an empty item collection stops the loop before
            // Item is asked for a key it cannot hold.
            if (items.get(QStringLiteral("Count")).toInt() == 0)
                break;
            LateBoundObject item = items.callObject(QStringLiteral("Item"), {ScreenNames::itemKey(key)});
            // A key that is not on the bar yields a null object and is skipped, so the other
            // magazine item is still set.
            if (!item.isNull())
                item.set(QStringLiteral("State"), state);
        }
        // The bar is refreshed once, after both states are set, so the new look shows.
        m_obrMain.call(QStringLiteral("Refresh"));
    } catch (const ControlError &e) {
        // Before the bar has its items there is nothing to set.
        if (e.number() != 5)
            throw;
    }
}

void frmMain::setOperation(const QString &operation, std::function<void()> handler)
{
    m_commands->setOperation(operation, std::move(handler));
}

// A null loader removes the screen. The window's own map and the navigator are both updated, so
// they hold the same screens.
void frmMain::registerScreen(ScreenKey itemKey, ScreenLoader *loader)
{
    if (loader)
        m_loaders.insert(itemKey, loader);
    else
        m_loaders.remove(itemKey);
    m_navigator->registerScreen(itemKey, loader);
}

void frmMain::setPlayerLink(PlayerLink *player)
{
    m_navigator->setPlayerLink(player);
}

void frmMain::setAssignmentWindows(AssignmentWindows *windows)
{
    m_navigator->setAssignmentWindows(windows);
}

void frmMain::Hide_All_Screens()
{
    // The screen menus are hidden first; then the toolbars, status bars and screen frames are
    // moved to the off-screen left edge, each keeping its y, and hidden.
    m_commands->hideScreenMenus();

    const auto away = [this](QWidget *widget) {
        if (!widget)
            return;
        widget->move(px(ScreenLayout::OffScreenLeft), widget->y());
        widget->hide();
    };
    for (const QString &name : MainWindowControls::Toolbars)
        away(m_commands->toolbar(name));
    for (PanelStatusBar *bar : std::as_const(m_statusBars))
        away(bar);
    for (const QString &name : MainWindowControls::ScreenFrames)
        away(m_frames.value(name));
    // The volume frame is only hidden; it is not moved, so it keeps its place.
    if (QFrame *volume = m_frames.value(Control::fraVolume))
        volume->hide();
}

// All other frames, toolbars and status bars are hidden first; only then are the named ones
// placed, shown and raised. A name found in none of the maps leaves nothing of that kind showing.
void frmMain::showScreen(const QString &frameName, const QString &toolbarName, const QString &statusBarName)
{
    // One screen at a time: a screen laid over another (an Edit screen opened from a
    // View row) covers it wholly, so the one beneath is hidden until it is shown again.
    for (const QString &name : MainWindowControls::ScreenFrames) {
        if (QFrame *f = m_frames.value(name); f && name != frameName)
            f->hide();
    }
    for (const QString &name : MainWindowControls::Toolbars) {
        if (QWidget *bar = m_commands->toolbar(name); bar && name != toolbarName)
            bar->hide();
    }
    for (auto it = m_statusBars.cbegin(); it != m_statusBars.cend(); ++it) {
        if (it.key() != statusBarName)
            it.value()->hide();
    }
    if (QFrame *f = m_frames.value(frameName)) {
        // The frame is placed again each time it is shown, as Hide_All_Screens may have moved it
        // to the off-screen left edge.
        place(f, ScreenLayout::ScreenLeft, ScreenLayout::ScreenTop, m_metrics.ScreenFrameWidth,
              m_metrics.ScreenFrameHeight);
        f->show();
        // Raising puts the new screen above its siblings in the stacking order.
        f->raise();
    }
    if (QWidget *bar = m_commands->toolbar(toolbarName)) {
        place(bar, ScreenLayout::ToolbarLeft, 0, m_metrics.ToolbarWidth, ScreenLayout::ToolbarHeight);
        bar->show();
        bar->raise();
    }
    if (PanelStatusBar *bar = m_statusBars.value(statusBarName)) {
        place(bar, ScreenLayout::StatusBarLeft, m_metrics.StatusBarTop, m_metrics.WindowWidth,
              ScreenLayout::StatusBarHeight);
        bar->show();
        bar->raise();
    }
}

void frmMain::showBareScreen(const NavItem &item)
{
    showScreen(item.frame, item.toolbar, item.statusBar);
}

QString frmMain::shownFrame() const
{
    // The first frame, in ScreenFrames order, that is visible with respect to the window is
    // returned; an empty string means no screen frame is shown.
    for (const QString &name : MainWindowControls::ScreenFrames) {
        if (const QFrame *f = m_frames.value(name); f && f->isVisibleTo(const_cast<frmMain *>(this)))
            return name;
    }
    return QString();
}

void frmMain::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmMain::setHeading(const QString &heading)
{
    m_lblPage->setText(heading);
}

void frmMain::setEditMessage(const QString &text)
{
    setPanelText(Control::sbrEdit, Panel::Message, text);
}

// ---------------------------------------------------------------------------
// Drives and player

void frmMain::showDrivesMenu(const DriveMenu &menu)
{
    QStringList captions;
    QStringList problems;
    // Captions and problems are built in step, entry by entry, so index i of each list belongs to
    // the same drive, and checkedIndex counts in that same order.
    for (const DriveMenuEntry &entry : menu.entries()) {
        captions.append(entry.caption);
        problems.append(entry.problem);
    }
    // The drive list is handed over first, so Show_Drives_Menu works on the new entries.
    m_commands->setDrives(captions, menu.checkedIndex(), problems);
    Show_Drives_Menu();
}

void frmMain::Clear_CDPlayer()
{
    // With no player link registered, nothing happens.
    if (PlayerLink *player = m_navigator->playerLink())
        player->Clear_CDPlayer();
}

void frmMain::CD_Refresh()
{
    if (PlayerLink *player = m_navigator->playerLink())
        player->CD_Refresh();
}
