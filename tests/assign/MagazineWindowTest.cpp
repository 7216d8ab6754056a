// The Magazine Assignment window on a real main window: the slot drops, the
// place labels, Clear, the moves and the stored choice.
#include "tests/assign/AssignRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>

#include <functional>

// Each case drops one disc from the view list onto a slot of Mag A. It then checks the stored
// places, the window's ten slot texts and the row's Magazine and Slot cells against each other.
TEST(AssignmentWindows, slotDropsKeepEveryListInStep)
{
    struct Case
    {
        const char *name;
        const char *screen;
        // Ticks the view's filter, so the list shows only discs with no magazine.
        bool unassignedOnly;
        const char *dragged;
        int slot;
        QStringList places;     // Abbey Road, Blue Train, Kind of Blue after the drop
        QStringList slotTitles; // the titles of slotTexts 1 to 6
        // Whether the dragged disc still has a view row after the drop. With the filter on, a disc
        // that gets a slot leaves the list.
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
        // A fresh run for each case, since every drop changes the stored places.
        AssignRun run(c.screen);
        // Set before startShown so the view list and the window both load these places.
        run.putInto("Blue Train", "Mag A", 2);
        run.putInto("Kind of Blue", "Mag A", 5);
        frmMain &w = run.startShown();
        if (c.unassignedOnly)
            w.viewScreen()->chkFilter()->click();
        run.trigger("mnuViewMagAssign");
        const int row = run.viewRowOf(c.dragged);
        ASSERT_GE(row, 0);
        // The press is at the disc's row in the view list and the drop at the slot's point in the
        // window's list. Both points are worked out for this run.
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
            // Only checked when the row is still shown. Its Magazine cell must name Mag A and its
            // Slot cell the slot dropped on.
            EXPECT_EQ(run.viewModel()->cell(after, "Magazine"), "Mag A");
            EXPECT_EQ(run.viewModel()->cell(after, "Slot"), QString::number(c.slot));
        }
        // A disc put out of its slot shows no place in the list either.
        if (const int blue = run.viewRowOf("Blue Train"); blue >= 0 && run.place("Blue Train").isEmpty()) {
            // In the "onto an occupied slot" case, Blue Train loses slot 2 and has to keep its row
            // with an empty Slot cell.
            EXPECT_EQ(run.viewModel()->cell(blue, "Slot"), "");
        }
    }
}

// A disc dragged from slot 4 onto a bare spot of the magazine frame loses its place. On the
// Magazine screen its row goes, and in the filtered Artist list it comes back as the last row.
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
        // With the filter on, the disc that is still in slot 4 starts out hidden, and with it off
        // it starts out shown.
        EXPECT_EQ(run.viewRowOf("Kind of Blue") >= 0, !c.unassignedOnly);
        run.trigger("mnuViewMagAssign");
        run.pilot.drag(run.mags()->lvwMags()->viewport(), run.slotPoint(4), run.mags()->fraMags(),
                       AssignRun::bareFramePoint());
        EXPECT_EQ(run.place("Kind of Blue"), "");
        EXPECT_EQ(run.mags()->slotTitle(4), "");
        const int row = run.viewRowOf("Kind of Blue");
        // rowText is compared only when a row exists; an empty string stands for no row, as in the
        // Magazine case.
        EXPECT_EQ(row >= 0 ? run.viewModel()->rowText(row) : QString(), c.rowShownAfter);
        if (row >= 0) {
            // The row is added at the end of the list, not sorted into place.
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
        // The disc is put in slot 3 of Mag B, so the window has to open on Mag B rather than on
        // the first magazine, Mag A.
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

        // The edit list is pressed at its current item, the row the source lambda clicked. The
        // CDDB label is pressed at its centre.
        const QPoint fromPoint = from == run.list("lvwEdit")->viewport()
                                     ? run.list("lvwEdit")->visualItemRect(run.list("lvwEdit")->currentItem()).center()
                                     : from->rect().center();
        run.pilot.drag(from, fromPoint, run.mags()->lvwMags()->viewport(), run.slotPoint(1));
        EXPECT_TRUE(run.pilot.dropped);
        EXPECT_EQ(run.place(c.title), "Mag B/1");
        // Dropping on slot 1 of the same magazine keeps Mag B in the magazine label and changes
        // the slot label to 1.
        EXPECT_EQ(magazine->text().trimmed(), "Mag B");
        EXPECT_EQ(slot->text().trimmed(), "1");
    }
}

// On the Magazine screen a disc that moves to another slot keeps its row, with its new slot.
TEST(AssignmentWindows, aDiscMovedWithinItsMagazineKeepsItsRowOnTheMagazineScreen)
{
    // On the Magazine screen the list holds only discs that have a magazine, so this checks that a
    // move keeps the row instead of dropping it.
    AssignRun run("2Magazine");
    run.putInto("Abbey Road", "Mag A", 3);
    run.startShown();
    ASSERT_GE(run.viewRowOf("Abbey Road"), 0);
    run.trigger("mnuViewMagAssign");
    // Slot 3 is selected first, because Up acts on the selected slot.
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

    // The first Clear is answered No and changes nothing. The second, answered Yes, empties Mag A
    // only.
    run.boxes.queueAnswer(MsgAnswer::No);
    QTest::mouseClick(run.mags()->cmdClear(), Qt::LeftButton);
    EXPECT_EQ(run.place("Abbey Road"), "Mag A/1");
    run.boxes.queueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(run.mags()->cmdClear(), Qt::LeftButton);
    // Both prompts are recorded, so the second one, at index 1, holds the Yes.
    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown().at(1).text, "Do you want to eliminate all CD assignments for this magazine?");
    EXPECT_EQ(run.boxes.shown().at(1).title, "Magazine Assignments");
    run.boxes.clearShown();
    EXPECT_EQ(run.place("Abbey Road"), "");
    EXPECT_EQ(run.place("Blue Train"), "");
    // Mag B is not the magazine shown in the window, so its disc keeps slot 1.
    EXPECT_EQ(run.place("Kind of Blue"), "Mag B/1");
    EXPECT_EQ(run.mags()->slotTitle(1), "");
    // With slot 1 empty after the clear, Up is disabled.
    EXPECT_FALSE(run.mags()->cmdUp()->isEnabled());
    // The Abbey Road cell is trimmed before the comparison, so a blank padded cell also counts as
    // empty.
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

    // Up on slot 3 swaps Abbey Road with Blue Train in slot 2, and the selection moves to slot 2
    // with it.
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

    // Up on empty slot 1 and Down on empty slot 10 move nothing, so Abbey Road stays in slot 3.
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
    // Mag A shows ten slots and Mag B five, so the slot count shows which magazine the list is
    // built from.
    EXPECT_EQ(run.mags()->lvwMags()->topLevelItemCount(), 10);
    run.mags()->cmbMags()->setCurrentIndex(1);
    EXPECT_EQ(run.mags()->lvwMags()->topLevelItemCount(), 5);
    // Choosing Mag B in the box is stored in Properties at once.
    EXPECT_EQ(run.get("Properties", "Mag").toString(), "Mag B");
    // The first trigger closes the window and the second opens it again, which reads the stored
    // choice.
    run.trigger("mnuViewMagAssign");
    run.trigger("mnuViewMagAssign");
    EXPECT_EQ(run.mags()->chosenMagazine(), "Mag B");
}

// A name that is no magazine of the list (a stored choice or the shown disc's
// label left from before a rename) does not decide the opening choice.
TEST(AssignmentWindows, namesThatAreNoMagazineOfTheListDoNotChooseIt)
{
    struct Case
    {
        const char *name;
        QVariant stored;      // Properties "Mag"
        const char *shownMag; // the CD page's magazine label, "" to leave it
        const char *chosen;
    };
    // The label is used when it names a listed magazine, and the stored choice when that is
    // listed; otherwise the first magazine, Mag A, is chosen.
    const Case cases[] = {
        {"nothing stored", QVariant(), "", "Mag A"},
        {"stored name gone", QString("Mag Gone"), "", "Mag A"},
        {"label names a gone magazine", QString("Mag B"), "Mag Gone", "Mag B"},
        {"label names a magazine", QString("Mag A"), "Mag B", "Mag B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignRun run("3CD Title");
        run.set("Properties", "Mag", c.stored);
        run.startShown();
        // An empty shownMag leaves the label as startShown set it.
        if (*c.shownMag)
            run.window->findChild<QLabel *>("lblMagazine(2)")->setText(QString::fromLatin1(c.shownMag));
        run.trigger("mnuViewMagAssign");
        ASSERT_NE(run.mags(), nullptr);
        EXPECT_EQ(run.mags()->chosenMagazine(), c.chosen);
        // Whichever magazine the opening chose is written back as the stored choice.
        EXPECT_EQ(run.get("Properties", "Mag").toString(), c.chosen);
    }
}

// The shown disc's place labels follow it into another magazine and out of its
// slot, not only to another slot of the same magazine.
TEST(AssignmentWindows, theShownDiscsPlaceLabelsFollowItIntoAnotherMagazine_andOut)
{
    struct Case
    {
        const char *name;
        const char *screen;
        const char *title;
        bool takenOut; // dragged out of slot 3, else dropped on slot 2 of Mag A
        const char *magazineLabel;
        const char *slotLabel;
        const char *shown; // the labels afterwards: "magazine/slot", "/" for empty
    };
    const Case cases[] = {
        {"CDDB Link, into Mag A", "1CDDB Link", "Test Tones", false, "lblMagazine(1)", "lblSlot(1)", "Mag A/2"},
        {"CDDB Link, taken out", "1CDDB Link", "Test Tones", true, "lblMagazine(1)", "lblSlot(1)", "/"},
        {"Edit CD page, into Mag A", "3CD Title", "Blue Train", false, "lblMagazine(2)", "lblSlot(2)", "Mag A/2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignRun run(c.screen);
        run.putInto(c.title, "Mag B", 3);
        run.startShown();
        QWidget *from = run.window->findChild<QLabel *>("lblCDTitle");
        QPoint fromPoint = from->rect().center();
        // On the Edit CD page the disc is dragged from its row in the edit list. Clicking the row
        // first also makes it the disc whose labels are checked.
        if (c.screen == std::string("3CD Title")) {
            QTreeWidget *lvwEdit = run.list("lvwEdit");
            const QList<QTreeWidgetItem *> found = lvwEdit->findItems(c.title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            fromPoint = lvwEdit->visualItemRect(found.first()).center();
            from = lvwEdit->viewport();
            QTest::mouseClick(from, Qt::LeftButton, {}, fromPoint);
        }
        auto *magazine = run.window->findChild<QLabel *>(c.magazineLabel);
        auto *slot = run.window->findChild<QLabel *>(c.slotLabel);
        ASSERT_TRUE(magazine && slot);
        // The labels start at the place set above, slot 3 of Mag B.
        ASSERT_EQ(magazine->text().trimmed() + "/" + slot->text().trimmed(), "Mag B/3");
        run.trigger("mnuViewMagAssign");
        ASSERT_EQ(run.mags()->chosenMagazine(), "Mag B");
        if (c.takenOut) {
            // The slot is dragged onto a bare spot of the frame, which takes the disc out of Mag
            // B, so both labels become empty.
            run.pilot.drag(run.mags()->lvwMags()->viewport(), run.slotPoint(3), run.mags()->fraMags(),
                           AssignRun::bareFramePoint());
        } else {
            // The box is switched to Mag A before the drag, so slotPoint(2) lands on slot 2 of Mag
            // A.
            run.mags()->cmbMags()->setCurrentIndex(run.mags()->cmbMags()->findText("Mag A"));
            run.pilot.drag(from, fromPoint, run.mags()->lvwMags()->viewport(), run.slotPoint(2));
        }
        EXPECT_TRUE(run.pilot.dropped);
        EXPECT_EQ(magazine->text().trimmed() + "/" + slot->text().trimmed(), c.shown);
    }
}

// Up on the first slot and Down on the last keep their disc in the magazine.
TEST(AssignmentWindows, upOnTheFirstSlotAndDownOnTheLast_leaveTheDiscWhereItIs)
{
    struct Case
    {
        const char *button;
        int slot;
    };
    // Mag A has ten slots, so 10 is its last one, and Up on 1 or Down on 10 has no slot to move
    // to.
    for (const Case &c : {Case{"Up", 1}, Case{"Down", 10}}) {
        SCOPED_TRACE(c.button);
        AssignRun run("2CD Title");
        run.putInto("Abbey Road", "Mag A", c.slot);
        run.startShown();
        run.trigger("mnuViewMagAssign");
        frmMags *mags = run.mags();
        ASSERT_EQ(mags->chosenMagazine(), "Mag A");
        QTest::mouseClick(mags->lvwMags()->viewport(), Qt::LeftButton, {}, run.slotPoint(c.slot));
        QTest::mouseClick(c.button == std::string("Up") ? mags->cmdUp() : mags->cmdDown(), Qt::LeftButton);
        EXPECT_EQ(run.place("Abbey Road"), "Mag A/" + QString::number(c.slot));
        EXPECT_EQ(mags->slotTitle(c.slot), "Abbey Road");
        // The selection stays on the same slot, as the disc did not move.
        EXPECT_EQ(mags->selectedSlot(), c.slot);
    }
}
