// The CD Player screen in a real main window on image drives, with a stepped
// clock and no sound output: the screen's controls, its loader and clean-up, the
// disc read by the poll, a click on an entry, the Drives menu, the transport and
// the start-up restore of the play mode.

#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/DriveSelection.h"
#include "player/PlayerState.h"
#include "player/ui/CDPlayerScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "PlayerRun.h"

// The first screen of a newcomer: the demo disc's tracks, positioned and ready.
TEST(PlayerScreen, firstScreenShowsTheDemoDiscsTracks)
{
    PlayerRun run;
    frmMain &w = run.startPlayer();
    ASSERT_EQ(w.shownFrame(), "fraPlayer");
    EXPECT_TRUE(w.frame("fraVolume")->isVisibleTo(&w));
    run.poll();

    EXPECT_EQ(run.label("lblCDTitle"), "Unlinked");
    EXPECT_EQ(run.column(2), (QStringList{"Track 1", "Track 2", "Track 3"}));
    EXPECT_EQ(run.column(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(run.panel("Count"), "Song List (3 tracks)");
    EXPECT_EQ(run.panel("Message"), "Drive tones.cue Ready");
    EXPECT_EQ(run.label("lblTrack"), "1 ");
    EXPECT_EQ(run.label("lblTrackTitle"), " Track 1");
    // Positioned and stopped; the transport offers Play and the hold-to-seek buttons.
    EXPECT_TRUE(run.vcr("Play")->isEnabled());
    EXPECT_FALSE(run.vcr("Forward")->isVisible());
    EXPECT_FALSE(run.screen().frame().holdButton("cmdFF")->isHidden());
    EXPECT_EQ(run.screen().frame().buttonPicture("Stop"), "StopRed");
    EXPECT_FALSE(run.screen().CD_isPlaying());
    EXPECT_EQ(w.windowTitle(), "CD Player - Orvak");
}

TEST(PlayerScreen, linkedDiscShowsItsCatalogueEntry)
{
    PlayerRun run;
    run.linkTones();
    frmMain &w = run.startPlayer();
    run.poll();

    EXPECT_EQ(run.label("lblCDTitle"), "Test Tones");
    EXPECT_EQ(run.label("lblArtistName"), "Signal Lab");
    EXPECT_EQ(run.label("lblStyleName"), "Noise");
    EXPECT_EQ(run.column(2), (QStringList{"First Tone", "Second Tone", "Third Tone"}));
    EXPECT_EQ(run.column(3), (QStringList{"0:03 ", "0:04 ", "0:05 "}));
    EXPECT_TRUE(w.commands().menuItem("mnuViewListAssign")->isEnabled());
    EXPECT_FALSE(w.commands().menuItem("mnuViewPlayList")->isEnabled());
}

// The switch's clean-up empties the screen; the next poll shows the disc again
// without reading its table of contents again.
TEST(PlayerScreen, switchingScreensClearsAndThePollShowsTheDiscAgain)
{
    PlayerRun run;
    frmMain &w = run.startPlayer();
    run.poll();
    ASSERT_EQ(run.label("lblCDTitle"), "Unlinked");

    w.ItemClick("2CD Title");
    w.ItemClick("1CD Player");
    EXPECT_EQ(run.label("lblCDTitle"), "");
    EXPECT_EQ(run.playList().topLevelItemCount(), 0);
    EXPECT_EQ(run.panel("Message"), "");
    EXPECT_FALSE(run.vcr("Play")->isEnabled());
    EXPECT_TRUE(run.screen().poll().timerEnabled());

    run.state.CurrentCdId = "00000000"; // a second read of the table of contents would compute it again
    run.poll();
    EXPECT_EQ(run.label("lblCDTitle"), "Unlinked");
    EXPECT_EQ(run.state.CurrentCdId, "00000000");
    EXPECT_EQ(run.playList().topLevelItemCount(), 3);
    EXPECT_TRUE(run.vcr("Play")->isEnabled());
}

// A click plays the entry; the poll follows the playing disc on the stepped clock.
TEST(PlayerScreen, clickOnAnEntryPlaysItAndThePollShowsItsTime)
{
    PlayerRun run;
    run.linkTones();
    frmMain &w = run.startPlayer();
    w.show();
    run.poll();

    run.click(2);
    EXPECT_TRUE(run.screen().CD_isPlaying());
    EXPECT_EQ(run.label("lblTrack"), "2 ");
    EXPECT_EQ(run.label("lblTrackTitle"), " Second Tone");
    EXPECT_EQ(run.label("lblTrackTime"), "0:04 ");
    EXPECT_EQ(run.panel("Message"), "Drive tones.cue Regular Play");
    EXPECT_EQ(run.screen().frame().buttonPicture("Play"), "PlayGreen");
    EXPECT_EQ(run.playList().currentItem(), run.playList().topLevelItem(1));

    run.clock.advance(2000);
    run.poll();
    EXPECT_EQ(run.label("lblTime"), "0:02 ");

    // Playing on into track 3, the poll shows the next entry.
    run.clock.advance(3000);
    run.poll();
    EXPECT_EQ(run.label("lblTrack"), "3 ");
    EXPECT_TRUE(run.screen().CD_isPlaying());
}

// An entry chosen while another is part played shows its own time at once, before
// any poll: 0:00 while the time counts up, its whole length while it counts down.
TEST(PlayerScreen, anEntryChosenAnewShowsItsOwnTimeAtOnce)
{
    struct Case
    {
        const char *timeItem;
        const char *partPlayed; // the first entry (3 s), 2 s in
        const char *chosen;     // the second entry (4 s), just chosen
    };
    for (const Case &c : {Case{"mnuViewElapsed", "0:02 ", "0:00 "}, Case{"mnuViewRemaining", "0:01 ", "0:04 "}}) {
        PlayerRun run;
        run.linkTones();
        frmMain &w = run.startPlayer();
        w.show();
        run.poll();
        w.commands().menuItem(c.timeItem)->trigger();
        ASSERT_TRUE(w.commands().isItemChecked(c.timeItem)) << c.timeItem;
        auto *time = w.findChild<QLabel *>("lblTime");
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(time->isVisible());

        run.click(1);
        run.clock.advance(2000);
        run.poll();
        ASSERT_EQ(time->text().toStdString(), c.partPlayed) << c.timeItem;

        run.click(2);
        EXPECT_EQ(run.label("lblTrack"), "2 ") << c.timeItem;
        EXPECT_EQ(run.label("lblTrackTime"), "0:04 ") << c.timeItem;
        EXPECT_EQ(time->text().toStdString(), c.chosen) << c.timeItem;
    }
}

namespace {

// Where a user points at a player-list entry (0-based row): its bypass box in
// the "X" column, as the list's style lays the box out, and its title.
QPoint bypassBoxPoint(QTreeWidget &list, int row)
{
    const QModelIndex index = list.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    option.text = index.data().toString();
    if (!option.text.isEmpty())
        option.features |= QStyleOptionViewItem::HasDisplay;
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

QPoint titlePoint(QTreeWidget &list, int row)
{
    return list.visualRect(list.model()->index(row, 2)).center();
}

void pressAndRelease(QTreeWidget &list, QPoint at)
{
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
}

bool storedBypass(PlayerRun &run, int track)
{
    auto rs = run.catalogue.database()->openRecordset(
        "SELECT \"Bypass\" FROM \"Tracks\" WHERE \"CD Title\" = 'Test Tones' AND \"Track Number\" = ?", {track});
    return rs->value(0).toBool();
}

} // namespace

// A click on an entry's bypass box ticks or clears the bypass and nothing more:
// nothing plays, the disc stays on its entry. A click on the rest of the entry
// plays it. Both while the disc stands and while it plays.
TEST(PlayerScreen, aClickOnTheBypassBoxChangesTheBypassOnly)
{
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "stopped");
        PlayerRun run;
        run.linkTones();
        frmMain &w = run.startPlayer();
        w.show();
        run.poll();
        QTreeWidget &list = run.playList();
        if (playing)
            pressAndRelease(list, titlePoint(list, 0));
        ASSERT_EQ(run.screen().CD_isPlaying(), playing);
        ASSERT_EQ(run.label("lblTrack"), "1 ");
        const QPoint box = bypassBoxPoint(list, 1);
        ASSERT_EQ(list.indexAt(box), list.model()->index(1, 0));

        for (const bool ticked : {true, false}) {
            SCOPED_TRACE(ticked ? "ticked" : "cleared");
            pressAndRelease(list, box);
            EXPECT_EQ(list.topLevelItem(1)->checkState(0), ticked ? Qt::Checked : Qt::Unchecked);
            EXPECT_EQ(storedBypass(run, 2), ticked);
            EXPECT_EQ(run.screen().CD_isPlaying(), playing);
            EXPECT_EQ(run.state.PlayIndex, 1);
            EXPECT_EQ(run.label("lblTrack"), "1 ");
            EXPECT_EQ(list.currentItem(), list.topLevelItem(0)) << "the disc's entry stays the chosen one";
        }

        pressAndRelease(list, titlePoint(list, 2));
        EXPECT_TRUE(run.screen().CD_isPlaying());
        EXPECT_EQ(run.state.PlayIndex, 3);
        EXPECT_EQ(run.label("lblTrack"), "3 ");
        EXPECT_EQ(list.currentItem(), list.topLevelItem(2));
        EXPECT_EQ(list.topLevelItem(2)->checkState(0), Qt::Unchecked);
        EXPECT_FALSE(storedBypass(run, 3));
    }
}

// Let go of a held seek button, the disc plays on from where the seek took it:
// later polls step no further, and the poll keeps its one-second pace.
TEST(PlayerScreen, lettingGoOfAHeldSeekButtonEndsTheSeek)
{
    struct Case
    {
        const char *button;
        int startMs;
        const char *held; // the time after one step of two seconds
    };
    for (const Case &c : {Case{"cmdFF", 0, "0:02 "}, Case{"cmdRewind", 4000, "0:02 "}}) {
        SCOPED_TRACE(c.button);
        PlayerRun run;
        run.set("Properties", "Skip", 2);
        run.linkTones();
        frmMain &w = run.startPlayer();
        w.show();
        run.poll();
        run.click(3); // five seconds long
        run.clock.advance(c.startMs);
        run.poll();
        QAbstractButton *button = run.screen().frame().holdButton(c.button);
        ASSERT_TRUE(button->isVisible());

        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_EQ(run.screen().poll().timerInterval(), 10);
        run.poll(); // one step
        QTest::mouseRelease(button, Qt::LeftButton);

        EXPECT_TRUE(run.screen().session().SeekMode.isEmpty());
        EXPECT_EQ(run.screen().poll().timerInterval(), 1000);
        for (int i = 0; i < 2; ++i)
            run.poll();
        EXPECT_EQ(run.label("lblTime"), c.held);
        EXPECT_TRUE(run.screen().CD_isPlaying());
        EXPECT_EQ(run.label("lblTrack"), "3 ");
    }
}

// The Drives menu lists the demo drives by their file names; choosing one reads its disc.
TEST(PlayerScreen, drivesMenuListsTheDemoDrivesAndAChangeReadsTheNewDisc)
{
    PlayerRun run({QStringLiteral("tones.cue"), QStringLiteral("mixed.cue")});
    frmMain &w = run.startPlayer();
    run.poll();
    QAction *drives = w.commands().menuItem("mnuDrives");
    ASSERT_NE(drives, nullptr);
    EXPECT_TRUE(drives->isVisible());
    QStringList captions;
    for (QAction *item : drives->menu()->actions())
        captions << item->text().remove('&');
    EXPECT_EQ(captions, (QStringList{"tones.cue", "mixed.cue"}));

    ASSERT_EQ(run.state.CurrentCdId, TonesId);
    w.drives()->mnuDrivesLetter_Click(1);
    EXPECT_EQ(run.label("lblCDTitle"), "Unlinked");
    EXPECT_EQ(run.panel("Message"), "Drive mixed.cue Ready");
    EXPECT_NE(run.state.CurrentCdId, TonesId);
    EXPECT_EQ(run.playList().topLevelItemCount(), run.state.DiscTrackCount);
}

TEST(PlayerScreen, dataDiscLeavesTheTransportOff)
{
    PlayerRun run({QStringLiteral("data.cue")});
    run.startPlayer();
    run.poll();
    EXPECT_EQ(run.panel("Message"), "Drive data.cue is not an audio CD.");
    EXPECT_EQ(run.column(2), (QStringList{"Data CD (not Audio CD)"}));
    EXPECT_FALSE(run.vcr("Play")->isEnabled());
    EXPECT_TRUE(run.vcr("Forward")->isVisible());
}

// A command the disc rules out is off on the toolbar as in the menu: the remaining
// time only for an audio disc.
TEST(PlayerScreen, theToolbarFollowsTheCommandsTheDiscAllows)
{
    for (const bool audio : {true, false}) {
        PlayerRun run({audio ? QStringLiteral("tones.cue") : QStringLiteral("data.cue")});
        frmMain &w = run.startPlayer();
        run.poll();
        EXPECT_EQ(w.commands().toolbarButton("tbrPlayer", "Track Time Remaining")->isEnabled(), audio) << audio;
    }
}

// Eject opens the door: the poll clears the player and asks for a disc; Eject
// again closes it and the disc is read anew.
TEST(PlayerScreen, ejectEmptiesThePlayerUntilTheDoorCloses)
{
    PlayerRun run;
    frmMain &w = run.startPlayer();
    run.poll();
    // As the CDDB Link screen shows a disc: its total time, and Refresh on.
    w.setPanelText("sbrCDDB", "Time", "0:13 ");
    w.commands().toolbarButton("tbrCDDB", "Refresh")->setEnabled(true);
    run.vcr("Eject")->trigger();
    run.poll();
    EXPECT_EQ(w.panelText("sbrCDDB", "Time"), "");
    EXPECT_FALSE(w.commands().toolbarButton("tbrCDDB", "Refresh")->isEnabled());
    EXPECT_EQ(run.label("lblCDTitle"), "");
    EXPECT_EQ(run.panel("Message"), "Drive tones.cue Insert audio CD, then wait.");
    EXPECT_TRUE(run.vcr("Eject")->isEnabled());
    EXPECT_FALSE(run.screen().frame().holdButton("cmdFF")->isVisibleTo(run.window.get()));

    run.vcr("Eject")->trigger();
    run.poll();
    EXPECT_EQ(run.label("lblCDTitle"), "Unlinked");
    EXPECT_EQ(run.playList().topLevelItemCount(), 3);
}

// The player flags that the main window owns signal their changes to the screens
// that reach them through the player role, and only their changes.
TEST(PlayerScreen, playerFlagsSignalEachChangeOnce)
{
    PlayerRun run;
    frmMain &w = run.startPlayer();
    PlayerState &flags = static_cast<HostPlayer &>(w).playerState();
    ASSERT_TRUE(flags.DoorClosed);
    QSignalSpy door(&flags, &PlayerState::doorClosedChanged);
    QSignalSpy loaded(&flags, &PlayerState::discLoadedChanged);
    QSignalSpy seekOnly(&flags, &PlayerState::seekOnlyChanged);

    run.poll();
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    run.poll(); // the same disc: nothing changes, nothing is signalled
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(door.count(), 0);

    run.vcr("Eject")->trigger();
    ASSERT_EQ(door.count(), 1);
    EXPECT_FALSE(door.at(0).at(0).toBool());
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_FALSE(loaded.at(1).at(0).toBool());
    EXPECT_FALSE(flags.DiscLoaded);
    run.poll(); // the door is open: still no disc
    EXPECT_EQ(loaded.count(), 2);

    run.vcr("Eject")->trigger();
    run.poll();
    EXPECT_EQ(door.count(), 2);
    EXPECT_TRUE(flags.DoorClosed);
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_TRUE(flags.DiscLoaded);
    EXPECT_GT(seekOnly.count(), 0) << "a new disc positions by seeking first";
}

// Timer1 restores the stored play mode and its marks; the layout saving stores it again.
TEST(PlayerScreen, startupRestoresThePlayModeAndTheLayoutStoresItAgain)
{
    struct Case
    {
        const char *stored;
        const char *item;
        const char *button;
        const char *saved;
    };
    for (const Case &c : {Case{"Continuous Play", "mnuPlayerRepeatDisc", "Repeat Disc", "Continuous Play"},
                          Case{"Random Play", "mnuPlayerRandom", "Random", "Random Play"},
                          Case{"Repeat Track", "mnuPlayerRepeatSong", "Repeat Track", "Repeat Track"},
                          Case{"Regular Play", "mnuPlayerRegular", "Regular", "Regular Play"},
                          Case{"", "mnuPlayerIntro", "Intro", "Intro Play"}}) {
        PlayerRun run;
        run.set("Appearance", "Play Method", c.stored);
        frmMain &w = run.startPlayer();
        int marked = 0;
        for (const char *item :
             {"mnuPlayerRegular", "mnuPlayerRepeatDisc", "mnuPlayerRepeatSong", "mnuPlayerIntro", "mnuPlayerRandom"})
            marked += w.commands().isItemChecked(item);
        EXPECT_EQ(marked, 1) << c.stored;
        EXPECT_TRUE(w.commands().isItemChecked(c.item)) << c.stored;
        EXPECT_TRUE(w.commands().toolbarButton("tbrPlayer", c.button)->isChecked()) << c.stored;
        EXPECT_TRUE(w.commands().isItemChecked("mnuViewElapsed")) << c.stored;
        EXPECT_EQ(run.label("lblTimeDef"), "Track Time Elapsed") << c.stored;
        w.Save_Layout();
        EXPECT_EQ(run.get("Appearance", "Play Method").toString(), c.saved) << c.stored;
    }
}

// A play-mode button marks its menu item, the other way round too.
TEST(PlayerScreen, playModeButtonAndMenuItemAgree)
{
    PlayerRun run;
    frmMain &w = run.startPlayer();
    run.poll();
    w.commands().toolbarButton("tbrPlayer", "Random")->trigger();
    EXPECT_TRUE(w.commands().isItemChecked("mnuPlayerRandom"));
    EXPECT_FALSE(w.commands().isItemChecked("mnuPlayerRegular"));
    EXPECT_EQ(run.panel("Message"), "Drive tones.cue Random Play");
    w.commands().menuItem("mnuPlayerRepeatSong")->trigger();
    EXPECT_TRUE(w.commands().toolbarButton("tbrPlayer", "Repeat Track")->isChecked());
    EXPECT_FALSE(w.commands().toolbarButton("tbrPlayer", "Random")->isChecked());
    w.Save_Layout();
    EXPECT_EQ(run.get("Appearance", "Play Method").toString(), "Repeat Track");
}

// The transport's buttons on the player frame each reach their own command: from
// the second entry playing, Next and Previous play their neighbours, Stop ends it.
TEST(PlayerScreen, transportButtonsMoveThroughTheList)
{
    struct Case
    {
        const char *key;
        const char *track;
        bool playing;
    };
    for (const Case &c : {Case{"Next", "3 ", true}, Case{"Prev", "1 ", true}, Case{"Stop", "1 ", false}}) {
        PlayerRun run;
        run.linkTones();
        frmMain &w = run.startPlayer();
        w.show();
        run.poll();
        run.click(2);
        ASSERT_TRUE(run.screen().CD_isPlaying()) << c.key;

        run.vcr(c.key)->trigger();
        EXPECT_EQ(run.label("lblTrack").toStdString(), c.track) << c.key;
        EXPECT_EQ(run.screen().CD_isPlaying(), c.playing) << c.key;
    }
}

// The CDDB Link screen's list shows the disc as the player list does: number,
// title and time of every track.
TEST(PlayerScreen, cddbLinkListShowsTheDiscsTracksLikeThePlayerList)
{
    PlayerRun run;
    run.linkTones();
    frmMain &w = run.startPlayer();
    w.show();
    w.ItemClick("1CDDB Link");
    run.poll();

    auto *cddb = qobject_cast<QTreeWidget *>(w.list("lvwCddbList"));
    ASSERT_NE(cddb, nullptr);
    ASSERT_EQ(cddb->topLevelItemCount(), 3);
    for (int c = 1; c <= 3; ++c) {
        QStringList texts;
        for (int i = 0; i < cddb->topLevelItemCount(); ++i)
            texts << cddb->topLevelItem(i)->text(c);
        EXPECT_EQ(texts, c == 1   ? (QStringList{"1", "2", "3"})
                         : c == 2 ? (QStringList{"First Tone", "Second Tone", "Third Tone"})
                                  : (QStringList{"0:03 ", "0:04 ", "0:05 "}))
            << "column " << c;
    }
    EXPECT_EQ(cddb->topLevelItem(0)->textAlignment(3), int(Qt::AlignRight | Qt::AlignVCenter));
}

// Rows that overflow a player list whose columns fill it narrow the title column
// by the scroll bar's width; rows that fit leave it as it was.
TEST(PlayerScreen, overflowingRowsMakeRoomForTheScrollBar)
{
    struct Case
    {
        int rowsThatFit; // the disc has 3
        bool narrowed;
    };
    for (const Case &c : {Case{2, true}, Case{3, false}}) {
        PlayerRun run;
        frmMain &w = run.startPlayer();
        w.show();
        QTreeWidget &list = run.playList();
        list.resize(list.width(), PlayerFrame::px(c.rowsThatFit * 274 + 100));
        QHeaderView *header = list.header();
        for (int column : {0, 1, 3})
            header->resizeSection(column, PlayerFrame::px(400));
        // The columns fill the list but for less than its margin.
        const int title = list.width() - 3 * PlayerFrame::px(400) - PlayerFrame::px(100);
        header->resizeSection(2, title);

        run.poll();
        ASSERT_EQ(list.topLevelItemCount(), 3) << c.rowsThatFit;
        EXPECT_EQ(header->sectionSize(2), c.narrowed ? title - PlayerFrame::px(run.state.ScrollBarWidth) : title)
            << c.rowsThatFit;
    }
}
