#pragma once

#include "core/host/ControlNames.h"
#include "mainwindow/WindowCommands.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

class AppState;
class CommandRegistry;
class KeyPreviewFilter;
class MainMenuBar;
class MainToolbars;
class QAbstractButton;
class QAbstractItemView;
class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's commands: its menu bar and five toolbars, the state routines
// through which the screen switch, the loaders and the editors show, hide, enable
// and disable groups of menu items with their toolbar buttons, the toolbar and
// menu dispatch, the Refresh command and the window's own keys.
//
// The operations the items run belong to the screens. Every menu item's click and
// every toolbar key runs an operation of the registry by name (the menu item's
// name, or Edit_Selected_Item and Run_Report_Action); the main window and the
// screens register what they implement. Refresh runs Get_CDInfo, Load_Edit,
// Reset_View_Sort and Sort_View from the registry (Reset_View_Sort puts the View
// list's order back to its first column ascending, as the screen switch does).
// The window and the screens reach it as WindowCommands and HostCommands.
class MainCommands : public QObject, public WindowCommands
{
    Q_OBJECT

public:
    MainCommands(QWidget *frmMain, AppState &state);
    ~MainCommands() override;

    QMenuBar *menuBar() const override;
    QMenu *menu(const QString &name) const;
    // A menu item, a separator or a menu's own action, by name.
    QAction *menuItem(const QString &name) override;
    // A toolbar by name; nullptr for an empty or unknown name.
    QToolBar *toolbar(const QString &name) override;
    QAction *button(const QString &toolbar, const QString &key) const;
    QAction *toolbarButton(const QString &toolbar, const QString &key) override { return button(toolbar, key); }
    // The button with this key on every toolbar that carries it.
    QList<QAction *> buttons(const QString &key) const;
    QAction *toolbarSeparator(const QString &toolbar, int number) const;
    MainMenuBar &menus() const { return *m_menus; }
    MainToolbars &toolbars() const { return *m_toolbars; }
    CommandRegistry &registry() const { return *m_registry; }

    // Check marks of menu items (a click never changes them).
    void setItemChecked(const QString &name, bool checked) override;
    bool isItemChecked(const QString &name) const override;
    void setButtonPicture(const QString &toolbar, const QString &key, const QString &picture) override;
    QString buttonPicture(const QString &toolbar, const QString &key) const override;

    // The Edit screens' OK, Next and Track buttons, which the Edit states set.
    void setEditButtons(QAbstractButton *cmdOK, QAbstractButton *cmdNext, QAbstractButton *cmdTrack) override;
    // The Edit screens' list, which Refresh unsorts.
    void setEditList(QAbstractItemView *list) override;

    // State routines.
    void Show_File_New() override;
    void Hide_File_New() override;
    void Show_Back() override;
    void Hide_Back() override;
    void Show_CDDB_Menus() override;
    void Hide_CDDB_Menus() override;
    void Enable_CDDB_Link() override;
    void Disable_CDDB_Link() override;
    void Show_Modify_Delete() override;
    void Hide_Modify_Delete() override;
    void Hide_Selected_Item() override;
    void Show_Print_Menus() override;
    void Hide_Print_Menus() override;
    void Show_Player_View_Menus() override;
    void Hide_Player_View_Menus() override;
    void Enable_Item_Buttons() override;
    void Enable_New_Only() override;
    void Enable_Commit_Buttons() override;

    // The menu part of hiding every screen: the File menu's New, Back, online and
    // report items with their buttons, the Edit and View menus, Selected Item and
    // its separator, the Player and Drives menus. Only File > Exit and the Help
    // menu stay visible.
    void hideScreenMenus() override;

    // A New or Modify is in progress on an Edit screen: typed characters offer OK
    // and Next. New and Modify start it (New when its operation has run, Modify
    // through Enable_Commit_Buttons); Enable_Item_Buttons, Enable_New_Only and
    // leaving the Edit screen end it.
    bool editInProgress() const { return m_editInProgress; }
    void setEditInProgress(bool inProgress) { m_editInProgress = inProgress; }

    // Dispatch: a menu item's click, a toolbar key or a window key runs its
    // operation; New run this way starts an edit.
    void runOperation(const QString &operation);
    void ButtonClick(const QString &toolbar, const QString &key);
    void tbrEdit_ButtonClick(const QString &key) { ButtonClick(Control::tbrEdit, key); }
    void tbrCDDB_ButtonClick(const QString &key) { ButtonClick(Control::tbrCDDB, key); }
    void tbrPlayer_ButtonClick(const QString &key) { ButtonClick(Control::tbrPlayer, key); }
    void tbrView_ButtonClick(const QString &key) { ButtonClick(Control::tbrView, key); }
    void tbrOptions_ButtonClick(const QString &key) { ButtonClick(Control::tbrOptions, key); }
    void mnuEditRefresh_Click();

    // The window's keys, before the focused control sees them. Each returns true
    // when the key is to go no further (none of them swallows a key today).
    bool handleKeyDown(QKeyEvent *event);
    bool handleKeyUp(QKeyEvent *event);
    bool handleKeyPress(QKeyEvent *event);
    // Routes the window's keys to the handlers above (the window's KeyPreview).
    void installKeyPreview() override;

    // Operations by name for the window and the screens: the registry's handlers,
    // without the bookkeeping of a click (runOperation above).
    void setOperation(const QString &operation, std::function<void()> handler) override;
    bool runHandler(const QString &operation) override;
    bool hasOperation(const QString &operation) const override;

    // The Drives menu.
    void setDrives(const QStringList &captions, int checked, const QStringList &problems = {}) override;
    void onDriveChosen(std::function<void(int index)> handler) override;

signals:
    // Every operation run, by name, before its registered handler.
    void operationRequested(const QString &operation);
    // An item of the Drives menu was clicked (0-based).
    void driveItemClicked(int index);

private:
    void setVisible(const QStringList &items, bool visible);
    void setEnabled(const QStringList &items, bool enabled);
    void setButtonVisible(const QString &toolbar, const QString &key, bool visible);
    void setButtonEnabled(const QString &toolbar, const QString &key, bool enabled);
    void offerCommit();
    void unsortEditList();
    void menuItemClicked(const QString &name);

    QWidget *m_window;
    AppState &m_state;
    MainMenuBar *m_menus;
    MainToolbars *m_toolbars;
    CommandRegistry *m_registry;
    KeyPreviewFilter *m_keyPreview = nullptr;
    QPointer<QAbstractButton> m_cmdOK;
    QPointer<QAbstractButton> m_cmdNext;
    QPointer<QAbstractButton> m_cmdTrack;
    QPointer<QAbstractItemView> m_editList;
    bool m_editInProgress = false;
};
