#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar: the File, Edit, View, Player, Drives and Help menus
// and the hidden Popup menu whose submenus serve as popup menus. Every menu item,
// separator and menu is found by its name (its objectName); a menu answers to the
// name both as QMenu and through its own action, which shows and hides it.
//
// Shortcuts belong to the items: Qt offers an item's keys only while the item and
// every menu above it are visible and enabled.
//
// A click on an item never changes its check mark: marks are set by the code that
// owns them, as the item's operation decides. Clicks are announced through
// itemClicked(name); the Drives menu's items through driveClicked(index).
class MainMenuBar : public QObject
{
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget *parent);

    QMenuBar *menuBar() const { return m_bar; }
    QMenu *menu(const QString &name) const;
    // A menu item, a separator, or a menu's own action.
    QAction *item(const QString &name) const;
    // The item is visible, every menu above it is visible, and it is enabled.
    bool isAvailable(const QString &name) const;
    // Some available item has these keys as its shortcut.
    bool offersShortcut(const QKeySequence &keys) const;

    void setChecked(const QString &name, bool checked);
    bool isChecked(const QString &name) const;

    // The item array mnuDrivesLetter: one item per drive name, in order, each
    // shown as it is spelt ('&' included); an empty list leaves the single design
    // item "<Empty>".
    void setDriveCaptions(const QStringList &captions);
    QList<QAction *> driveItems() const { return m_driveItems; }
    void setDriveChecked(int index);

signals:
    void itemClicked(const QString &name);
    void driveClicked(int index);

private:
    QMenu *addMenu(QWidget *owner, const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    QAction *addSeparator(QMenu *menu, const QString &name);
    QAction *addDriveItem(const QString &name);
    void build();

    QMenuBar *m_bar = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_items;
    QList<QAction *> m_driveItems;
};
