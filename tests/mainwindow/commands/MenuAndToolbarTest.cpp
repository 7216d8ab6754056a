// The menu bar's marks and shortcuts, the toolbars' button groups and the Drives
// menu.
#include "CommandsTestSupport.h"

#include <QMenu>
#include <QSignalSpy>

namespace {

// Returns the keys, in the order given, whose button on the tbrPlayer toolbar is checked; each key
// must name a button there. For a group that stays exclusive the result has exactly one entry, so
// comparing with a one-element list checks both which button is down and that no other one is.
QStringList pressed(MainCommands &commands, const QStringList &keys)
{
    QStringList down;
    for (const QString &key : keys) {
        if (commands.button("tbrPlayer", key)->isChecked())
            down << key;
    }
    return down;
}

// The three exclusive groups on the player toolbar; the tests expect exactly one pressed button in
// each, and a change in one group to leave the others alone.
const QStringList ListGroup{"Song List", "Custom Play List"};
const QStringList TimeGroup{"Track Time Elapsed", "Track Time Remaining"};
const QStringList ModeGroup{"Regular", "Repeat Disc", "Repeat Track", "Intro", "Random"};

} // namespace

// Both sides are checked on a fresh window that is not yet shown: the pressed button of each
// group, and the menu marks, with the opposite items and mnuViewMagAssign left unmarked.
TEST(ToolbarGroups, StartWithTheButtonsOfTheMarkedMenuItemsPressed)
{
    CommandsWindow w;
    EXPECT_EQ(pressed(*w.commands, ListGroup), QStringList{"Song List"});
    EXPECT_EQ(pressed(*w.commands, TimeGroup), QStringList{"Track Time Elapsed"});
    EXPECT_EQ(pressed(*w.commands, ModeGroup), QStringList{"Regular"});
    for (const char *item : {"mnuViewElapsed", "mnuViewSongList", "mnuPlayerRegular"})
        EXPECT_TRUE(w.commands->isItemChecked(item)) << item;
    for (const char *item : {"mnuViewRemaining", "mnuViewPlayList", "mnuPlayerIntro", "mnuViewMagAssign"})
        EXPECT_FALSE(w.commands->isItemChecked(item)) << item;
}

TEST(ToolbarGroups, PressingAButtonRaisesTheOthersOfItsGroupOnly)
{
    CommandsWindow w;
    // Clicks go through clickButton on a shown, active window, unlike the setChecked call below,
    // which changes the state without a click; both ways must keep the group exclusive.
    w.showActive();
    w.clickButton("tbrPlayer", "Intro");
    EXPECT_EQ(pressed(*w.commands, ModeGroup), QStringList{"Intro"});
    w.commands->button("tbrPlayer", "Random")->setChecked(true); // as the player presses it
    EXPECT_EQ(pressed(*w.commands, ModeGroup), QStringList{"Random"});
    // A click on the pressed button keeps it pressed.
    w.clickButton("tbrPlayer", "Random");
    EXPECT_EQ(pressed(*w.commands, ModeGroup), QStringList{"Random"});

    // Pressing in the time group moves only that group: the list group keeps Song List and the
    // mode group keeps Random.
    w.clickButton("tbrPlayer", "Track Time Remaining");
    EXPECT_EQ(pressed(*w.commands, TimeGroup), QStringList{"Track Time Remaining"});
    EXPECT_EQ(pressed(*w.commands, ListGroup), QStringList{"Song List"});
    EXPECT_EQ(pressed(*w.commands, ModeGroup), QStringList{"Random"});
}

TEST(ToolbarGroups, AssignmentButtonsStayPressedOnTheirOwn)
{
    // The assignment buttons are checkable but belong to no exclusive group, so pressing List
    // Assign and then Intro leaves Mag Assign down.
    CommandsWindow w;
    // The Magazine Assignment window opens: its button goes down on all four bars.
    for (QAction *button : w.commands->buttons("Mag Assign"))
        button->setChecked(true);
    // buttons() finds one Mag Assign button on each of four toolbars.
    EXPECT_EQ(w.commands->buttons("Mag Assign").size(), 4);
    w.commands->button("tbrPlayer", "List Assign")->setChecked(true);
    w.commands->button("tbrPlayer", "Intro")->setChecked(true);
    EXPECT_TRUE(w.commands->button("tbrPlayer", "Mag Assign")->isChecked());
    EXPECT_TRUE(w.commands->button("tbrPlayer", "List Assign")->isChecked());
    // Buttons outside the groups are plain push buttons.
    for (const char *key : {"Mute", "Exit", "Help"})
        EXPECT_FALSE(w.commands->button("tbrPlayer", key)->isCheckable()) << key;
}

TEST(MenuMarks, AClickLeavesTheMarkToTheItemsOperation)
{
    // Triggering a checkable item must not flip its mark before the handler runs, because the
    // handler decides from that mark.
    CommandsWindow w;
    w.showActive();
    // Song List is marked: its operation does nothing when it is already marked,
    // which it can only tell while the click has left the mark alone.
    bool markedWhenRun = false;
    // Replaces the item's handler with one that records the mark as the handler sees it; the mark
    // must be set then and still be set afterwards.
    w.commands->registry().setHandler("mnuViewSongList",
                                      [&] { markedWhenRun = w.commands->isItemChecked("mnuViewSongList"); });
    w.commands->menuItem("mnuViewSongList")->trigger();
    EXPECT_TRUE(markedWhenRun);
    EXPECT_TRUE(w.commands->isItemChecked("mnuViewSongList"));

    // Triggering the unmarked Play List item does not mark it either: the trigger alone leaves the
    // mark off.
    w.commands->menuItem("mnuViewPlayList")->trigger();
    EXPECT_FALSE(w.commands->isItemChecked("mnuViewPlayList"));

    // setItemChecked sets each mark on its own: marking Play List does not unmark Song List, so
    // that takes a separate call.
    w.commands->setItemChecked("mnuViewPlayList", true);
    w.commands->setItemChecked("mnuViewSongList", false);
    EXPECT_TRUE(w.commands->isItemChecked("mnuViewPlayList"));
    EXPECT_FALSE(w.commands->isItemChecked("mnuViewSongList"));
}

TEST(DrivesMenu, OneItemPerDriveAndClicksByPosition)
{
    // The Drives menu starts with a single "<Empty>" placeholder before any captions are set.
    CommandsWindow w;
    ASSERT_EQ(w.commands->menus().driveItems().size(), 1);
    EXPECT_EQ(w.commands->menus().driveItems().first()->text(), "<Empty>");

    // The spy records each driveItemClicked emission with its arguments; the first argument is the
    // clicked item's position.
    QSignalSpy clicks(w.commands, &MainCommands::driveItemClicked);
    w.commands->menus().setDriveCaptions({"/dev/sr0", "/dev/sr1"});
    // Flushes pending deferred deletions so the replaced items are gone before the lists are
    // compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QAction *> drives = w.commands->menus().driveItems();
    ASSERT_EQ(drives.size(), 2);
    // The menu holds exactly the drive items in the same order, so a position in driveItems is a
    // position in the menu.
    EXPECT_EQ(w.commands->menu("mnuDrives")->actions(), drives);
    // setDriveChecked(1) marks the second drive; triggering it then emits the signal with 1 and
    // leaves the mark on that item only.
    w.commands->menus().setDriveChecked(1);
    drives.at(1)->trigger();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().first().toInt(), 1);
    EXPECT_TRUE(drives.at(1)->isChecked());
    EXPECT_FALSE(drives.at(0)->isChecked());
}

// ---- shortcuts ----

struct ShortcutCase
{
    const char *item;
    QKeySequence keys;
};

// Lets googletest print a case by its item name in failure messages.
void PrintTo(const ShortcutCase &c, std::ostream *os)
{
    *os << c.item;
}

class MenuShortcut : public ::testing::TestWithParam<ShortcutCase>
{
protected:
    // Sends the first key combination of the case's sequence, key and modifiers, as one click to
    // the focused widget; a sequence of several chords would send only its first.
    void press()
    {
        const QKeyCombination combo = GetParam().keys[0];
        QTest::keyClick(QApplication::focusWidget(), combo.key(), combo.keyboardModifiers());
    }
};

TEST_P(MenuShortcut, WorksOnlyWhileItsItemAndMenuAreVisibleAndEnabled)
{
    const ShortcutCase &c = GetParam();
    CommandsWindow w;
    w.showActive();
    // fraView is added with strong focus and given focus so the key clicks land inside the window,
    // where its shortcuts apply.
    w.addFocused<QWidget>("fraView")->setFocusPolicy(Qt::StrongFocus);
    w.area->findChild<QWidget *>("fraView")->setFocus();
    QAction *item = w.commands->menuItem(c.item);
    // The item's parent must be a QMenu, or the cast gives null; its menuAction is the menu's
    // entry in the bar, so hiding it hides the whole menu.
    QAction *menu = qobject_cast<QMenu *>(item->parent())->menuAction();
    w.state.CurrentMode = ScreenMode::View;

    // Each press is judged through w.ran, the items that ran; it is cleared after the first press
    // so later presses start from empty.
    press();
    ASSERT_FALSE(w.ran.isEmpty()) << "shown and enabled";
    EXPECT_EQ(w.ran.first(), c.item);

    w.ran.clear();
    item->setVisible(false);
    press();
    EXPECT_TRUE(w.ran.isEmpty()) << "item hidden";

    item->setVisible(true);
    menu->setVisible(false);
    press();
    EXPECT_TRUE(w.ran.isEmpty()) << "menu hidden";

    menu->setVisible(true);
    item->setEnabled(false);
    press();
    EXPECT_TRUE(w.ran.isEmpty()) << "item disabled";

    item->setEnabled(true);
    press();
    EXPECT_FALSE(w.ran.isEmpty()) << "shown again";
    // The menu shows the shortcut while it works.
    EXPECT_EQ(item->shortcut(), c.keys);
}

// One test per item; the name generator uses the item name, which googletest accepts only as
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Items, MenuShortcut,
                         ::testing::Values(ShortcutCase{"mnuFileNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
                                           ShortcutCase{"mnuFileExport", QKeySequence(Qt::CTRL | Qt::Key_E)},
                                           ShortcutCase{"mnuFilePrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
                                           ShortcutCase{"mnuEditModify", QKeySequence(Qt::CTRL | Qt::Key_M)},
                                           ShortcutCase{"mnuEditDelete", QKeySequence(Qt::CTRL | Qt::Key_D)},
                                           ShortcutCase{"mnuEditFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
                                           ShortcutCase{"mnuEditRefresh", QKeySequence(Qt::Key_F5)}),
                         [](const auto &info) { return std::string(info.param.item); });
