#include "mainwindow/commands/MainMenuBar.h"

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
    action->setCheckable(true);
    action->setChecked(checked);
}

// Items can carry marks, yet an item shows its mark box only while it carries a
// mark, and a menu keeps the mark column only while one of its items is marked,
// as a menu without marks looks.
class MarkStyle : public QProxyStyle
{
public:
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
    static QPointer<QStyle> style;
    if (!style) {
        style = new MarkStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

MainMenuBar::MainMenuBar(QWidget *parent)
    : QObject(parent)
    , m_bar(new QMenuBar(parent))
{
    m_bar->setObjectName("mnuMain");
    build();
}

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

QAction *MainMenuBar::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    m_items.insert(name, separator);
    return separator;
}

QAction *MainMenuBar::addDriveItem(const QString &caption)
{
    QMenu *drives = m_menus.value("mnuDrives");
    auto *action = new QAction(caption, drives);
    action->setObjectName("mnuDrivesLetter");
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

void MainMenuBar::build()
{
    QMenu *file = addMenu(m_bar, "mnuFile", "&File");
    addItem(file, "mnuFileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    addSeparator(file, "mnuFileNewBreak");
    addItem(file, "mnuFileBack", "&Back");
    addSeparator(file, "mnuFileBackBreak");
    addItem(file, "mnuFileLink", "CDDB &Link");
    addItem(file, "mnuFileSubmit", "CDDB &View/Submit");
    addItem(file, "mnuFileBrowser", "CDDB &Music Browser");
    addItem(file, "mnuFileWebSite", "CDDB &Web Site");
    addItem(file, "mnuFileReg", "CDDB &Registration");
    addSeparator(file, "mnuFileLinkBreak");
    addItem(file, "mnuFileExport", "&Export...", QKeySequence(Qt::CTRL | Qt::Key_E));
    addSeparator(file, "mnuFileExportBreak");
    addItem(file, "mnuFilePreview", "Print Pre&view");
    addItem(file, "mnuFilePrintSetup", "Print &Setup");
    addItem(file, "mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator(file, "mnuFilePrintBreak");
    addItem(file, "mnuFileExit", "E&xit");

    QMenu *edit = addMenu(m_bar, "mnuEdit", "&Edit");
    addItem(edit, "mnuEditModify", "&Modify", QKeySequence(Qt::CTRL | Qt::Key_M));
    addItem(edit, "mnuEditDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D));
    addSeparator(edit, "mnuEditFindBreak");
    addItem(edit, "mnuEditFind", "&Find", QKeySequence(Qt::CTRL | Qt::Key_F));
    addSeparator(edit, "mnuEditSelectedBreak");
    addItem(edit, "mnuEditRefresh", "&Refresh", QKeySequence(Qt::Key_F5));
    addItem(edit, "mnuEditSelected", "Selected &Item");

    QMenu *view = addMenu(m_bar, "mnuView", "&View");
    applyMark(addItem(view, "mnuViewElapsed", "Track Time &Elapsed"), true);
    addItem(view, "mnuViewRemaining", "Track Time &Remaining");
    addSeparator(view, "mnuViewSongListBreak");
    applyMark(addItem(view, "mnuViewSongList", "&Song List"), true);
    addItem(view, "mnuViewPlayList", "&Custom Play List");
    addSeparator(view, "mnuViewAssignmentsBreak");
    addItem(view, "mnuViewMagAssign", "&Magazine Assignment");
    addItem(view, "mnuViewListAssign", "&Play List Assignment");

    QMenu *player = addMenu(m_bar, "mnuPlayer", "&Player");
    addItem(player, "mnuPlayerMute", "&Mute");
    addSeparator(player, "mnuPlayerTimeBreak");
    applyMark(addItem(player, "mnuPlayerRegular", "&Regular Play"), true);
    addItem(player, "mnuPlayerRepeatDisc", "&Continuous Play");
    addItem(player, "mnuPlayerRepeatSong", "Repeat &Track");
    addItem(player, "mnuPlayerIntro", "&Intro Play");
    addItem(player, "mnuPlayerRandom", "Ra&ndom Play");

    addMenu(m_bar, "mnuDrives", "&Drives");
    addDriveItem("<Empty>");

    QMenu *help = addMenu(m_bar, "mnuHelp", "&Help");
    addItem(help, "mnuHelpF1", "Orvak &Help");
    addSeparator(help, "mnuHelpBreak");
    addItem(help, "mnuHelpContents", "&Contents and Index");
    addItem(help, "mnuHelpSupport", "&Obtaining Technical Support");
    addSeparator(help, "mnuHelpBreak2");
    addItem(help, "mnuHelpAbout", "&About Orvak");

    // Carries the window's popup menus; never shown in the bar.
    QMenu *popup = addMenu(m_bar, "mnuPopup", "Popup");
    popup->menuAction()->setVisible(false);
    QMenu *popupEdit = addMenu(popup, "mnuPopupEdit", "Edit");
    addItem(popupEdit, "mnuPopupEditNew", "&New");
    addItem(popupEdit, "mnuPopupEditModify", "&Modify");
    addItem(popupEdit, "mnuPopupEditDelete", "&Delete");
    addSeparator(popupEdit, "mnuPopupEditBreak");
    addItem(popupEdit, "mnuPopupEditHelp", "&What's This?");
    QMenu *popupEditCd = addMenu(popup, "mnuPopupEditCD", "EditCD");
    addItem(popupEditCd, "mnuPopupEditCDArtist", "New &Artist");
    addItem(popupEditCd, "mnuPopupEditCDStyle", "New &Music Style");
    QMenu *popupHelp = addMenu(popup, "mnuPopupHelp", "WhatsThisHelp");
    addItem(popupHelp, "mnuPopupWhatsThisHelp", "&What's This?");
}

QMenu *MainMenuBar::menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *MainMenuBar::item(const QString &name) const
{
    return m_items.value(name);
}

bool MainMenuBar::isAvailable(const QString &name) const
{
    const QAction *action = item(name);
    return action && action->isEnabled() && reachable(action);
}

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

void MainMenuBar::setDriveCaptions(const QStringList &captions)
{
    QMenu *drives = m_menus.value("mnuDrives");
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

void MainMenuBar::setDriveChecked(int index)
{
    for (int i = 0; i < m_driveItems.size(); ++i)
        applyMark(m_driveItems.at(i), i == index);
}
