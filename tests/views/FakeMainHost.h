/*
 * Stands in for the main window that the View screens drive, implementing both MainHost and
 * HostCommands on one object, so commands() hands back the host itself. Frames, lists and menu
 * items are looked up by name in hashes, which give null for a name never stored. Many window
 * commands do nothing, while some Show and Hide commands change the visibility of named menu items
 * through setVisible. Others record what they were given (caption, heading, help context, help
 * topics, What's This requests, screen loaders, operation handlers) for the tests to read back.
 * runOperation is how a test fires a menu item or routine: a handler set through setOperation
 * runs, and a run with no handler fills unhandledRuns.
 */
#pragma once

#include "core/MainHost.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <map>
#include <memory>

class QToolBar;

// A main window as the View screens see it: the frames, lists, toolbar buttons
// and menu items they use, data controls on a catalogue file, the status panels,
// and a record of the state routines and registrations.
class FakeMainHost : public MainHost, public HostCommands
{
public:
    // The path names the catalogue file that the data controls handed out by dataControl work on.
    explicit FakeMainHost(const QString &databasePath);
    ~FakeMainHost() override;

    // One object plays both roles, so the screens' commands land on the same state that the tests
    // read.
    HostCommands &commands() override { return *this; }
    QWidget *mainWindow() override { return m_window.get(); }
    // Each control is owned by m_dataControls and handed out by reference, so a caller's reference
    // depends on this host outliving it.
    dao::DataControl &dataControl(const QString &name) override;
    // QHash::value gives nullptr for a name never stored, so a screen asking for an unknown frame
    // gets null rather than an error.
    QFrame *frame(const QString &name) override { return m_frames.value(name); }
    QTreeView *list(const QString &name) override { return m_lists.value(name); }
    QWidget *toolbar(const QString &name) override;
    QAction *menuItem(const QString &name) override { return m_menuItems.value(name); }
    QAction *toolbarButton(const QString &toolbar, const QString &key) override;
    void showScreen(const QString &frame, const QString &toolbar, const QString &statusBar) override;
    void setCaption(const QString &caption) override { m_caption = caption; }
    void setHeading(const QString &heading) override { m_heading = heading; }
    void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) override;
    QString panelText(const QString &statusBar, const QString &panelKey) const override;
    // -1 stands for no panel position, since this fake lays out no status bar.
    int panelLeft(const QString &, const QString &) const override { return -1; }
    QWidget *statusBar(const QString &) override { return nullptr; }
    QWidget *navigationBar() override { return nullptr; }
    void ItemClick(ScreenKey) override {}
    void Apply_Mag_Assign_State() override {}
    void Save_Layout() override {}
    void setHelpContext(int topic) override { m_helpContext = topic; }
    // The visibility is applied to the menu items by name through setVisible, so a test can check
    // that the screen asked for it.
    void Show_File_New() override { setVisible({"mnuFileNew"}, true); }
    void Hide_File_New() override { setVisible({"mnuFileNew"}, false); }
    void Show_Back() override { setVisible({"mnuFileBack"}, true); }
    void Hide_Back() override { setVisible({"mnuFileBack"}, false); }
    void Show_CDDB_Menus() override {}
    void Hide_CDDB_Menus() override {}
    void Enable_CDDB_Link() override {}
    void Disable_CDDB_Link() override {}
    void Show_Modify_Delete() override { setVisible({"mnuEditModify", "mnuEditDelete"}, true); }
    void Hide_Modify_Delete() override { setVisible({"mnuEditModify", "mnuEditDelete"}, false); }
    void Hide_Selected_Item() override { setVisible({"mnuEditSelected"}, false); }
    // Show and Hide act on all four print items together, using the list from printMenus.
    void Show_Print_Menus() override { setVisible(printMenus(), true); }
    void Hide_Print_Menus() override { setVisible(printMenus(), false); }
    static QStringList printMenus() { return {"mnuFileExport", "mnuFilePreview", "mnuFilePrintSetup", "mnuFilePrint"}; }
    void Show_Player_View_Menus() override {}
    void Hide_Player_View_Menus() override {}
    void Enable_Item_Buttons() override {}
    void Enable_New_Only() override {}
    void Enable_Commit_Buttons() override {}
    void setItemChecked(const QString &name, bool checked) override;
    bool isItemChecked(const QString &name) const override;
    void setButtonPicture(const QString &, const QString &, const QString &) override {}
    QString buttonPicture(const QString &, const QString &) const override { return QString(); }
    void setEditButtons(QAbstractButton *, QAbstractButton *, QAbstractButton *) override {}
    // Help: the topics shown and the What's This menus asked for, in order.
    void showHelpTopic(int topic) override { shownTopics.append(topic); }
    void offerWhatsThis(QWidget *, int, bool) override {}
    void showWhatsThis(QWidget *control, int topic) override { whatsThisRequests.append({control, topic}); }
    // A second registration for the same key replaces the first loader, because the hash keeps one
    // loader per key.
    void registerScreen(ScreenKey item, ScreenLoader *loader) override { m_loaders[item] = loader; }
    void setPlayerLink(PlayerLink *) override {}
    void setAssignmentWindows(AssignmentWindows *) override {}
    // The handler is stored under the operation's name, and a later call with the same name
    // replaces it.
    void setOperation(const QString &operation, std::function<void()> handler) override;
    // Records every run; runs the handler when there is one.
    bool runOperation(const QString &operation) override;
    QString helpFile() const override { return QString(); }
    QString commandTrack() const override { return QString(); }
    MciCommand &mciCommand() override;
    VolumeMixer *mixer() override { return nullptr; }
    PlayerState &playerState() override;
    DriveSelection *drives() override { return nullptr; }
    DiscReader &discReader() override;
    void Show_Drives_Menu() override {}
    QString driveProblem() const override { return QString(); }
    void setStartupStep(Step, std::function<void()>) override {}

    // What the tests read.
    QString caption() const { return m_caption; }
    QString heading() const { return m_heading; }
    QString shownFrame() const { return m_shownFrame; }
    // The test's item key is turned into a ScreenKey first; a key that was never registered gives
    // nullptr.
    ScreenLoader *loader(const QString &itemKey) const { return m_loaders.value(ScreenNames::fromItemKey(itemKey)); }
    // The names come back in the hash's order, which is unspecified, so a test should sort them or
    // look for one name rather than compare the order.
    QStringList operations() const { return m_operations.keys(); }
    // The operations run that had no handler here (another folder's: Edit_Selected_Item, Load_Edit).
    QStringList unhandledRuns;
    int helpContext() const { return m_helpContext; }
    // Filled by showHelpTopic in the order of the calls, so an empty list shows that no Help topic
    // was opened.
    QList<int> shownTopics;
    // Each entry pairs the control with the topic given to showWhatsThis.
    QList<QPair<QWidget *, int>> whatsThisRequests;

private:
    // Shows or hides each named menu item together, for the Show and Hide commands above.
    void setVisible(const QStringList &items, bool visible);

    // Owns the main window returned by mainWindow(), so the window and its children last as long
    // as this host.
    std::unique_ptr<QMainWindow> m_window;
    QString m_path;
    // The unique_ptr keeps each DataControl at a fixed address while further controls are added.
    std::map<QString, std::unique_ptr<dao::DataControl>> m_dataControls;
    QHash<QString, QFrame *> m_frames;
    QHash<QString, QTreeView *> m_lists;
    QHash<QString, QToolBar *> m_toolbars;
    QHash<QString, QAction *> m_menuItems;
    QHash<QString, QString> m_panels;
    QHash<ScreenKey, ScreenLoader *> m_loaders;
    QHash<QString, std::function<void()>> m_operations;
    QString m_caption;
    QString m_heading;
    QString m_shownFrame;
    // Stays 0 until a screen calls setHelpContext.
    int m_helpContext = 0;
};
