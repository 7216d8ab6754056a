// The Magazine Assignment and Custom Play List Assignment windows on a real main
// window: opening and closing them every way, what starts no drag, what a target
// refuses, the slot drops, Clear, the moves, and the play list handed back.
#include "tests/assign/AssignRun.h"

#include "core/MciCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <functional>

namespace {

QPoint centre(QWidget *widget)
{
    return widget->rect().center();
}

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
    const QString frame = w.shownFrame();

    struct Way
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> close;
    };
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
        const QString before = w.shownFrame();
        way.open();
        EXPECT_EQ(w.shownFrame(), before);
        ASSERT_NE(run.mags(), nullptr);
        EXPECT_TRUE(run.mags()->isVisible());
        EXPECT_TRUE(w.commands().isItemChecked("mnuViewMagAssign"));
        EXPECT_TRUE(magButtonsPressed(w, true));
        way.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(run.mags(), nullptr);
        EXPECT_FALSE(w.commands().isItemChecked("mnuViewMagAssign"));
        EXPECT_TRUE(magButtonsPressed(w, false));
    }
    EXPECT_EQ(w.shownFrame(), "fraOptions") << "the group's first screen";
    w.GroupClick("2");
    EXPECT_EQ(w.shownFrame(), frame);
}

TEST(AssignmentWindows, playListWindowOpensFromTheSongList_andClosesOnAGroupChange)
{
    AssignRun run("1CD Player");
    run.storePlayList("3,1,");
    frmMain &w = run.startShown();
    ASSERT_EQ(w.shownFrame(), "fraPlayer");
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run.playListWindow(), nullptr);
    EXPECT_FALSE(w.commands().isItemChecked("mnuViewListAssign"));
    EXPECT_FALSE(w.commands().toolbarButton("tbrPlayer", "List Assign")->isChecked());
}

// A press that does not meet its kind's conditions starts no drag.
TEST(AssignmentWindows, noDragStartsWithoutItsConditions)
{
    struct Case
    {
        const char *name;
        const char *screen;
        std::function<void(AssignRun &)> beforeStart;
        std::function<void(AssignRun &)> open;
        std::function<std::pair<QWidget *, QPoint>(AssignRun &)> from;
    };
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
             run.state.DragKind = Drag::ViewAssignCD;
             return {run.mags()->lvwMags()->viewport(), run.slotPoint(1)};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignRun run(c.screen);
        c.beforeStart(run);
        run.startShown();
        c.open(run);
        const auto [from, point] = c.from(run);
        run.pilot.drag(from, point, from, point);
        EXPECT_FALSE(run.pilot.started.has_value());
        EXPECT_EQ(run.state.DragKind, Drag::None);
    }
}

// Drops on a target that does not take their kind, or on a control that is no
// target (which must not pass them on to its frame), change nothing.
TEST(AssignmentWindows, targetsRefuseOtherKinds_andControlsRefuseEveryDrop)
{
    AssignRun run("1CD Player");
    run.storePlayList("3,1,");
    run.startShown();
    run.putInto("Abbey Road", "Mag A", 2);
    run.trigger("mnuViewMagAssign");
    run.trigger("mnuViewListAssign");
    frmMags *mags = run.mags();
    frmPlayList *list = run.playListWindow();
    ASSERT_TRUE(mags && list);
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
        EXPECT_TRUE(run.pilot.started.has_value());
        EXPECT_FALSE(run.pilot.dropped);
        EXPECT_EQ(run.place("Abbey Road"), "Mag A/2");
        EXPECT_EQ(run.place("Test Tones"), "");
        EXPECT_EQ(run.playListStored(), "3,1,");
    }
}

TEST(AssignmentWindows, slotDropsKeepEveryListInStep)
{
    struct Case
    {
        const char *name;
        const char *screen;
        bool unassignedOnly;
        const char *dragged;
        int slot;
        QStringList places;     // Abbey Road, Blue Train, Kind of Blue after the drop
        QStringList slotTitles; // the titles of slotTexts 1 to 6
        bool draggedRowShown;
    };
    // Before each drop: Blue Train in slot 2 of Mag A, Kind of Blue in slot 5 of Mag A.
    const Case cases[] = {
        {"onto an empty slot",
         "2CD Title",
         false,
         "Abbey Road",
         3,
         {"Mag A/3", "Mag A/2", "Mag A/5"},
         {"", "Blue Train", "Abbey Road", "", "Kind of Blue", ""},
         true},
        {"onto an occupied slot",
         "2CD Title",
         false,
         "Abbey Road",
         2,
         {"Mag A/2", "", "Mag A/5"},
         {"", "Abbey Road", "", "", "Kind of Blue", ""},
         true},
        {"from another slot of the magazine",
         "2Artist",
         false,
         "Kind of Blue",
         2,
         {"", "", "Mag A/2"},
         {"", "Kind of Blue", "", "", "", ""},
         true},
        {"from the unassigned list",
         "2Music Style",
         true,
         "Abbey Road",
         4,
         {"Mag A/4", "Mag A/2", "Mag A/5"},
         {"", "Blue Train", "", "Abbey Road", "Kind of Blue", ""},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignRun run(c.screen);
        run.putInto("Blue Train", "Mag A", 2);
        run.putInto("Kind of Blue", "Mag A", 5);
        frmMain &w = run.startShown();
        if (c.unassignedOnly)
            w.viewScreen()->chkFilter()->click();
        run.trigger("mnuViewMagAssign");
        const int row = run.viewRowOf(c.dragged);
        ASSERT_GE(row, 0);
        run.pilot.drag(run.lvwView()->viewport(), run.viewPoint(row), run.mags()->lvwMags()->viewport(),
                       run.slotPoint(c.slot));
        EXPECT_TRUE(run.pilot.dropped);
        EXPECT_EQ((QStringList{run.place("Abbey Road"), run.place("Blue Train"), run.place("Kind of Blue")}), c.places);
        QStringList slotTexts;
        for (int s = 1; s <= 6; ++s)
            slotTexts << run.mags()->slotTitle(s);
        EXPECT_EQ(slotTexts, c.slotTitles);
        const int after = run.viewRowOf(c.dragged);
        EXPECT_EQ(after >= 0, c.draggedRowShown);
        if (after >= 0) {
            EXPECT_EQ(run.viewModel()->cell(after, "Magazine"), "Mag A");
            EXPECT_EQ(run.viewModel()->cell(after, "Slot"), QString::number(c.slot));
        }
        // A disc put out of its slot shows no place in the list either.
        if (const int blue = run.viewRowOf("Blue Train"); blue >= 0 && run.place("Blue Train").isEmpty()) {
            EXPECT_EQ(run.viewModel()->cell(blue, "Slot"), "");
        }
    }
}

TEST(AssignmentWindows, aDiscDraggedOutLeavesTheMagazineScreen_andJoinsTheUnassignedList)
{
    struct Case
    {
        const char *screen;
        bool unassignedOnly;
        QString rowShownAfter; // the row of Kind of Blue afterwards, "" for none
    };
    for (const Case &c : {Case{"2Magazine", false, ""}, Case{"2Artist", true, "Miles Davis"}}) {
        SCOPED_TRACE(c.screen);
        AssignRun run(c.screen);
        run.putInto("Kind of Blue", "Mag A", 4);
        frmMain &w = run.startShown();
        if (c.unassignedOnly)
            w.viewScreen()->chkFilter()->click();
        EXPECT_EQ(run.viewRowOf("Kind of Blue") >= 0, !c.unassignedOnly);
        run.trigger("mnuViewMagAssign");
        run.pilot.drag(run.mags()->lvwMags()->viewport(), run.slotPoint(4), run.mags()->fraMags(),
                       AssignRun::bareFramePoint());
        EXPECT_EQ(run.place("Kind of Blue"), "");
        EXPECT_EQ(run.mags()->slotTitle(4), "");
        const int row = run.viewRowOf("Kind of Blue");
        EXPECT_EQ(row >= 0 ? run.viewModel()->rowText(row) : QString(), c.rowShownAfter);
        if (row >= 0) {
            EXPECT_EQ(row, run.viewModel()->rowCount() - 1) << "appended at the end";
        }
    }
}

// The labels that show a disc's place (the Edit screen's CD page, the CDDB Link
// panel) name the magazine the window opens on, and follow a drop of that disc.
TEST(AssignmentWindows, theShownDiscsPlaceLabelsChooseTheMagazine_andFollowADrop)
{
    struct Case
    {
        const char *screen;
        const char *title;
        std::function<QWidget *(AssignRun &)> source; // the control the disc is dragged from
        const char *magazineLabel;
        const char *slotLabel;
    };
    const Case cases[] = {
        {"3CD Title", "Blue Train",
         [](AssignRun &run) -> QWidget * {
             QTreeWidget *lvwEdit = run.list("lvwEdit");
             const QList<QTreeWidgetItem *> found = lvwEdit->findItems("Blue Train", Qt::MatchExactly);
             if (found.size() != 1)
                 return nullptr;
             QTest::mouseClick(lvwEdit->viewport(), Qt::LeftButton, {},
                               lvwEdit->visualItemRect(found.first()).center());
             return lvwEdit->viewport();
         },
         "lblMagazine(2)", "lblSlot(2)"},
        {"1CDDB Link", "Test Tones",
         [](AssignRun &run) -> QWidget * { return run.window->findChild<QLabel *>("lblCDTitle"); }, "lblMagazine(1)",
         "lblSlot(1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        AssignRun run(c.screen);
        run.putInto(c.title, "Mag B", 3);
        run.startShown();
        QWidget *from = c.source(run);
        ASSERT_NE(from, nullptr);
        auto *magazine = run.window->findChild<QLabel *>(c.magazineLabel);
        auto *slot = run.window->findChild<QLabel *>(c.slotLabel);
        ASSERT_TRUE(magazine && slot);
        EXPECT_EQ(magazine->text().trimmed(), "Mag B");

        run.trigger("mnuViewMagAssign");
        ASSERT_NE(run.mags(), nullptr);
        EXPECT_EQ(run.mags()->chosenMagazine(), "Mag B") << "the shown disc's magazine, not the first";

        const QPoint fromPoint = from == run.list("lvwEdit")->viewport()
                                     ? run.list("lvwEdit")->visualItemRect(run.list("lvwEdit")->currentItem()).center()
                                     : from->rect().center();
        run.pilot.drag(from, fromPoint, run.mags()->lvwMags()->viewport(), run.slotPoint(1));
        EXPECT_TRUE(run.pilot.dropped);
        EXPECT_EQ(run.place(c.title), "Mag B/1");
        EXPECT_EQ(magazine->text().trimmed(), "Mag B");
        EXPECT_EQ(slot->text().trimmed(), "1");
    }
}

// On the Magazine screen a disc that moves to another slot keeps its row, with its new slot.
TEST(AssignmentWindows, aDiscMovedWithinItsMagazineKeepsItsRowOnTheMagazineScreen)
{
    AssignRun run("2Magazine");
    run.putInto("Abbey Road", "Mag A", 3);
    run.startShown();
    ASSERT_GE(run.viewRowOf("Abbey Road"), 0);
    run.trigger("mnuViewMagAssign");
    QTest::mouseClick(run.mags()->lvwMags()->viewport(), Qt::LeftButton, {}, run.slotPoint(3));
    QTest::mouseClick(run.mags()->cmdUp(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/2");
    const int row = run.viewRowOf("Abbey Road");
    ASSERT_GE(row, 0) << "the disc is still in a magazine";
    EXPECT_EQ(run.viewModel()->cell(row, "Slot"), "2");
}

TEST(AssignmentWindows, clearAsksFirst_thenEmptiesTheMagazine_andTheViewShowsIt)
{
    AssignRun run("2CD Title");
    run.putInto("Abbey Road", "Mag A", 1);
    run.putInto("Blue Train", "Mag A", 2);
    run.putInto("Kind of Blue", "Mag B", 1);
    run.startShown();
    run.trigger("mnuViewMagAssign");

    run.boxes.queueAnswer(MsgAnswer::No);
    QTest::mouseClick(run.mags()->cmdClear(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/1");
    run.boxes.queueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(run.mags()->cmdClear(), Qt::LeftButton);
    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown().at(1).text, "Do you want to eliminate all CD assignments for this magazine?");
    EXPECT_EQ(run.boxes.shown().at(1).title, "Magazine Assignments");
    run.boxes.clearShown();
    EXPECT_EQ(run.place("Abbey Road"), "");
    EXPECT_EQ(run.place("Blue Train"), "");
    EXPECT_EQ(run.place("Kind of Blue"), "Mag B/1");
    EXPECT_EQ(run.mags()->slotTitle(1), "");
    EXPECT_FALSE(run.mags()->cmdUp()->isEnabled());
    EXPECT_EQ(run.viewModel()->cell(run.viewRowOf("Abbey Road"), "Magazine").trimmed(), "");
    EXPECT_EQ(run.viewModel()->cell(run.viewRowOf("Kind of Blue"), "Magazine"), "Mag B");
}

TEST(AssignmentWindows, upAndDownMoveTheDiscAsStoredNow_andTheSelectionFollows)
{
    AssignRun run("2Artist");
    run.putInto("Abbey Road", "Mag A", 3);
    run.putInto("Blue Train", "Mag A", 2);
    run.startShown();
    run.trigger("mnuViewMagAssign");
    frmMags *mags = run.mags();
    const auto select = [&](int slot) {
        QTest::mouseClick(mags->lvwMags()->viewport(), Qt::LeftButton, {}, run.slotPoint(slot));
    };

    select(3);
    QTest::mouseClick(mags->cmdUp(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/2");
    EXPECT_EQ(run.place("Blue Train"), "Mag A/3");
    EXPECT_EQ(mags->selectedSlot(), 2);
    EXPECT_EQ(run.viewModel()->cell(run.viewRowOf("Abbey Road"), "Slot"), "2");
    EXPECT_EQ(run.viewModel()->cell(run.viewRowOf("Blue Train"), "Slot"), "3");

    // Blue Train leaves slot 3 behind the window's back: Down on slot 2 moves only Abbey Road.
    run.putInto("Blue Train", "Mag B", 1);
    QTest::mouseClick(mags->cmdDown(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/3");
    EXPECT_EQ(run.place("Blue Train"), "Mag B/1");
    EXPECT_EQ(mags->slotTitle(2), "");
    EXPECT_EQ(mags->selectedSlot(), 3);

    select(1);
    QTest::mouseClick(mags->cmdUp(), Qt::LeftButton);
    select(10);
    QTest::mouseClick(mags->cmdDown(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/3");
}

TEST(AssignmentWindows, theChoiceIsStored_andTheNextOpeningStartsThere)
{
    AssignRun run("2CD Title");
    run.startShown();
    run.trigger("mnuViewMagAssign");
    EXPECT_EQ(run.mags()->chosenMagazine(), "Mag A");
    EXPECT_EQ(run.mags()->lvwMags()->topLevelItemCount(), 10);
    run.mags()->cmbMags()->setCurrentIndex(1);
    EXPECT_EQ(run.mags()->lvwMags()->topLevelItemCount(), 5);
    EXPECT_EQ(run.get("Properties", "Mag").toString(), "Mag B");
    run.trigger("mnuViewMagAssign");
    run.trigger("mnuViewMagAssign");
    EXPECT_EQ(run.mags()->chosenMagazine(), "Mag B");
}

// Built, reordered and pruned with an entry whose track has no row: each change
// is by the entry's place in the stored list, the missing entry kept.
TEST(AssignmentWindows, playListIsEditedByPosition_withEntriesLackingATrackRow)
{
    AssignRun run("1CD Player");
    run.startShown();
    // Track 9 is neither stored nor on the disc.
    run.storePlayList("9,3,1,");
    run.trigger("mnuViewListAssign");
    frmPlayList *list = run.playListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->slotTexts(), (QStringList{"3", "1", "?"}));
    QTreeWidget *lvwPlayList = run.list("lvwPlayList");
    const auto row = [&](int r) { return AssignRun::rowPoint(list->lvwList(), r); };

    // Track 2 from the player onto the entry "1": replaces it.
    run.pilot.drag(lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, 1), list->lvwList()->viewport(), row(1));
    EXPECT_EQ(run.playListStored(), "9,3,2,");
    // Twice onto the add row: two more entries.
    for (int i = 0; i < 2; ++i)
        run.pilot.drag(lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, 0), list->lvwList()->viewport(),
                       row(list->lvwList()->topLevelItemCount() - 1));
    EXPECT_EQ(run.playListStored(), "9,3,2,1,1,");
    // Up on the shown second entry ("2"): exchanged with "3", the selection follows.
    QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {}, row(1));
    QTest::mouseClick(list->cmdUp(), Qt::LeftButton);
    EXPECT_EQ(run.playListStored(), "9,2,3,1,1,");
    EXPECT_EQ(list->lvwList()->currentItem()->text(1), "2");
    // Down on the last entry, Up on the first, either on the add row: nothing.
    QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {}, row(3));
    QTest::mouseClick(list->cmdDown(), Qt::LeftButton);
    QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {}, row(0));
    QTest::mouseClick(list->cmdUp(), Qt::LeftButton);
    QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {}, row(4));
    QTest::mouseClick(list->cmdUp(), Qt::LeftButton);
    QTest::mouseClick(list->cmdDown(), Qt::LeftButton);
    EXPECT_EQ(run.playListStored(), "9,2,3,1,1,");
    // The shown "3" dragged out is the third entry of the stored list.
    run.pilot.drag(list->lvwList()->viewport(), row(1), list->fraList(), AssignRun::bareFramePoint());
    EXPECT_EQ(run.playListStored(), "9,2,1,1,");
    EXPECT_EQ(list->slotTexts(), (QStringList{"2", "1", "1", "?"}));

    run.boxes.queueAnswer(MsgAnswer::No);
    QTest::mouseClick(list->cmdClear(), Qt::LeftButton);
    EXPECT_EQ(run.playListStored(), "9,2,1,1,");
    run.boxes.queueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(list->cmdClear(), Qt::LeftButton);
    EXPECT_TRUE(run.playListStored().isNull());
    EXPECT_EQ(list->slotTexts(), QStringList{"?"});
    EXPECT_FALSE(list->cmdUp()->isEnabled());
    EXPECT_EQ(run.boxes.shown().at(1).text, "Do you want to eliminate all songs from this custom play list?");
    run.boxes.clearShown();
}

// Closing hands the list to the player: the custom play list when it has
// entries, else the song list; the drive stands stopped on the first entry.
TEST(AssignmentWindows, closingHandsThePlayListToThePlayer)
{
    for (const bool withEntries : {true, false}) {
        SCOPED_TRACE(withEntries ? "entries" : "empty");
        AssignRun run("1CD Player");
        frmMain &w = run.startShown();
        run.trigger("mnuViewListAssign");
        frmPlayList *list = run.playListWindow();
        QTreeWidget *lvwPlayList = run.list("lvwPlayList");
        if (withEntries) {
            for (int track : {3, 1})
                run.pilot.drag(lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, track - 1),
                               list->lvwList()->viewport(),
                               AssignRun::rowPoint(list->lvwList(), list->lvwList()->topLevelItemCount() - 1));
            ASSERT_EQ(run.playListStored(), "3,1,");
        }
        run.player().frame().transportButton("Play")->trigger();
        QTest::mouseClick(list->cmdClose(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(w.commands().isItemChecked("mnuViewPlayList"), withEntries);
        EXPECT_EQ(w.commands().menuItem("mnuViewPlayList")->isEnabled(), withEntries);
        QStringList slotTexts;
        for (int i = 0; i < lvwPlayList->topLevelItemCount(); ++i)
            slotTexts << lvwPlayList->topLevelItem(i)->text(1);
        EXPECT_EQ(slotTexts, withEntries ? QStringList({"3", "1"}) : QStringList({"1", "2", "3"}));
        EXPECT_FALSE(run.player().CD_isPlaying());
        EXPECT_EQ(run.state.PlayIndex, 1);
    }
}

// At exit the drives are closed before the windows: closing the play-list window
// then leaves the drive alone (no error box).
TEST(AssignmentWindows, playListWindowClosedAfterTheDrives_touchesNoDrive)
{
    AssignRun run("1CD Player");
    frmMain &w = run.startShown();
    run.trigger("mnuViewListAssign");
    ASSERT_NE(run.playListWindow(), nullptr);
    w.mciCommand().Send_MCI_Command(QStringLiteral("close all"), false);
    run.playListWindow()->close();
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_FALSE(w.commands().isItemChecked("mnuViewListAssign"));
}

// While a drag may start, a click still selects and a double click still edits.
TEST(AssignmentWindows, clicksAndDoubleClicksStillSelectAndEditWhileTheWindowIsOpen)
{
    AssignRun run("2CD Title");
    frmMain &w = run.startShown();
    run.trigger("mnuViewMagAssign");
    const int row = run.viewRowOf("Kind of Blue");
    QTest::mouseClick(run.lvwView()->viewport(), Qt::LeftButton, {}, run.viewPoint(row));
    EXPECT_EQ(w.viewScreen()->selectedRow(), row);
    QTest::mouseDClick(run.lvwView()->viewport(), Qt::LeftButton, {}, run.viewPoint(row));
    EXPECT_EQ(w.shownFrame(), "fraEdit");
    EXPECT_EQ(run.window->findChild<QLineEdit *>("txtCDTitle")->text(), "Kind of Blue");

    QTreeWidget *lvwEdit = run.list("lvwEdit");
    const QList<QTreeWidgetItem *> found = lvwEdit->findItems("Blue Train", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(lvwEdit->viewport(), Qt::LeftButton, {}, lvwEdit->visualItemRect(found.first()).center());
    EXPECT_EQ(run.window->findChild<QLineEdit *>("txtCDTitle")->text(), "Blue Train");
    EXPECT_FALSE(run.pilot.started.has_value());
    EXPECT_TRUE(run.mags() != nullptr) << "opening a row for editing keeps the window";
}
