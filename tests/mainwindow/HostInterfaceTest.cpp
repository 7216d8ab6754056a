// The main window's interface as the screens of the other folders reach it, through
// a real window: marks, pictures, the Edit buttons, help and What's This, the
// player's state, the start-up steps and operations by name.
#include "MainWindowRun.h"

#include "core/ui/WhatsThisHelp.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/commands/ToolbarDispatch.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/TopicPopup.h"
#include "player/DriveSelection.h"
#include "player/PlayerState.h"
#include "views/ViewScreen.h"
#include "views/frmFind.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QMenuBar>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

int visibleHelpWindows()
{
    int n = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        n += qobject_cast<HelpWindow *>(top) && top->isVisible();
    return n;
}

HelpWindow *shownHelpWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *help = qobject_cast<HelpWindow *>(top); help && help->isVisible())
            return help;
    }
    return nullptr;
}

void closeHelpWindows()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<HelpWindow *>(top) || qobject_cast<TopicPopup *>(top))
            top->close();
    }
}

} // namespace

// A screen marks an item through the QAction it is handed or by name; a click
// never changes the mark (only the item's handler may, and here it does nothing).
TEST(HostInterface, UnmarkedMenuItemTakesAMark)
{
    MainWindowRun run;
    frmMain &w = run.start();
    HostCommands &commands = w.commands();
    for (const char *item : {"mnuPlayerRandom", "mnuPlayerRepeatDisc", "mnuViewMagAssign"})
        w.setOperation(item, [] {});
    struct Case
    {
        const char *item;
        bool throughAction;
    };
    for (const Case &c :
         {Case{"mnuPlayerRandom", true}, Case{"mnuPlayerRepeatDisc", false}, Case{"mnuViewMagAssign", true}}) {
        QAction *item = commands.menuItem(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        ASSERT_FALSE(item->isChecked()) << c.item;
        if (c.throughAction)
            item->setChecked(true);
        else
            commands.setItemChecked(c.item, true);
        EXPECT_TRUE(item->isChecked()) << c.item;
        EXPECT_TRUE(commands.isItemChecked(c.item)) << c.item;
        item->trigger();
        EXPECT_TRUE(commands.isItemChecked(c.item)) << c.item << " lost its mark on a click";
        commands.setItemChecked(c.item, false);
        EXPECT_FALSE(item->isChecked()) << c.item;
        item->trigger();
        EXPECT_FALSE(commands.isItemChecked(c.item)) << c.item << " took a mark on a click";
    }
}

TEST(HostInterface, ButtonPicturesChangeByName)
{
    MainWindowRun run;
    frmMain &w = run.start();
    HostCommands &commands = w.commands();
    struct Case
    {
        const char *toolbar;
        const char *key;
        const char *picture;
    };
    for (const Case &c : {Case{"tbrCDDB", "CDDB Link", "CD Drive"}, Case{"tbrCDDB", "CDDB Link", "CDDB"},
                          Case{"tbrView", "Mag Assign", "Magazine"}, Case{"tbrPlayer", "List Assign", "Songs"}}) {
        QAction *button = commands.toolbarButton(c.toolbar, c.key);
        ASSERT_NE(button, nullptr) << c.key;
        const qint64 before = button->icon().cacheKey();
        const QString oldPicture = commands.buttonPicture(c.toolbar, c.key);
        commands.setButtonPicture(c.toolbar, c.key, c.picture);
        EXPECT_EQ(commands.buttonPicture(c.toolbar, c.key), c.picture);
        EXPECT_FALSE(button->icon().isNull()) << c.key;
        if (oldPicture != c.picture) {
            EXPECT_NE(button->icon().cacheKey(), before) << c.key;
        }
    }
    EXPECT_EQ(commands.buttonPicture("tbrCDDB", "No Such Button"), QString());
}

// Enable_Item_Buttons and Enable_New_Only take OK away; Enable_Commit_Buttons
// offers OK, Next and a shown Track.
TEST(HostInterface, EditButtonsFollowTheEditStates)
{
    MainWindowRun run;
    frmMain &w = run.start();
    HostCommands &commands = w.commands();
    QWidget fraEdit;
    auto ok = std::make_unique<QPushButton>("OK", &fraEdit);
    auto next = std::make_unique<QPushButton>("Next", &fraEdit);
    auto track = std::make_unique<QPushButton>("Track", &fraEdit);
    commands.setEditButtons(ok.get(), next.get(), track.get());
    for (QPushButton *button : {ok.get(), next.get(), track.get()})
        button->setEnabled(false);

    commands.Enable_Commit_Buttons();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(track->isEnabled());
    commands.Enable_Item_Buttons();
    EXPECT_FALSE(ok->isEnabled());
    commands.Enable_Commit_Buttons();
    commands.Enable_New_Only();
    EXPECT_FALSE(ok->isEnabled());

    // The buttons go before the window: the states then leave them alone.
    ok.reset();
    next.reset();
    track.reset();
    commands.Enable_Commit_Buttons();
    commands.Enable_New_Only();
}

// F1 on a View screen, then Find and F1 there: one help window shows both topics.
TEST(HostInterface, ViewScreenAndFindShareTheOneHelpWindow)
{
    closeHelpWindows();
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2Artist");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    w.commands().menuItem("mnuHelpF1")->trigger();
    ASSERT_EQ(visibleHelpWindows(), 1);
    HelpWindow *help = shownHelpWindow();
    const int screenTopic = help->currentTopic();

    w.commands().menuItem("mnuEditFind")->trigger();
    frmFind *find = w.viewScreen()->findDialog();
    ASSERT_NE(find, nullptr);
    QTest::keyClick(find->txtFind(), Qt::Key_F1);
    EXPECT_EQ(visibleHelpWindows(), 1);
    EXPECT_EQ(shownHelpWindow(), help);
    EXPECT_EQ(help->currentTopic(), frmFind::HelpTopic);
    EXPECT_NE(screenTopic, frmFind::HelpTopic);

    QTest::mouseClick(find->cmdHelp(), Qt::LeftButton);
    EXPECT_EQ(visibleHelpWindows(), 1);

    HostHelp &hostHelp = w;
    hostHelp.showHelpTopic(screenTopic);
    EXPECT_EQ(visibleHelpWindows(), 1);
    EXPECT_EQ(help->currentTopic(), screenTopic);
    find->close();
    closeHelpWindows();
}

// Any window asks the main window for its What's This menu; its entry shows the topic.
TEST(HostInterface, WhatsThisRunsThroughTheMainWindowsMenu)
{
    MainWindowRun run;
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget other;
    auto *control = new QPushButton("Control", &other);
    other.show();

    QString menuShown;
    QTimer::singleShot(0, &w, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = popup->objectName();
            popup->close();
        }
        w.commands().menuItem("mnuPopupWhatsThisHelp")->trigger();
    });
    HostHelp &help = w;
    help.showWhatsThis(control, 3018);
    EXPECT_EQ(menuShown, "mnuPopupHelp");
    ASSERT_NE(w.whatsThisHelp().popup(), nullptr);
    EXPECT_EQ(w.whatsThisHelp().popup()->topic(), 3018);
    EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(control), 0);
    w.whatsThisHelp().popup()->close();

    // Offered: the control's right press opens the same menu.
    help.offerWhatsThis(control, 1042);
    EXPECT_EQ(WhatsThisHelp::tagTopic(control), 1042);
    menuShown.clear();
    QTimer::singleShot(0, &w, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = popup->objectName();
            popup->close();
        }
    });
    QTest::mousePress(control, Qt::RightButton);
    EXPECT_EQ(menuShown, "mnuPopupHelp");
}

// Two drives, the second a broken image: the Drives menu is worth showing, and the
// image's reason reaches the menu item and the player's "no disc" display.
TEST(HostInterface, PlayerStateDrivesAndABrokenImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath("broken.cue");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    }
    MainWindowRun run;
    run.options.drives.imagePaths = {MainWindowRun::sampleDisc("tones.cue"), broken};
    frmMain &w = run.start();
    HostPlayer &player = w;
    ASSERT_NE(player.drives(), nullptr);
    ASSERT_EQ(player.drives()->LastDriveIndex(), 1);
    EXPECT_EQ(player.driveProblem(), QString());

    // A screen switch hid the menu; a player loader shows it again.
    QAction *drivesMenu = w.commands().menuItem("mnuDrives");
    ASSERT_NE(drivesMenu, nullptr);
    w.Hide_All_Screens();
    EXPECT_FALSE(drivesMenu->isVisible());
    player.Show_Drives_Menu();
    EXPECT_TRUE(drivesMenu->isVisible());

    const QList<QAction *> items = drivesMenu->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items.at(0)->statusTip().isEmpty());
    EXPECT_FALSE(items.at(1)->statusTip().isEmpty());
    // The reason shows where the user can see it: as the item's tip in the open menu.
    EXPECT_TRUE(drivesMenu->menu()->toolTipsVisible());
    EXPECT_EQ(items.at(1)->toolTip(), items.at(1)->statusTip());

    items.at(1)->trigger();
    EXPECT_EQ(player.driveProblem(), items.at(1)->statusTip());
    EXPECT_FALSE(player.playerState().DiscLoaded);
    items.at(0)->trigger();
    EXPECT_EQ(player.driveProblem(), QString());
}

TEST(HostInterface, DrivesMenuStaysHiddenWithOneDrive)
{
    MainWindowRun run;
    frmMain &w = run.start();
    HostPlayer &player = w;
    ASSERT_EQ(player.drives()->LastDriveIndex(), 0);
    player.Show_Drives_Menu();
    EXPECT_FALSE(w.commands().menuItem("mnuDrives")->isVisible());
}

// The steps later screens fill in run once each, in the load's order, before the drive scan.
TEST(HostInterface, StartupStepsRunInTheLoadsOrder)
{
    MainWindowRun run;
    QStringList ran;
    // Registered as the screens register theirs: at their creation in the load.
    run.options.moreScreens.append([&](ScreenWiring &wiring) {
        HostStartup &startup = wiring.host;
        startup.setStartupStep(HostStartup::Step::ClientIdentification,
                               [&] { ran << "identification:" + run.state.CurrentDrive; });
        startup.setStartupStep(HostStartup::Step::RemotePlayer, [&] { ran << "remote"; });
        startup.setStartupStep(HostStartup::Step::CdTitle, [&] { ran << "first title"; });
        startup.setStartupStep(HostStartup::Step::CdTitle, [&] { ran << "title"; });
    });
    frmMain &w = run.create();
    w.Load();
    w.Load();
    EXPECT_EQ(ran, (QStringList{"title", "remote", "identification:"}));
    EXPECT_FALSE(run.state.CurrentDrive.isEmpty());
}

TEST(HostInterface, OperationWithoutHandlerIsLoggedOnce)
{
    MainWindowRun run;
    frmMain &w = run.start();
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    HostOperations &operations = w;
    EXPECT_FALSE(operations.runOperation(QStringLiteral("Not_An_Operation")));
    EXPECT_FALSE(operations.runOperation(QStringLiteral("Not_An_Operation")));
    int runs = 0;
    operations.setOperation(Operation::Unload_Remote_Player, [&] { ++runs; });
    EXPECT_TRUE(operations.runOperation(Operation::Unload_Remote_Player));
    qInstallMessageHandler(previous);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(warnings.filter("Not_An_Operation").size(), 1);
    EXPECT_EQ(warnings.filter("Unload_Remote_Player").size(), 0);
}

// A screen of another folder is created in the load, before the navigation bar
// opens the stored screen, and its loader opens it.
TEST(HostInterface, CreatedScreenLoadsTheStoredScreenAtStart)
{
    MainWindowRun run;
    run.set("Properties", "ItemKey", "1CD Player");
    std::unique_ptr<CountingLoader> loader;
    int created = 0;
    run.options.moreScreens.append([&](ScreenWiring &wiring) {
        ++created;
        EXPECT_NE(wiring.owner, nullptr);
        loader = std::make_unique<CountingLoader>(wiring.host, "fraPlayer", "tbrPlayer", "sbrPlayer");
        wiring.host.registerScreen(ItemKey::CDPlayer, loader.get());
    });
    frmMain &w = run.start();
    w.Load();
    EXPECT_EQ(created, 1);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(loader->lastScreen, Screen::CDPlayer);
    EXPECT_EQ(w.shownFrame(), "fraPlayer");

    QFrame *customer = w.frame("fraCDDBCustomer");
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->parentWidget(), w.frame("fraPlayer"));
    EXPECT_FALSE(customer->isVisibleTo(w.frame("fraPlayer")));
}

// Every name the program runs, in the assembled main window: each menu item and
// popup entry (it runs under its own name), each toolbar button (through the
// toolbar dispatch), each routine and key run by name in the sources (screens,
// keys, start-up and exit steps, the Properties screen), each screen of the
// navigation bar and each step of the load has its handler. Names whose handler
// is still being built are listed with the reason, and must have none, so that
// the list shrinks as they land.
TEST(HostInterface, everyNameRunAnywhereHasAHandlerInTheAssembledWindow)
{
    const QHash<QString, const char *> notYetBuilt = {};

    MainWindowRun run;
    frmMain &w = run.start();
    QMap<QString, QString> runs; // name: where it is run from

    // Menu items and popup entries, from the menu bar the window shows.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->menu())
                walk(action->menu()->actions());
            else if (!action->isSeparator() && action->objectName().startsWith(QLatin1String("mnu")) &&
                     action->objectName() != QLatin1String("mnuDrivesLetter"))
                runs.insert(action->objectName(), QStringLiteral("menu item"));
        }
    };
    walk(w.commands().menuBar()->actions());
    ASSERT_TRUE(runs.contains("mnuViewMagAssign") && runs.contains("mnuPopupEditNew"));

    // Toolbar buttons: each either runs a name or is one of the player's transport buttons.
    for (const QString &bar : {"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"}) {
        QWidget *toolbar = w.commands().toolbar(bar);
        ASSERT_NE(toolbar, nullptr) << bar.toStdString();
        for (QAction *button : toolbar->actions()) {
            if (button->isSeparator() || button->objectName().startsWith(QLatin1String("Separator")))
                continue;
            const ToolbarCommand *row = ToolbarDispatch::find(bar, button->objectName());
            EXPECT_NE(row, nullptr) << bar.toStdString() << " button " << button->objectName().toStdString()
                                    << " runs nothing";
            if (row)
                runs.insert(row->operation, bar + QStringLiteral(" button"));
        }
    }

    // Routines, keys and steps run by name in the sources: runOperation(Operation::X),
    // a registry's run(Control::mnuX), or a literal name.
    const QRegularExpression pattern(QStringLiteral(
        R"re((?:runOperation|\brun)\(\s*(?:QString\()?(?:(?:Operation|Control)::(\w+)|QStringLiteral\("(\w+)"\)))re"));
    for (const char *folder : {"app", "core", "mainwindow", "views", "editing", "player", "lookup", "assign"}) {
        QDirIterator it(QStringLiteral(ORVAK_SOURCE_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = pattern.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
                runs.insert(name, QFileInfo(file.fileName()).fileName());
            }
        }
    }
    // The runs this test must at least see, or its pattern has stopped matching:
    // a screen's, the F1 key's, an exit step's and the Properties screen's.
    for (const char *name : {"Sort_View", "mnuHelpF1", "Clear_RemoteActive", "Load_Remote_Player"})
        ASSERT_TRUE(runs.contains(QLatin1String(name))) << name;

    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        const QString &name = it.key();
        if (notYetBuilt.contains(name))
            EXPECT_FALSE(w.commands().hasOperation(name))
                << name.toStdString() << " now has a handler (" << notYetBuilt.value(name) << "): take it off the list";
        else
            EXPECT_TRUE(w.commands().hasOperation(name))
                << name.toStdString() << " (run from " << it.value().toStdString() << ") has no handler";
    }

    // Every screen of the navigation bar has its loader, and every step of the load its routine.
    for (const NavItem &item : NavigationItems::items())
        EXPECT_TRUE(w.hasScreen(item.id)) << item.key.toStdString() << " has no loader";
    for (HostStartup::Step step :
         {HostStartup::Step::CdTitle, HostStartup::Step::RemotePlayer, HostStartup::Step::ClientIdentification})
        EXPECT_TRUE(w.hasStartupStep(step)) << "start-up step " << int(step) << " has no routine";
}
