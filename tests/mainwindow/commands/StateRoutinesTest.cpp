// The state routines show, hide, enable and disable exactly their group of menu
// items and toolbar buttons, and nothing else.
#include "CommandsTestSupport.h"

#include <QMenu>
#include <QPushButton>

#include <functional>
#include <set>

namespace {

using Names = std::set<QString>;

// Everything a state routine may touch, by name: menu items and menus by their
// names, toolbar buttons as "toolbar/key".
QHash<QString, QAction *> everything(MainCommands &commands)
{
    // Takes only menu-bar actions whose object name starts with "mnu", which includes the Break
    // separators and the menus' own actions, and keys toolbar actions as toolbar name, "/", button
    // object name. A repeated name overwrites the earlier entry in the hash.
    QHash<QString, QAction *> all;
    for (QAction *action : commands.menuBar()->findChildren<QAction *>()) {
        if (action->objectName().startsWith("mnu"))
            all.insert(action->objectName(), action);
    }
    for (const QString &name : QStringList{"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"}) {
        for (QAction *action : commands.toolbar(name)->actions())
            all.insert(name + "/" + action->objectName(), action);
    }
    return all;
}

// The property a routine sets, and separately the property changedBy reads; the two differ when an
// enabling routine is watched for visibility.
enum class Aspect
{
    Visible,
    Enabled
};

// Starts from every item and button on (or off) in the routine's aspect, and
// visible and enabled otherwise. (Qt reports a hidden action as disabled, so the
// enabled states are compared on visible items.)
Names changedBy(CommandsWindow &w, bool startOn, Aspect aspect, Aspect watched,
                const std::function<void(MainCommands &)> &routine)
{
    // setAll takes visibility first and enabled state second: the routine's aspect starts at
    // startOn, the other one at true.
    if (aspect == Aspect::Visible)
        w.setAll(startOn, true);
    else
        w.setAll(true, startOn);
    // Snapshots the watched property of every named action, runs the routine, then returns the
    // names whose property changed. For example, Show_File_New starting from everything hidden
    // returns mnuFileNew and mnuFileNewBreak.
    const auto all = everything(*w.commands);
    QHash<QString, bool> before;
    // Chooses isVisible or isEnabled by watched, not by aspect, so an enabling routine can be
    // checked for visibility changes.
    auto read = [watched](QAction *a) { return watched == Aspect::Visible ? a->isVisible() : a->isEnabled(); };
    for (auto it = all.begin(); it != all.end(); ++it)
        before.insert(it.key(), read(it.value()));
    routine(*w.commands);
    Names changed;
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (read(it.value()) != before.value(it.key()))
            changed.insert(it.key());
    }
    return changed;
}

// One routine with its expected effect, checked from both starting states.
struct RoutineCase
{
    const char *name;
    std::function<void(MainCommands &)> routine;
    // This screen is set before the routine runs because some routines act by screen:
    // Show_CDDB_Menus shows only mnuFileLink and its break on "Offline Link", but all of
    // AllCddbItems on "CDDB Link".
    QString currentScreen;
    Aspect aspect;
    Names turnedOn;  // from everything off
    Names turnedOff; // from everything on
};

void PrintTo(const RoutineCase &c, std::ostream *os)
{
    *os << c.name;
}

// Parameterized over RoutineCases; each case's name becomes the test name.
class StateRoutine : public ::testing::TestWithParam<RoutineCase>
{};

// Each set is shared by a Show case and its Hide case, so a pair must show and hide the same
// names.
const Names PrintItems{"mnuFileExport",     "mnuFileExportBreak", "mnuFilePreview",
                       "mnuFilePrintSetup", "mnuFilePrint",       "mnuFilePrintBreak"};
const Names PlayerViewItems{"mnuViewElapsed",  "mnuViewRemaining",        "mnuViewSongListBreak", "mnuViewSongList",
                            "mnuViewPlayList", "mnuViewAssignmentsBreak", "mnuViewListAssign"};
const Names AllCddbItems{"mnuFileLink",    "mnuFileLinkBreak", "mnuFileSubmit",   "mnuFileBrowser",
                         "mnuFileWebSite", "mnuFileReg",       "tbrCDDB/Browser", "tbrCDDB/Registration"};

// A routine that only turns things on lists nothing in turnedOff, since starting from everything
// on it changes nothing. Mixed routines split their effect: Enable_Item_Buttons enables the Modify
// and Delete items and buttons and disables New, so from everything off only those four change,
// and from everything on only the New pair does.
const RoutineCase RoutineCases[] = {
    {"Show_File_New", &MainCommands::Show_File_New, "Artist", Aspect::Visible, {"mnuFileNew", "mnuFileNewBreak"}, {}},
    {"Hide_File_New", &MainCommands::Hide_File_New, "Artist", Aspect::Visible, {}, {"mnuFileNew", "mnuFileNewBreak"}},
    {"Show_Back",
     &MainCommands::Show_Back,
     "CD Title",
     Aspect::Visible,
     {"mnuFileBack", "mnuFileBackBreak", "tbrEdit/Back"},
     {}},
    {"Hide_Back",
     &MainCommands::Hide_Back,
     "CD Title",
     Aspect::Visible,
     {},
     {"mnuFileBack", "mnuFileBackBreak", "tbrEdit/Back"}},
    {"Show_CDDB_Menus_on_Offline_Link",
     &MainCommands::Show_CDDB_Menus,
     "Offline Link",
     Aspect::Visible,
     {"mnuFileLink", "mnuFileLinkBreak"},
     {}},
    {"Show_CDDB_Menus_on_CDDB_Link", &MainCommands::Show_CDDB_Menus, "CDDB Link", Aspect::Visible, AllCddbItems, {}},
    {"Hide_CDDB_Menus", &MainCommands::Hide_CDDB_Menus, "CDDB Link", Aspect::Visible, {}, AllCddbItems},
    {"Enable_CDDB_Link",
     &MainCommands::Enable_CDDB_Link,
     "CDDB Link",
     Aspect::Enabled,
     {"mnuFileLink", "mnuFileSubmit", "tbrCDDB/CDDB Link"},
     {}},
    {"Disable_CDDB_Link",
     &MainCommands::Disable_CDDB_Link,
     "CDDB Link",
     Aspect::Enabled,
     {},
     {"mnuFileLink", "mnuFileSubmit", "tbrCDDB/CDDB Link"}},
    {"Show_Modify_Delete",
     &MainCommands::Show_Modify_Delete,
     "Artist",
     Aspect::Visible,
     {"mnuEditModify", "mnuEditDelete", "mnuEditFindBreak"},
     {}},
    {"Hide_Modify_Delete",
     &MainCommands::Hide_Modify_Delete,
     "Artist",
     Aspect::Visible,
     {},
     {"mnuEditModify", "mnuEditDelete", "mnuEditFindBreak"}},
    {"Hide_Selected_Item",
     &MainCommands::Hide_Selected_Item,
     "Artist",
     Aspect::Visible,
     {},
     {"mnuEditSelected", "mnuEditSelectedBreak"}},
    {"Show_Print_Menus", &MainCommands::Show_Print_Menus, "Reports", Aspect::Visible, PrintItems, {}},
    {"Hide_Print_Menus", &MainCommands::Hide_Print_Menus, "Reports", Aspect::Visible, {}, PrintItems},
    {"Show_Player_View_Menus",
     &MainCommands::Show_Player_View_Menus,
     "CD Player",
     Aspect::Visible,
     PlayerViewItems,
     {}},
    {"Hide_Player_View_Menus",
     &MainCommands::Hide_Player_View_Menus,
     "CD Player",
     Aspect::Visible,
     {},
     PlayerViewItems},
    {"Enable_Item_Buttons",
     &MainCommands::Enable_Item_Buttons,
     "Artist",
     Aspect::Enabled,
     {"mnuEditModify", "mnuEditDelete", "tbrEdit/Modify", "tbrEdit/Delete"},
     {"mnuFileNew", "tbrEdit/New"}},
    {"Enable_New_Only",
     &MainCommands::Enable_New_Only,
     "Artist",
     Aspect::Enabled,
     {"mnuFileNew", "tbrEdit/New"},
     {"mnuEditModify", "mnuEditDelete", "tbrEdit/Modify", "tbrEdit/Delete"}},
    {"Enable_Commit_Buttons",
     &MainCommands::Enable_Commit_Buttons,
     "Artist",
     Aspect::Enabled,
     {},
     {"mnuFileNew", "tbrEdit/New"}},
};

} // namespace

TEST_P(StateRoutine, ChangesExactlyItsOwnItemsAndButtons)
{
    const RoutineCase &c = GetParam();
    CommandsWindow w;
    // The window is reused for every changedBy call; each call resets all actions through setAll
    // before running the routine.
    w.state.CurrentScreen = ScreenNames::screenNamed(c.currentScreen);
    EXPECT_EQ(changedBy(w, false, c.aspect, c.aspect, c.routine), c.turnedOn) << "from everything off";
    EXPECT_EQ(changedBy(w, true, c.aspect, c.aspect, c.routine), c.turnedOff) << "from everything on";
    if (c.aspect == Aspect::Enabled) {
        // Enabling never shows or hides anything.
        EXPECT_TRUE(changedBy(w, false, c.aspect, Aspect::Visible, c.routine).empty());
        EXPECT_TRUE(changedBy(w, true, c.aspect, Aspect::Visible, c.routine).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, StateRoutine, ::testing::ValuesIn(RoutineCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StateRoutines, HidingEveryScreenLeavesOnlyFileExitAndTheHelpMenu)
{
    // allOn turns everything on first, so anything still visible afterwards was left on by
    // hideScreenMenus itself.
    CommandsWindow w;
    w.allOn();
    // mnuPopup is hidden before the call so that the list of visible bar menus holds only what
    // hideScreenMenus leaves.
    w.commands->menu("mnuPopup")->menuAction()->setVisible(false);
    w.commands->hideScreenMenus();

    QStringList menus;
    // Reads the bar's menus in bar order, so the expected list also checks their order; only
    // mnuFile and mnuHelp may remain, and mnuFile may show only mnuFileExit.
    for (QAction *menuAction : w.commands->menuBar()->actions()) {
        if (menuAction->isVisible())
            menus << menuAction->objectName();
    }
    EXPECT_EQ(menus, QStringList({"mnuFile", "mnuHelp"}));
    QStringList fileItems;
    for (QAction *item : w.commands->menu("mnuFile")->actions()) {
        if (item->isVisible())
            fileItems << item->objectName();
    }
    EXPECT_EQ(fileItems, QStringList({"mnuFileExit"}));
    // The buttons that belong to those items go with them.
    EXPECT_FALSE(w.commands->button("tbrEdit", "Back")->isVisible());
    EXPECT_FALSE(w.commands->button("tbrCDDB", "Browser")->isVisible());
    EXPECT_FALSE(w.commands->button("tbrCDDB", "Registration")->isVisible());
}

TEST(StateRoutines, ThePopupMenuIsNeverShownInTheBar)
{
    CommandsWindow w;
    // The bar entry of mnuPopup is hidden in a fresh window, while its submenu mnuPopupEdit still
    // exists with "&What's This?" as its last entry.
    EXPECT_FALSE(w.commands->menu("mnuPopup")->menuAction()->isVisible());
    // Its submenus still pop up on their own.
    QMenu *popupEdit = w.commands->menu("mnuPopupEdit");
    ASSERT_NE(popupEdit, nullptr);
    QStringList entries;
    for (QAction *item : popupEdit->actions())
        entries << item->text();
    EXPECT_EQ(entries.last(), "&What's This?");
}

// One edit-button routine, whether Track is hidden beforehand, and the enabled state expected
// afterwards for OK, Next and Track.
struct EditButtonsCase
{
    const char *name;
    std::function<void(MainCommands &)> routine;
    bool trackHidden;
    bool ok, next, track; // enabled afterwards, everything having been disabled before
};

void PrintTo(const EditButtonsCase &c, std::ostream *os)
{
    *os << c.name;
}

class EditButtons : public ::testing::TestWithParam<EditButtonsCase>
{};

TEST_P(EditButtons, SetOkNextAndTrack)
{
    const EditButtonsCase &c = GetParam();
    CommandsWindow w;
    QPushButton ok("OK"), next("Next"), track("Track");
    w.commands->setEditButtons(&ok, &next, &track);
    // Everything is disabled first, so whatever is enabled afterwards was enabled by the routine.
    for (QPushButton *b : {&ok, &next, &track})
        b->setEnabled(false);
    // Hiding a widget leaves its enabled state alone, so a disabled hidden Track shows that the
    // routine itself skipped it, as the second case expects.
    track.setHidden(c.trackHidden);
    c.routine(*w.commands);
    EXPECT_EQ(ok.isEnabled(), c.ok);
    EXPECT_EQ(next.isEnabled(), c.next);
    EXPECT_EQ(track.isEnabled(), c.track);
}

// Enable_Commit_Buttons enables OK and Next in both cases, and Track only while it is shown.
INSTANTIATE_TEST_SUITE_P(
    States, EditButtons,
    ::testing::Values(
        EditButtonsCase{"Commit_with_Track_shown", &MainCommands::Enable_Commit_Buttons, false, true, true, true},
        EditButtonsCase{"Commit_with_Track_hidden", &MainCommands::Enable_Commit_Buttons, true, true, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EditButtons, ItemAndNewOnlyStatesDisableOkOnly)
{
    // A fresh window and fresh buttons for each routine, called through a member-function pointer;
    // the buttons start enabled, so the check is that each routine disables OK while Next and
    // Track stay enabled.
    for (auto routine : {&MainCommands::Enable_Item_Buttons, &MainCommands::Enable_New_Only}) {
        CommandsWindow w;
        QPushButton ok("OK"), next("Next"), track("Track");
        w.commands->setEditButtons(&ok, &next, &track);
        (w.commands->*routine)();
        EXPECT_FALSE(ok.isEnabled());
        EXPECT_TRUE(next.isEnabled());
        EXPECT_TRUE(track.isEnabled());
    }
}
