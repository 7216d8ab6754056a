// The Custom Play List Assignment window on a real main window: the list edited
// by position, and the list handed back to the player when the window closes.
#include "tests/assign/AssignRun.h"

#include "core/MciCommand.h"

#include <QFrame>
#include <QPushButton>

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

// Each move is stored, the rows show the list as stored and the selection stays
// on the moved entry; a move past either end does nothing.
TEST(AssignmentWindows, upAndDownMoveTheSelectedEntry_andTheRowsFollow)
{
    struct Case
    {
        const char *button;
        int selected;
        const char *stored;
        QStringList rows;
        int selectedAfter;
    };
    const Case cases[] = {
        {"Down", 0, "1,3,2,", {"1", "3", "2", "?"}, 1}, {"Down", 1, "3,2,1,", {"3", "2", "1", "?"}, 2},
        {"Up", 2, "3,2,1,", {"3", "2", "1", "?"}, 1},   {"Down", 2, "3,1,2,", {"3", "1", "2", "?"}, 2},
        {"Up", 0, "3,1,2,", {"3", "1", "2", "?"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on row " + std::to_string(c.selected));
        AssignRun run("1CD Player");
        run.startShown();
        run.storePlayList("3,1,2,");
        run.trigger("mnuViewListAssign");
        frmPlayList *list = run.playListWindow();
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {},
                          AssignRun::rowPoint(list->lvwList(), c.selected));
        QTest::mouseClick(c.button == std::string("Up") ? list->cmdUp() : list->cmdDown(), Qt::LeftButton);
        EXPECT_EQ(run.playListStored(), c.stored);
        EXPECT_EQ(list->slotTexts(), c.rows);
        EXPECT_EQ(list->lvwList()->indexOfTopLevelItem(list->lvwList()->currentItem()), c.selectedAfter);
    }
}

// A disc whose row went while the window was open has no list to give back: the
// player shows the song list, and Custom Play List stays off.
TEST(AssignmentWindows, closingAfterTheDiscsRowWent_showsTheSongList)
{
    AssignRun run("1CD Player");
    frmMain &w = run.startShown();
    run.storePlayList("3,1,");
    run.trigger("mnuViewListAssign");
    frmPlayList *list = run.playListWindow();
    ASSERT_NE(list, nullptr);
    run.catalogue.database()->execute("DELETE FROM \"Tracks\" WHERE \"CD Title\" = 'Test Tones'");
    run.catalogue.database()->execute("DELETE FROM \"Discs\" WHERE \"CD Title\" = 'Test Tones'");
    QTest::mouseClick(list->cmdClose(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run.playListWindow(), nullptr);
    EXPECT_FALSE(w.commands().menuItem("mnuViewPlayList")->isEnabled());
    EXPECT_FALSE(w.commands().toolbarButton("tbrPlayer", "Custom Play List")->isEnabled());
    EXPECT_TRUE(w.commands().isItemChecked("mnuViewSongList"));
}

// Every change the catalogue refuses to store is reported in the error box under
// the window's title; the rows go on showing the list as stored.
TEST(AssignmentWindows, aRefusedChangeOfThePlayListShowsTheErrorBox)
{
    struct Case
    {
        const char *name;
        std::function<void(AssignRun &, frmPlayList *)> change;
        bool asksFirst = false; // Clear asks before it changes anything
    };
    const auto dragFromPlayer = [](AssignRun &run, frmPlayList *list, int row) {
        QTreeWidget *lvwPlayList = run.list("lvwPlayList");
        run.pilot.drag(lvwPlayList->viewport(), AssignRun::rowPoint(lvwPlayList, 1), list->lvwList()->viewport(),
                       AssignRun::rowPoint(list->lvwList(), row));
    };
    const auto move = [](frmPlayList *list, QPushButton *button) {
        QTest::mouseClick(list->lvwList()->viewport(), Qt::LeftButton, {}, AssignRun::rowPoint(list->lvwList(), 0));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const Case cases[] = {
        {"added", [&](AssignRun &run, frmPlayList *list) { dragFromPlayer(run, list, 2); }},
        {"replaced", [&](AssignRun &run, frmPlayList *list) { dragFromPlayer(run, list, 0); }},
        {"removed",
         [](AssignRun &run, frmPlayList *list) {
             run.pilot.drag(list->lvwList()->viewport(), AssignRun::rowPoint(list->lvwList(), 0), list->fraList(),
                            AssignRun::bareFramePoint());
         }},
        {"moved down", [&](AssignRun &, frmPlayList *list) { move(list, list->cmdDown()); }},
        {"cleared", [](AssignRun &, frmPlayList *list) { QTest::mouseClick(list->cmdClear(), Qt::LeftButton); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignRun run("1CD Player");
        run.startShown();
        run.storePlayList("3,1,");
        run.trigger("mnuViewListAssign");
        frmPlayList *list = run.playListWindow();
        ASSERT_NE(list, nullptr);
        run.catalogue.database()->execute("CREATE TEMP TRIGGER refused BEFORE UPDATE OF [Play List] ON [Discs]"
                                          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        run.boxes.clearShown();
        if (c.asksFirst)
            run.boxes.queueAnswer(MsgAnswer::Yes);
        run.boxes.queueAnswer(MsgAnswer::Ok);

        c.change(run, list);

        ASSERT_FALSE(run.boxes.shown().isEmpty());
        EXPECT_EQ(run.boxes.pendingAnswers(), 0);
        const ShownMessageBox &box = run.boxes.shown().constLast();
        EXPECT_EQ(box.title, "Custom Play List Assignment");
        EXPECT_TRUE(box.text.startsWith("Error ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("refused")) << box.text.toStdString();
        EXPECT_EQ(run.playListStored(), "3,1,");
        EXPECT_EQ(list->slotTexts(), (QStringList{"3", "1", "?"}));
        run.boxes.clearShown();
    }
}
