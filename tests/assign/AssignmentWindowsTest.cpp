// The Magazine Assignment and Custom Play List Assignment windows on a real main
// window: opening and closing them every way, what starts no drag, what a target
// refuses, and what a click still does while a window is open.
#include "tests/assign/AssignRun.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

#include <functional>

namespace {

// Returns the centre in the widget's own coordinates, since rect() starts at 0,0, which is the
// local form that QTest clicks and DragPilot::drag take.
QPoint centre(QWidget *widget)
{
    return widget->rect().center();
}

// Checks the Mag Assign button on each of the four toolbars and returns false at the first whose
// checked state differs from pressed, so true means all four agree.
bool magButtonsPressed(frmMain &w, bool pressed)
{
    for (const char *bar : {"tbrPlayer", "tbrView", "tbrCDDB", "tbrEdit"}) {
        if (w.commands().toolbarButton(bar, "Mag Assign")->isChecked() != pressed)
            return false;
    }
    return true;
}

} // namespace

// Every way in and out: the menu item, the toolbar buttons, Close, the close box,
// a change of navigation group; the item's mark and the buttons follow, and the
// main window's frame and toolbar stay as they were.
TEST(AssignmentWindows, everyWayOfClosingResetsTheMarkAndButtons)
{
    AssignRun run("2CD Title");
    frmMain &w = run.startShown();
    // Kept so the test can check, after the loop has left this group, that coming back to group 2
    // shows the same frame again.
    const QString frame = w.shownFrame();

    struct Way
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> close;
    };
    // Each close undoes its own open, so every way starts with no window. The last way closes by
    // switching to group 3, which is why group 3's first screen is shown once the loop ends.
    const Way ways[] = {
        {"menu item twice", [&] { run.trigger("mnuViewMagAssign"); }, [&] { run.trigger("mnuViewMagAssign"); }},
        {"toolbar button twice", [&] { w.commands().toolbarButton("tbrView", "Mag Assign")->trigger(); },
         [&] { w.commands().toolbarButton("tbrView", "Mag Assign")->trigger(); }},
        {"Close button", [&] { run.trigger("mnuViewMagAssign"); },
         [&] { QTest::mouseClick(run.mags()->cmdClose(), Qt::LeftButton); }},
        {"close box", [&] { run.trigger("mnuViewMagAssign"); }, [&] { run.mags()->close(); }},
        {"another group", [&] { run.trigger("mnuViewMagAssign"); }, [&] { w.GroupClick("3"); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Taken for each way, because a way may leave a different frame shown for the next one.
        const QString before = w.shownFrame();
        way.open();
        EXPECT_EQ(w.shownFrame(), before);
        ASSERT_NE(run.mags(), nullptr);
        EXPECT_TRUE(run.mags()->isVisible());
        EXPECT_TRUE(w.commands().isItemChecked("mnuViewMagAssign"));
        EXPECT_TRUE(magButtonsPressed(w, true));
        way.close();
        // Runs the posted deferred deletions, so a window whose deletion was only posted is
        // destroyed before run.mags() is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(run.mags(), nullptr);
        EXPECT_FALSE(w.commands().isItemChecked("mnuViewMagAssign"));
        EXPECT_TRUE(magButtonsPressed(w, false));
    }
    // The loop ended on the "another group" way, so group 3 is still shown here.
    EXPECT_EQ(w.shownFrame(), "fraOptions") << "the group's first screen";
    w.GroupClick("2");
    EXPECT_EQ(w.shownFrame(), frame);
}

// The magazine window opens at the right edge of the screen, the play-list window
// at the left edge, each halfway down, so neither covers the lists dragged from.
TEST(AssignmentWindows, eachWindowOpensAtItsScreenEdge_halfwayDown)
{
    AssignRun run("1CD Player");
    run.startShown();
    run.trigger("mnuViewMagAssign");
    run.trigger("mnuViewListAssign");
    ASSERT_TRUE(run.mags() && run.playListWindow());
    // The available geometry leaves out the areas the platform reserves, so the expected edges are
    // those of the usable desktop.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *name;
        QWidget *window;
        int left;
    };
    // QRect::right() is left plus width minus 1, hence the +1. For example, an area from 0 to 1919
    // and a frame 400 wide give a left of 1520, which puts the frame's right edge on pixel 1919.
    const Case cases[] = {
        {"magazines", run.mags(), area.right() + 1 - run.mags()->frameGeometry().width()},
        {"play list", run.playListWindow(), area.left()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = c.window->frameGeometry();
        EXPECT_EQ(frame.left(), c.left);
        // A difference of up to one pixel is allowed, because halving an odd height difference
        // cannot centre the frame exactly.
        EXPECT_LE(qAbs(frame.center().y() - area.center().y()), 1);
    }
}

TEST(AssignmentWindows, playListWindowOpensFromTheSongList_andClosesOnAGroupChange)
{
    AssignRun run("1CD Player");
    // Stored before startShown so the disc's play list is loaded when the player screen first
    // shows, and it comes back as the three slot texts checked below.
    run.storePlayList("3,1,");
    frmMain &w = run.startShown();
    ASSERT_EQ(w.shownFrame(), "fraPlayer");
    // The custom play list is switched on first, and its menu item is then expected to be disabled
    // while the assignment window is open.
    w.commands().toolbarButton("tbrPlayer", "Custom Play List")->trigger();
    ASSERT_TRUE(w.commands().isItemChecked("mnuViewPlayList"));

    w.commands().toolbarButton("tbrPlayer", "List Assign")->trigger();
    ASSERT_NE(run.playListWindow(), nullptr);
    EXPECT_TRUE(w.commands().toolbarButton("tbrPlayer", "List Assign")->isChecked());
    EXPECT_TRUE(w.commands().isItemChecked("mnuViewListAssign"));
    // The player offers the disc's stored tracks to drag.
    EXPECT_TRUE(w.commands().isItemChecked("mnuViewSongList"));
    EXPECT_FALSE(w.commands().menuItem("mnuViewPlayList")->isEnabled());
    EXPECT_EQ(run.playListWindow()->slotTexts(), (QStringList{"3", "1", "?"}));

    w.GroupClick("2");
    // Deferred deletions are flushed, as in the closing test, so a window closed by the group
    // change is destroyed before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run.playListWindow(), nullptr);
    EXPECT_FALSE(w.commands().isItemChecked("mnuViewListAssign"));
    EXPECT_FALSE(w.commands().toolbarButton("tbrPlayer", "List Assign")->isChecked());
}

// A press that does not meet its kind's conditions starts no drag.
TEST(AssignmentWindows, noDragStartsWithoutItsConditions)
{
    // One press that must not start a drag. beforeStart changes the data before the main window
    // loads it, open runs after it is shown, and from gives the widget pressed and the local point
    // of the press.
    struct Case
    {
        const char *name;
        const char *screen;
        std::function<void(AssignRun &)> beforeStart;
        std::function<void(AssignRun &)> open;
        std::function<std::pair<QWidget *, QPoint>(AssignRun &)> from;
    };
    // A no-op for cases that need no step at that stage.
    const auto none = [](AssignRun &) {};
    const auto viewRow = [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
        return {run.lvwView()->viewport(), run.viewPoint(0)};
    };
    const auto label = [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
        auto *lbl = run.window->findChild<QLabel *>("lblCDTitle");
        return {lbl, centre(lbl)};
    };
    const auto openMags = [](AssignRun &run) { run.trigger("mnuViewMagAssign"); };
    const Case cases[] = {
        {"View list, window closed", "2CD Title", none, none, viewRow},
        {"View list, Magazine screen", "2Magazine", [](AssignRun &run) { run.putInto("Abbey Road", "Mag A", 1); },
         openMags, viewRow},
        {"View list, Track Title screen", "2Track Title", none, openMags, viewRow},
        {"View list, no magazine to choose", "2CD Title",
         [](AssignRun &run) { run.catalogue.database()->execute("DELETE FROM \"Magazines\""); }, openMags, viewRow},
        {"Edit list of artists", "3Artist", none, openMags,
         [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
             QTreeWidget *list = run.list("lvwEdit");
             return {list->viewport(), AssignRun::rowPoint(list, 0)};
         }},
        {"player label, Unlinked", "1CD Player",
         [](AssignRun &run) { run.catalogue.database()->execute("UPDATE \"Discs\" SET \"CD ID\" = NULL"); }, openMags,
         label},
        {"player label, window closed", "1CD Player", none, none, label},
        {"player list, play-list window closed", "1CD Player", none, none,
         [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
             QTreeWidget *list = run.list("lvwPlayList");
             return {list->viewport(), AssignRun::rowPoint(list, 0)};
         }},
        {"play-list window's add row", "1CD Player", none, [](AssignRun &run) { run.trigger("mnuViewListAssign"); },
         [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
             QTreeWidget *list = run.playListWindow()->lvwList();
             return {list->viewport(), AssignRun::rowPoint(list, 0)};
         }},
        {"empty slot", "2CD Title", none, openMags,
         [](AssignRun &run) -> std::pair<QWidget *, QPoint> {
             // The kind is set before the press so that the final check shows the press on empty
             // slot 1 leaves it at None, not only that nothing ever set it.
             run.state.DragKind = Drag::ViewAssignCD;
             return {run.mags()->lvwMags()->viewport(), run.slotPoint(1)};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, because beforeStart may delete or change rows of the
        // catalogue.
        AssignRun run(c.screen);
        c.beforeStart(run);
        run.startShown();
        c.open(run);
        const auto [from, point] = c.from(run);
        // The press and the release are on the same widget and point, but drag still moves past
        // the start distance in between, so a source that could start a drag gets its chance.
        run.pilot.drag(from, point, from, point);
        EXPECT_FALSE(run.pilot.started.has_value());
        EXPECT_EQ(run.state.DragKind, Drag::None);
    }
}

// Drops on a target that does not take their kind, or on a control that is no
// target (which must not pass them on to its frame), change nothing.
TEST(AssignmentWindows, targetsRefuseOtherKinds_andControlsRefuseEveryDrop)
{
    // One run serves every case, so a drop that one case wrongly accepted would also show up in
    // the place checks of all later cases.
    AssignRun run("1CD Player");
    run.storePlayList("3,1,");
    run.startShown();
    run.putInto("Abbey Road", "Mag A", 2);
    run.trigger("mnuViewMagAssign");
    run.trigger("mnuViewListAssign");
    frmMags *mags = run.mags();
    frmPlayList *list = run.playListWindow();
    ASSERT_TRUE(mags && list);
    // The two windows are set apart so that each target point lies in one window only. DragPilot
    // searches only the top window that contains the pointer.
    mags->move(600, 0);
    list->move(0, 300);
    QTreeWidget *lvwPlayList = run.list("lvwPlayList");
    auto *lblCDTitle = run.window->findChild<QLabel *>("lblCDTitle");

    struct Case
    {
        const char *name;
        QWidget *from;
        QPoint fromPoint;
        QWidget *to;
        QPoint toPoint;
    };
    const Case cases[] = {
        {"track on a slot", lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, 0), mags->lvwMags()->viewport(),
         run.slotPoint(3)},
        {"track on the magazine frame", lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, 0), mags->fraMags(),
         AssignRun::bareFramePoint()},
        {"CD on the play list", lblCDTitle, centre(lblCDTitle), list->lvwList()->viewport(),
         AssignRun::rowPoint(list->lvwList(), 2)},
        {"CD on the play-list frame", lblCDTitle, centre(lblCDTitle), list->fraList(), AssignRun::bareFramePoint()},
        {"slot's CD on Up", mags->lvwMags()->viewport(), run.slotPoint(2), mags->cmdUp(), centre(mags->cmdUp())},
        {"slot's CD on the magazine box", mags->lvwMags()->viewport(), run.slotPoint(2), mags->cmbMags(),
         centre(mags->cmbMags())},
        {"slot's CD back on the slotTexts", mags->lvwMags()->viewport(), run.slotPoint(2), mags->lvwMags()->viewport(),
         run.slotPoint(6)},
        {"entry on Up", list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0), list->cmdUp(),
         centre(list->cmdUp())},
        {"entry on Down", list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0), list->cmdDown(),
         centre(list->cmdDown())},
        {"entry on Move Tracks", list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0), list->lblMove(),
         centre(list->lblMove())},
        {"entry on Clear", list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0), list->cmdClear(),
         centre(list->cmdClear())},
        {"entry back on the list", list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0),
         list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 1)},
        {"slot's CD on the main window", mags->lvwMags()->viewport(), run.slotPoint(2), lvwPlayList->viewport(),
         AssignRun::rowPoint(lvwPlayList, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run.pilot.drag(c.from, c.fromPoint, c.to, c.toPoint);
        // Every press does start a drag, so dropped being false means that the target refused it,
        // not that there was nothing to drop.
        EXPECT_TRUE(run.pilot.started.has_value());
        EXPECT_FALSE(run.pilot.dropped);
        // The stored state is the same as the setup left it: Abbey Road in slot 2 of Mag A, Test
        // Tones with no place, and the play list still "3,1,".
        EXPECT_EQ(run.place("Abbey Road"), "Mag A/2");
        EXPECT_EQ(run.place("Test Tones"), "");
        EXPECT_EQ(run.playListStored(), "3,1,");
    }
}

// While a drag may start, a click still selects and a double click still edits.
TEST(AssignmentWindows, clicksAndDoubleClicksStillSelectAndEditWhileTheWindowIsOpen)
{
    AssignRun run("2CD Title");
    frmMain &w = run.startShown();
    run.trigger("mnuViewMagAssign");
    // The row is looked up by title instead of being fixed, because the position of a disc in the
    // view list depends on its sort.
    const int row = run.viewRowOf("Kind of Blue");
    QTest::mouseClick(run.lvwView()->viewport(), Qt::LeftButton, {}, run.viewPoint(row));
    EXPECT_EQ(w.viewScreen()->selectedRow(), row);
    // A double click on the same row opens it on the Edit screen, which must still happen while
    // the magazine window is open.
    QTest::mouseDClick(run.lvwView()->viewport(), Qt::LeftButton, {}, run.viewPoint(row));
    EXPECT_EQ(w.shownFrame(), "fraEdit");
    EXPECT_EQ(run.window->findChild<QLineEdit *>("txtCDTitle")->text(), "Kind of Blue");

    QTreeWidget *lvwEdit = run.list("lvwEdit");
    const QList<QTreeWidgetItem *> found = lvwEdit->findItems("Blue Train", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // A click on another row of the edit list switches the shown disc, as the title box then
    // shows.
    QTest::mouseClick(lvwEdit->viewport(), Qt::LeftButton, {}, lvwEdit->visualItemRect(found.first()).center());
    EXPECT_EQ(run.window->findChild<QLineEdit *>("txtCDTitle")->text(), "Blue Train");
    // None of the clicks or double clicks above reached the drag distance, so no drag may have
    // started.
    EXPECT_FALSE(run.pilot.started.has_value());
    EXPECT_TRUE(run.mags() != nullptr) << "opening a row for editing keeps the window";
}
