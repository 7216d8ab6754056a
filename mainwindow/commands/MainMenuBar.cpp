/*
 * Builds the main window's menu bar from a fixed list of named menus, items and separators, and
 * records each one in name-keyed hashes so other code can reach it by name. Every item is
 * checkable, but after Qt toggles an item on a click its mark is set back, so only setChecked and
 * setDriveChecked change marks; clicks go out as itemClicked or driveClicked. One shared proxy
 * style, set on each menu, hides the mark box of unmarked items and drops the mark column from
 * menus that have no marked item. The availability and shortcut queries walk from an item up
 * through the actions of its parent menus and require every level to be visible. The Drives menu
 * is rebuilt in full from a caption list, and each drive item carries its position as an index.
 */
#include "mainwindow/commands/MainMenuBar.h"

#include "core/CaptionText.h"
#include "core/host/ControlNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Every item can carry a mark, so that setChecked(true) marks it whoever holds
// it; a click never toggles a mark.
void applyMark(QAction *action, bool checked)
{
    // setCheckable must come first, because setChecked has no effect on an action that is not
    // checkable.
    action->setCheckable(true);
    action->setChecked(checked);
}

// Items can carry marks, yet an item shows its mark box only while it carries a
// mark, and a menu keeps the mark column only while one of its items is marked,
// as a menu without marks looks.
class MarkStyle : public QProxyStyle
{
public:
    // Only menu items get the option rewritten by plain(); every other element is drawn from the
    // option as it was passed.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuItem) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem shown = plain(*item, widget);
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Sizes are measured from the same rewritten option that drawing uses, so the width of a menu
    // matches what is painted, with or without the mark column.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_MenuItem) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem shown = plain(*item, widget);
                return QProxyStyle::sizeFromContents(type, &shown, size, widget);
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    // An unmarked item is shown as not checkable. The mark column is kept only if some action of
    // the menu is checked. For example, the View menu keeps its column while Song List is marked,
    // and the Help menu, which has no marks, has none. If the widget is not a QMenu, anyMarked
    // stays false.
    static QStyleOptionMenuItem plain(const QStyleOptionMenuItem &item, const QWidget *widget)
    {
        QStyleOptionMenuItem shown = item;
        if (!item.checked)
            shown.checkType = QStyleOptionMenuItem::NotCheckable;
        bool anyMarked = false;
        if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
            for (const QAction *action : menu->actions())
                anyMarked = anyMarked || action->isChecked();
        }
        shown.menuHasCheckableItems = anyMarked;
        return shown;
    }
};

// The item and every menu above it are visible.
bool reachable(const QAction *item)
{
    if (!item || !item->isVisible())
        return false;
    const QAction *current = item;
    while (true) {
        const QMenu *menu = nullptr;
        // A submenu's action is associated with its parent QMenu, so each pass climbs one level.
        // For a top-level menu no QMenu is found, because it sits in the QMenuBar, and the walk
        // succeeds. For mnuPopupEditNew the walk goes Edit popup to Popup, whose action is hidden,
        // so the result is false.
        for (QObject *object : current->associatedObjects()) {
            menu = qobject_cast<const QMenu *>(object);
            if (menu)
                break;
        }
        if (!menu)
            return true;
        current = menu->menuAction();
        if (!current->isVisible())
            return false;
    }
}

// One style for the menus of every window; it lives as long as the application.
QStyle *markStyle()
{
    // The QPointer is cleared if the application deletes its child style, so a later call creates
    // a new style instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new MarkStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

// build() runs once, here, so the name hashes are full before any lookup.
MainMenuBar::MainMenuBar(QWidget *parent)
    : QObject(parent)
    , m_bar(new QMenuBar(parent))
{
    m_bar->setObjectName("mnuMain");
    build();
}

// The menu and its own action share the name. The action is stored in m_items, so item(name)
// returns the action that shows and hides the menu. A duplicate name replaces the earlier hash
// entry. An owner that is neither a bar nor a menu leaves the menu unattached.
QMenu *MainMenuBar::addMenu(QWidget *owner, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    menu->setStyle(markStyle());
    menu->menuAction()->setObjectName(name);
    if (auto *bar = qobject_cast<QMenuBar *>(owner))
        bar->addMenu(menu);
    else if (auto *parentMenu = qobject_cast<QMenu *>(owner))
        parentMenu->addMenu(menu);
    m_menus.insert(name, menu);
    m_items.insert(name, menu->menuAction());
    return menu;
}

// Qt toggles a checkable action before triggered is emitted. Negating the mark here restores the
// state it had before the click: an unmarked item that is clicked is checked by Qt and then
// unchecked again, before itemClicked reaches any receiver.
QAction *MainMenuBar::addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->addAction(action);
    m_items.insert(name, action);
    action->setShortcut(shortcut);
    applyMark(action, false);
    connect(action, &QAction::triggered, this, [this, action, name](bool) {
        // Undo Qt's own toggle: marks belong to the operation.
        applyMark(action, !action->isChecked());
        emit itemClicked(name);
    });
    return action;
}

// Separators are stored by name only so that state routines can hide them with their item groups.
QAction *MainMenuBar::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    m_items.insert(name, separator);
    return separator;
}

// Every drive item has the same objectName, so they differ only by their Index property and their
// position in m_driveItems. The index is captured when the item is made. Because setDriveCaptions
// always rebuilds the whole list, the indexes run from 0 to n-1. This function relies on the
// Drives menu already existing.
QAction *MainMenuBar::addDriveItem(const QString &name)
{
    QMenu *drives = m_menus.value(Control::mnuDrives);
    // The name of a device or a disc image file, shown as it is spelt.
    auto *action = new QAction(captionText(name), drives);
    action->setObjectName(Control::mnuDrivesLetter);
    const int index = int(m_driveItems.size());
    action->setProperty("Index", index);
    drives->addAction(action);
    m_driveItems.append(action);
    applyMark(action, false);
    connect(action, &QAction::triggered, this, [this, action, index](bool) {
        applyMark(action, !action->isChecked());
        emit driveClicked(index);
    });
    return action;
}

// The call order sets the order of the items in each menu. The three items marked here (Elapsed,
// Song List, Regular Play) are the initial marks.
void MainMenuBar::build()
{
    QMenu *file = addMenu(m_bar, Control::mnuFile, "&File");
    addItem(file, Control::mnuFileNew, "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    addSeparator(file, Control::mnuFileNewBreak);
    addItem(file, Control::mnuFileBack, "&Back");
    addSeparator(file, Control::mnuFileBackBreak);
    addItem(file, Control::mnuFileLink, "CDDB &Link");
    addItem(file, Control::mnuFileSubmit, "CDDB &View/Submit");
    addItem(file, Control::mnuFileBrowser, "CDDB &Music Browser");
    addItem(file, Control::mnuFileWebSite, "CDDB &Web Site");
    addItem(file, Control::mnuFileReg, "CDDB &Registration");
    addSeparator(file, Control::mnuFileLinkBreak);
    addItem(file, Control::mnuFileExport, "&Export...", QKeySequence(Qt::CTRL | Qt::Key_E));
    addSeparator(file, Control::mnuFileExportBreak);
    addItem(file, Control::mnuFilePreview, "Print Pre&view");
    addItem(file, Control::mnuFilePrintSetup, "Print &Setup");
    addItem(file, Control::mnuFilePrint, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator(file, Control::mnuFilePrintBreak);
    addItem(file, Control::mnuFileExit, "E&xit");

    QMenu *edit = addMenu(m_bar, Control::mnuEdit, "&Edit");
    addItem(edit, Control::mnuEditModify, "&Modify", QKeySequence(Qt::CTRL | Qt::Key_M));
    addItem(edit, Control::mnuEditDelete, "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D));
    addSeparator(edit, Control::mnuEditFindBreak);
    addItem(edit, Control::mnuEditFind, "&Find", QKeySequence(Qt::CTRL | Qt::Key_F));
    addSeparator(edit, Control::mnuEditSelectedBreak);
    addItem(edit, Control::mnuEditRefresh, "&Refresh", QKeySequence(Qt::Key_F5));
    addItem(edit, Control::mnuEditSelected, "Selected &Item");

    QMenu *view = addMenu(m_bar, Control::mnuView, "&View");
    applyMark(addItem(view, Control::mnuViewElapsed, "Track Time &Elapsed"), true);
    addItem(view, Control::mnuViewRemaining, "Track Time &Remaining");
    addSeparator(view, Control::mnuViewSongListBreak);
    applyMark(addItem(view, Control::mnuViewSongList, "&Song List"), true);
    addItem(view, Control::mnuViewPlayList, "&Custom Play List");
    addSeparator(view, Control::mnuViewAssignmentsBreak);
    addItem(view, Control::mnuViewMagAssign, "&Magazine Assignment");
    addItem(view, Control::mnuViewListAssign, "&Play List Assignment");

    QMenu *player = addMenu(m_bar, Control::mnuPlayer, "&Player");
    addItem(player, Control::mnuPlayerMute, "&Mute");
    addSeparator(player, Control::mnuPlayerTimeBreak);
    applyMark(addItem(player, Control::mnuPlayerRegular, "&Regular Play"), true);
    addItem(player, Control::mnuPlayerRepeatDisc, "&Continuous Play");
    addItem(player, Control::mnuPlayerRepeatSong, "Repeat &Track");
    addItem(player, Control::mnuPlayerIntro, "&Intro Play");
    addItem(player, Control::mnuPlayerRandom, "Ra&ndom Play");

    // A drive's item tells, on hover, why the drive (a broken disc image) cannot be read.
    addMenu(m_bar, Control::mnuDrives, "&Drives")->setToolTipsVisible(true);
    // Until setDriveCaptions is called, the Drives menu holds only this item, at index 0.
    addDriveItem("<Empty>");

    QMenu *help = addMenu(m_bar, Control::mnuHelp, "&Help");
    addItem(help, Control::mnuHelpF1, "Orvak &Help");
    addSeparator(help, Control::mnuHelpBreak);
    addItem(help, Control::mnuHelpContents, "&Contents and Index");
    addItem(help, Control::mnuHelpSupport, "&Obtaining Technical Support");
    addSeparator(help, Control::mnuHelpBreak2);
    addItem(help, Control::mnuHelpAbout, "&About Orvak");

    // Carries the window's popup menus; never shown in the bar.
    QMenu *popup = addMenu(m_bar, Control::mnuPopup, "Popup");
    // While this action is hidden, isAvailable and offersShortcut report every popup item as
    // unavailable. The submenus can still be fetched with menu(name).
    popup->menuAction()->setVisible(false);
    QMenu *popupEdit = addMenu(popup, Control::mnuPopupEdit, "Edit");
    addItem(popupEdit, Control::mnuPopupEditNew, "&New");
    addItem(popupEdit, Control::mnuPopupEditModify, "&Modify");
    addItem(popupEdit, Control::mnuPopupEditDelete, "&Delete");
    addSeparator(popupEdit, Control::mnuPopupEditBreak);
    addItem(popupEdit, Control::mnuPopupEditHelp, "&What's This?");
    QMenu *popupEditCd = addMenu(popup, Control::mnuPopupEditCD, "EditCD");
    addItem(popupEditCd, Control::mnuPopupEditCDArtist, "New &Artist");
    addItem(popupEditCd, Control::mnuPopupEditCDStyle, "New &Music Style");
    QMenu *popupHelp = addMenu(popup, Control::mnuPopupHelp, "WhatsThisHelp");
    addItem(popupHelp, Control::mnuPopupWhatsThisHelp, "&What's This?");
}

QMenu *MainMenuBar::menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *MainMenuBar::item(const QString &name) const
{
    return m_items.value(name);
}

// An unknown name gives false.
bool MainMenuBar::isAvailable(const QString &name) const
{
    const QAction *action = item(name);
    return action && action->isEnabled() && reachable(action);
}

// Scans every named item, including separators and menu actions, but not drive items, which are
// not in m_items. For example, Ctrl+N gives false while the File menu or New is hidden.
bool MainMenuBar::offersShortcut(const QKeySequence &keys) const
{
    for (const QAction *action : std::as_const(m_items)) {
        if (action->shortcuts().contains(keys) && action->isEnabled() && reachable(action))
            return true;
    }
    return false;
}

// Unknown names are ignored.
void MainMenuBar::setChecked(const QString &name, bool checked)
{
    if (QAction *action = item(name))
        applyMark(action, checked);
}

bool MainMenuBar::isChecked(const QString &name) const
{
    const QAction *action = item(name);
    return action && action->isChecked();
}

// Old items are removed from the menu at once, but deleteLater defers their deletion to the event
// loop. This means an action whose triggered signal is still being delivered is not destroyed
// during that call. An empty list gives the single "<Empty>" item, unmarked.
void MainMenuBar::setDriveCaptions(const QStringList &captions)
{
    QMenu *drives = m_menus.value(Control::mnuDrives);
    for (QAction *action : std::as_const(m_driveItems)) {
        drives->removeAction(action);
        action->deleteLater();
    }
    m_driveItems.clear();
    if (captions.isEmpty()) {
        addDriveItem("<Empty>");
        return;
    }
    for (const QString &caption : captions)
        addDriveItem(caption);
}

// An out-of-range index, such as -1, clears every mark; otherwise exactly one item is marked.
void MainMenuBar::setDriveChecked(int index)
{
    for (int i = 0; i < m_driveItems.size(); ++i)
        applyMark(m_driveItems.at(i), i == index);
}
