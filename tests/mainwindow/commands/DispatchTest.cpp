// Toolbar buttons run the same operation as their menu item; Refresh reloads the
// shown screen.
#include "CommandsTestSupport.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include <set>

namespace {

// One expected toolbar button: the Key property that names it on its toolbars, the toolbars that
// carry it, and the operation its click must announce first.
struct KeyRow
{
    QString key;
    QStringList toolbars;
    QString operation;
};

// The five toolbar names, in the order CommandsWindow stacks them; Exit and Help sit on each of
// them.
const QStringList All{"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"};

// What each button runs, written out from the design rather than read back from
// the program's own table.
const QList<KeyRow> Rows{
    {"Back", {"tbrEdit"}, "mnuFileBack"},
    {"New", {"tbrEdit"}, "mnuFileNew"},
    {"Modify", {"tbrEdit"}, "mnuEditModify"},
    {"Delete", {"tbrEdit"}, "mnuEditDelete"},
    {"Mag Assign", {"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView"}, "mnuViewMagAssign"},
    {"Find", {"tbrEdit", "tbrView"}, "mnuEditFind"},
    {"Refresh", {"tbrEdit", "tbrCDDB", "tbrView"}, "mnuEditRefresh"},
    {"Exit", All, "mnuFileExit"},
    {"Help", All, "mnuHelpF1"},
    {"CDDB Link", {"tbrCDDB"}, "mnuFileLink"},
    {"Browser", {"tbrCDDB"}, "mnuFileBrowser"},
    {"Registration", {"tbrCDDB"}, "mnuFileReg"},
    {"Selected Item", {"tbrView"}, "Edit_Selected_Item"},
    {"Print", {"tbrView"}, "Run_Report_Action"},
    {"Preview", {"tbrView"}, "mnuFilePreview"},
    {"Mute", {"tbrPlayer"}, "mnuPlayerMute"},
    {"List Assign", {"tbrPlayer"}, "mnuViewListAssign"},
    {"Song List", {"tbrPlayer"}, "mnuViewSongList"},
    {"Custom Play List", {"tbrPlayer"}, "mnuViewPlayList"},
    {"Track Time Elapsed", {"tbrPlayer"}, "mnuViewElapsed"},
    {"Track Time Remaining", {"tbrPlayer"}, "mnuViewRemaining"},
    {"Regular", {"tbrPlayer"}, "mnuPlayerRegular"},
    {"Repeat Disc", {"tbrPlayer"}, "mnuPlayerRepeatDisc"},
    {"Repeat Track", {"tbrPlayer"}, "mnuPlayerRepeatSong"},
    {"Intro", {"tbrPlayer"}, "mnuPlayerIntro"},
    {"Random", {"tbrPlayer"}, "mnuPlayerRandom"},
};

} // namespace

// Clicks each button on each of its toolbars and compares only the first announced operation,
// since some operations announce further ones after it.
TEST(ToolbarDispatch, EveryButtonRunsTheSameOperationAsItsMenuItem)
{
    CommandsWindow w;
    w.showActive();
    // On a View screen, Refresh announces mnuEditRefresh and then the View reload operations, so
    // ran can hold more than one entry.
    w.state.CurrentScreen = Screen::CDTitle;
    w.state.CurrentMode = ScreenMode::View;
    for (const KeyRow &row : Rows) {
        for (const QString &toolbar : row.toolbars) {
            SCOPED_TRACE((toolbar + " / " + row.key).toStdString());
            w.ran.clear();
            w.clickButton(toolbar, row.key);
            // Stops the case here, so that first() is never called on an empty list.
            ASSERT_FALSE(w.ran.isEmpty());
            EXPECT_EQ(w.ran.first(), row.operation);

            // The menu item of the same name runs the same operation.
            if (QAction *item = w.commands->menuItem(row.operation)) {
                // The whole recorded sequence is kept, so the menu item must repeat any follow-on
                // operations too, not just the first.
                QStringList byButton = w.ran;
                w.ran.clear();
                item->trigger();
                EXPECT_EQ(w.ran, byButton);
            }
        }
    }
}

// Compares sets of Key properties with separators left out, so order does not matter, but a
// missing or extra button fails.
TEST(ToolbarDispatch, EachToolbarCarriesExactlyItsButtons)
{
    CommandsWindow w;
    for (const QString &toolbar : All) {
        std::set<QString> expected;
        for (const KeyRow &row : Rows) {
            if (row.toolbars.contains(toolbar))
                expected.insert(row.key);
        }
        std::set<QString> actual;
        for (QAction *action : w.commands->toolbar(toolbar)->actions()) {
            if (!action->isSeparator())
                actual.insert(action->property("Key").toString());
        }
        EXPECT_EQ(actual, expected) << toolbar.toStdString();
    }
}

TEST(ToolbarDispatch, EveryButtonHasItsPicture)
{
    CommandsWindow w;
    for (const QString &toolbar : All) {
        for (QAction *action : w.commands->toolbar(toolbar)->actions()) {
            if (action->isSeparator())
                continue;
            // The message names the Picture property, so a failure shows which picture name gave
            // no icon.
            EXPECT_FALSE(action->icon().isNull())
                << toolbar.toStdString() << " / " << action->objectName().toStdString() << " picture "
                << action->property("Picture").toString().toStdString();
        }
    }
    // A loader swaps the link button's picture and can put it back.
    w.commands->setButtonPicture("tbrCDDB", "CDDB Link", "CD Drive");
    EXPECT_EQ(w.commands->button("tbrCDDB", "CDDB Link")->property("Picture").toString(), "CD Drive");
    EXPECT_FALSE(w.commands->button("tbrCDDB", "CDDB Link")->icon().isNull());
}

// The handler samples ReportAction while it runs; the stale "Finished" set first shows that the
// Print button sets "Toolbar" before the report operation runs.
TEST(ToolbarDispatch, PrintButtonPrintsAtOnceWithoutTheDialog)
{
    CommandsWindow w;
    QString actionSeen;
    w.commands->registry().setHandler("Run_Report_Action", [&] { actionSeen = w.state.ReportAction; });
    w.state.ReportAction = "Finished";
    w.commands->tbrView_ButtonClick("Print");
    EXPECT_EQ(actionSeen, "Toolbar");
}

// Each key exists on some toolbar but not on the one clicked, and "help" differs from "Help" only
// in case; none of them may dispatch.
TEST(ToolbarDispatch, KeyWithoutARowDoesNothing)
{
    CommandsWindow w;
    w.state.CurrentScreen = Screen::CDTitle;
    w.state.CurrentMode = ScreenMode::View;
    // Refresh clears WhereClause, so this marker shows whether the misplaced Refresh key ran
    // anyway.
    w.state.WhereClause = "kept";
    w.commands->tbrOptions_ButtonClick("Refresh");
    w.commands->tbrPlayer_ButtonClick("Find");
    w.commands->tbrView_ButtonClick("New");
    w.commands->tbrEdit_ButtonClick("help"); // keys compare exactly
    EXPECT_TRUE(w.ran.isEmpty());
    EXPECT_EQ(w.state.WhereClause, "kept");
}

// The test listener records the announcement, and the registry handler runs only after it.
TEST(ToolbarDispatch, RegisteredHandlerRunsAfterTheAnnouncement)
{
    CommandsWindow w;
    QStringList order;
    QObject::connect(w.commands, &MainCommands::operationRequested,
                     [&](const QString &op) { order << "announced " + op; });
    w.commands->registry().setHandler("mnuFileExit", [&] { order << "ran mnuFileExit"; });
    w.commands->tbrOptions_ButtonClick("Exit");
    EXPECT_EQ(order, QStringList({"announced mnuFileExit", "ran mnuFileExit"}));
}

// ---- Refresh ----

struct RefreshCase
{
    const char *name;
    // Screen and mode are display names, turned into enum values through ScreenNames.
    QString screen;
    QString mode;
    // Operations expected in ran after a direct mnuEditRefresh_Click; the call itself does not add
    // mnuEditRefresh, while F5 and the button do.
    QStringList operations;
};

// Prints only the case name in gtest failure output.
void PrintTo(const RefreshCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refresh : public ::testing::TestWithParam<RefreshCase>
{};

TEST_P(Refresh, ClearsTheFilterAndReloadsTheShownScreen)
{
    const RefreshCase &c = GetParam();
    CommandsWindow w;
    w.state.CurrentScreen = ScreenNames::screenNamed(c.screen);
    w.state.CurrentMode = ScreenNames::modeNamed(c.mode);
    w.state.WhereClause = " WHERE [Artist] LIKE 'B*'";
    w.commands->mnuEditRefresh_Click();
    EXPECT_EQ(w.state.WhereClause, "");
    EXPECT_EQ(w.ran, c.operations);
}

// The name field becomes the test name, so it must be a valid identifier, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, Refresh,
    ::testing::Values(RefreshCase{"CDDB_Link_reads_the_disc_again", "CDDB Link", "CD Player", {"Get_CDInfo"}},
                      RefreshCase{"Edit_screen_reloads_the_edit_list", "Artist", "Edit", {"Load_Edit"}},
                      RefreshCase{"View_screen_sorts_from_the_first_column",
                                  "Music Style",
                                  "View",
                                  {"Reset_View_Sort", "Sort_View"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Load_Edit samples the list's sorting flag while it runs; afterwards the header must show column
// 0, ascending, not the descending order set beforehand.
TEST(RefreshCommand, EditRefreshSwitchesOffTheEditListsOwnSorting)
{
    CommandsWindow w;
    auto *list = w.addFocused<QTreeWidget>("lvwEdit");
    w.commands->setEditList(list);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::DescendingOrder);
    w.state.CurrentScreen = Screen::Artist;
    w.state.CurrentMode = ScreenMode::Edit;
    // Starts as true, so the test fails unless the handler runs and sees sorting switched off.
    bool sortedWhileLoading = true;
    w.commands->registry().setHandler("Load_Edit", [&] { sortedWhileLoading = list->isSortingEnabled(); });
    w.commands->mnuEditRefresh_Click();
    EXPECT_FALSE(sortedWhileLoading);
    EXPECT_EQ(list->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

// F5 reaches Refresh only through a shown Edit menu with an enabled Refresh item; the toolbar
// button does not depend on either.
TEST(RefreshCommand, F5RunsRefreshOnlyWhileTheEditMenuShowsIt)
{
    CommandsWindow w;
    w.showActive();
    w.addFocused<QTreeWidget>("lvwView");
    w.state.CurrentScreen = Screen::CDTitle;
    w.state.CurrentMode = ScreenMode::View;

    // View screen: the Edit menu with Refresh shown.
    w.commands->hideScreenMenus();
    w.commands->menuItem("mnuEdit")->setVisible(true);
    // The key goes to the focused lvwView tree, so it is the window's shortcut handling that must
    // route F5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(w.ran, QStringList({"mnuEditRefresh", "Reset_View_Sort", "Sort_View"}));

    // Properties, CD Player, Offline Link, Reports: the Edit menu is hidden.
    w.ran.clear();
    w.commands->hideScreenMenus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(w.ran.isEmpty());

    // No disc read: the menu item is disabled, F5 with it; the View toolbar's
    // Refresh button still works.
    w.commands->menuItem("mnuEdit")->setVisible(true);
    // Disabling the item is enough to stop F5 even though the Edit menu is shown.
    w.commands->menuItem("mnuEditRefresh")->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(w.ran.isEmpty());
    // The View toolbar's Refresh button still announces mnuEditRefresh and the reload, despite the
    // disabled item.
    w.clickButton("tbrView", "Refresh");
    EXPECT_EQ(w.ran, QStringList({"mnuEditRefresh", "Reset_View_Sort", "Sort_View"}));
}
