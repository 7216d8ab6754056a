// The six drags between the main window and the assignment windows, driven by the
// user's mouse through a real main window: a press on the source, a move past the
// drag distance, a move onto the target and a release there.
#include "tests/assign/AssignRun.h"

#include <QFrame>
#include <QPushButton>

#include <functional>

namespace {

using Spot = std::pair<QWidget *, QPoint>;

// Spots are given on the viewport, since an item view's mouse events arrive there.
Spot viewRow(AssignRun &run, const char *title)
{
    const int row = run.viewRowOf(QString::fromLatin1(title));
    // A missing title fails the case but still returns a spot, so the drag that follows fails on
    // its own checks.
    EXPECT_GE(row, 0) << title;
    return {run.lvwView()->viewport(), run.viewPoint(row)};
}

Spot slot(AssignRun &run, int number)
{
    return {run.mags()->lvwMags()->viewport(), run.slotPoint(number)};
}

Spot editRow(AssignRun &run, const char *title)
{
    QTreeWidget *list = run.list("lvwEdit");
    // The title must appear exactly once; value(0) yields a null item instead of reading past an
    // empty list.
    const QList<QTreeWidgetItem *> found = list->findItems(QString::fromLatin1(title), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << title;
    return {list->viewport(), list->visualItemRect(found.value(0)).center()};
}

Spot playListRow(AssignRun &run, int row)
{
    QTreeWidget *list = run.playListWindow()->lvwList();
    return {list->viewport(), AssignRun::rowPoint(list, row)};
}

Spot addTrackRow(AssignRun &run)
{
    QTreeWidget *list = run.playListWindow()->lvwList();
    // The last row is the empty entry shown as "?", where a dropped track is added.
    return playListRow(run, list->topLevelItemCount() - 1);
}

} // namespace

// Each case builds its own run on its own start screen, so no drag sees state left by another.
TEST(AssignmentDrags, eachKindGoesFromItsSourceToItsTarget_andTheListsFollow)
{
    struct Case
    {
        const char *kind;
        const char *screen;
        // Edits the database before the window loads it.
        std::function<void(AssignRun &)> beforeStart;
        std::function<void(AssignRun &)> open;
        // Where the mouse presses; to gives where it is released.
        std::function<Spot(AssignRun &)> from;
        std::function<Spot(AssignRun &)> to;
        // Runs after the drop, against the database, the lists and the buttons.
        std::function<void(AssignRun &)> check;
    };
    const auto none = [](AssignRun &) {};
    const auto openMags = [](AssignRun &run) { run.trigger("mnuViewMagAssign"); };
    const auto openList = [](AssignRun &run) { run.trigger("mnuViewListAssign"); };
    const Case cases[] = {
        {"ViewAssignCD", "2CD Title", none, openMags, [](AssignRun &run) { return viewRow(run, "Abbey Road"); },
         [](AssignRun &run) { return slot(run, 3); },
         [](AssignRun &run) {
             EXPECT_EQ(run.place("Abbey Road"), "Mag A/3");
             const int row = run.viewRowOf("Abbey Road");
             EXPECT_EQ(run.viewModel()->cell(row, "Magazine"), "Mag A");
             EXPECT_EQ(run.viewModel()->cell(row, "Slot"), "3");
             EXPECT_EQ(run.mags()->slotTitle(3), "Abbey Road");
             // The dropped slot becomes the selected one, which enables moving it up.
             EXPECT_EQ(run.mags()->selectedSlot(), 3);
             EXPECT_TRUE(run.mags()->cmdUp()->isEnabled());
         }},
        {"EditCD", "3CD Title", none, openMags, [](AssignRun &run) { return editRow(run, "Blue Train"); },
         [](AssignRun &run) { return slot(run, 2); },
         [](AssignRun &run) {
             EXPECT_EQ(run.place("Blue Train"), "Mag A/2");
             EXPECT_EQ(run.mags()->slotTitle(2), "Blue Train");
         }},
        {"PlayerAssignCD", "1CD Player", none, openMags,
         [](AssignRun &run) -> Spot {
             auto *label = run.window->findChild<QLabel *>("lblCDTitle");
             EXPECT_EQ(label->text(), "Test Tones");
             return {label, label->rect().center()};
         },
         [](AssignRun &run) { return slot(run, 4); },
         [](AssignRun &run) {
             EXPECT_EQ(run.place("Test Tones"), "Mag A/4");
             EXPECT_EQ(run.mags()->slotTitle(4), "Test Tones");
         }},
        {"UnassignCD", "2CD Title", [](AssignRun &run) { run.putInto("Kind of Blue", "Mag A", 5); }, openMags,
         [](AssignRun &run) { return slot(run, 5); },
         [](AssignRun &run) -> Spot {
             // A release on bare frame, outside the slot list, takes the disc out of its magazine.
             return {run.mags()->fraMags(), AssignRun::bareFramePoint()};
         },
         [](AssignRun &run) {
             EXPECT_EQ(run.place("Kind of Blue"), "");
             const int row = run.viewRowOf("Kind of Blue");
             EXPECT_EQ(run.viewModel()->cell(row, "Magazine"), "");
             EXPECT_EQ(run.viewModel()->cell(row, "Slot"), "");
             EXPECT_EQ(run.mags()->slotTitle(5), "");
             // The last disc taken out: nothing left to move.
             EXPECT_FALSE(run.mags()->cmdUp()->isEnabled());
             EXPECT_FALSE(run.mags()->cmdDown()->isEnabled());
         }},
        {"AssignTrack", "1CD Player", none, openList,
         [](AssignRun &run) -> Spot {
             QTreeWidget *list = run.list("lvwPlayList");
             return {list->viewport(), AssignRun::rowPoint(list, 1)};
         },
         addTrackRow,
         [](AssignRun &run) {
             // Dropping the second row of the player list, track 2, stores "2,", each entry
             // followed by a comma.
             EXPECT_EQ(run.playListStored(), "2,");
             EXPECT_EQ(run.playListWindow()->slotTexts(), (QStringList{"2", "?"}));
             // The assignment copies the track; the player's own list keeps its entry.
             EXPECT_TRUE(run.player().trackLists().entry(2) != nullptr) << "the player list is not touched";
         }},
        {"UnassignTrack", "1CD Player", [](AssignRun &run) { run.storePlayList("3,1,"); }, openList,
         [](AssignRun &run) { return playListRow(run, 0); },
         [](AssignRun &run) -> Spot {
             return {run.playListWindow()->fraList(), AssignRun::bareFramePoint()};
         },
         [](AssignRun &run) {
             // From "3,1,", dragging the first entry out leaves "1,".
             EXPECT_EQ(run.playListStored(), "1,");
             EXPECT_EQ(run.playListWindow()->slotTexts(), (QStringList{"1", "?"}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        AssignRun run(c.screen);
        c.beforeStart(run);
        run.startShown();
        c.open(run);
        const auto [from, fromPoint] = c.from(run);
        const auto [to, toPoint] = c.to(run);
        // The pilot records the drag that started and whether the target took the drop.
        run.pilot.drag(from, fromPoint, to, toPoint);
        ASSERT_TRUE(run.pilot.started.has_value()) << "no drag started";
        // The started drag must carry the kind this case names.
        EXPECT_EQ(run.pilot.started->kind, ScreenNames::dragNamed(QString::fromLatin1(c.kind)));
        EXPECT_TRUE(run.pilot.dropped) << "the target refused the drop";
        EXPECT_EQ(run.state.DragKind, Drag::None) << "a completed drop ends the drag";
        c.check(run);
    }
}
