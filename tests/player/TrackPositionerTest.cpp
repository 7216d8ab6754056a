// Showing and positioning the player list's current entry, and the commands it
// sends to the drive, on a test drive that logs them and a stepped clock.
#include "PlayerRig.h"

#include <gtest/gtest.h>

namespace {

// SetUp fills the unlinked song list of a disc with five tracks of one minute each, so entry n is
// track n.
class Positioning : public ::testing::Test, public PlayerRig
{
protected:
    void SetUp() override
    {
        cd = chooseFiveMinuteDisc();
        reader.Compute_CD_ID();
        session.AudioDisc = true;
        state.CurrentKey = PlayerSession::UnlinkedKey;
        lists.Display_SongList();
        ASSERT_EQ(lists.rows().size(), 5);
    }

    // The commands the drive received from now on.
    QStringList sentSince(qsizetype mark) const { return cd->commandLog().mid(mark); }
    // The log size now, to be handed to sentSince after the call being tested.
    qsizetype mark() const { return cd->commandLog().size(); }
    // Sets the drive's state directly, past the positioner; any MCI error fails the case at once.
    void send(const QString &command) { ASSERT_EQ(mci.sendString(command), 0) << command.toStdString(); }

    // The drive chooseFiveMinuteDisc returns; it logs every command it receives.
    TestDrive *cd = nullptr;
};

// The mode query each positioning call sends first.
const QString Mode = QStringLiteral("status cd1 mode wait");
const QString Milliseconds = QStringLiteral("set cd1 time format milliseconds wait");
const QString Tmsf = QStringLiteral("set cd1 time format tmsf wait");

// The three commands that read a track's start and length in milliseconds.
QStringList learn(int track)
{
    return {Milliseconds, QStringLiteral("status cd1 position track %1 wait").arg(track),
            QStringLiteral("status cd1 length track %1 wait").arg(track)};
}

TEST_F(Positioning, commandsSentForEachStateOfTheDrive)
{
    const struct
    {
        const char *name;
        bool playing;
        bool seekOnly;
        int previousTrack;
        // Each case stops the drive and sets TMSF before it runs. A stopped drive gets seek or
        // play. An extra mode query follows when a previous track is set. A drive already playing
        // on from the track before gets no command at all.
        QStringList after; // what follows the mode query and learning track 5
        bool seekOnlyAfter;
    } cases[] = {
        {"stopped, seek only", false, true, -1, {Tmsf, QStringLiteral("seek cd1 to 5")}, false},
        {"stopped", false, false, -1, {Tmsf, QStringLiteral("play cd1 from 5")}, false},
        {"stopped, after track 4", false, false, 4, {Mode, Tmsf, QStringLiteral("play cd1 from 5")}, false},
        {"playing on from track 4", true, false, 4, {Mode}, false},
        {"playing another track", true, false, 2, {Tmsf, QStringLiteral("play cd1 from 5")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        send(QStringLiteral("stop cd1 wait"));
        send(QStringLiteral("set cd1 time format tmsf wait"));
        if (c.playing)
            send(QStringLiteral("play cd1 from 4"));
        player.SeekOnly = c.seekOnly;
        session.PreviousTrack = c.previousTrack;
        state.PlayIndex = 5;
        const qsizetype before = mark();

        positioner.Position_Track();

        EXPECT_EQ(sentSince(before), QStringList{Mode} + learn(5) + c.after);
        EXPECT_EQ(session.CurrentTrack, 5);
        // Track 5 starts four minutes after track 1, at 2 s of lead-in.
        EXPECT_EQ(session.TrackStartMs, 2000 + 4 * 60000);
        EXPECT_EQ(session.TrackEndMs - session.TrackStartMs, 60000);
        // A seek-only positioning clears SeekOnly, so the next one plays.
        EXPECT_EQ(player.SeekOnly, c.seekOnlyAfter);
        // The entry positioned to is the last row selected on the screen.
        EXPECT_EQ(screen.selected.value(screen.selected.size() - 1), 5);
    }
}

TEST_F(Positioning, pausedDiscIsLeftWhereItIs)
{
    send(QStringLiteral("play cd1 from 2"));
    send(QStringLiteral("pause cd1"));
    session.CurrentTrack = 2;
    state.PlayIndex = 4;
    const qsizetype before = mark();

    positioner.Access_Track();

    EXPECT_EQ(sentSince(before), QStringList{Mode});
    EXPECT_EQ(session.CurrentTrack, 2);
    // Paused, only the mode is queried: no track is read, and no row is selected.
    EXPECT_TRUE(screen.selected.isEmpty());
    ASSERT_EQ(display.shown.size(), 1); // the new entry is shown all the same
    EXPECT_EQ(display.shown[0].title, QLatin1String(" Track 4"));
}

TEST_F(Positioning, clickWhilePausedPlaysTheChosenEntry)
{
    send(QStringLiteral("play cd1 from 1"));
    send(QStringLiteral("pause cd1"));
    session.CurrentTrack = 1;
    const qsizetype before = mark();

    positioner.lvwPlayList_ItemClick(3);

    EXPECT_EQ(state.PlayIndex, 3);
    EXPECT_EQ(session.CurrentTrack, 3);
    EXPECT_TRUE(sentSince(before).contains(QStringLiteral("play cd1 from 3")));
    // A click on a paused disc moves to the entry, plays it from the drive and reports play to the
    // transport.
    EXPECT_EQ(transport.calls, QStringList{QStringLiteral("play")});
}

TEST_F(Positioning, clickPlaysOnlyOnThePlayerScreenWithTheAssignmentClosed)
{
    state.CurrentScreen = Screen::CDDBLink;
    positioner.lvwPlayList_ItemClick(2);
    screen.setCommandChecked(PlayerCommand::ListAssign, true);
    state.CurrentScreen = Screen::CDPlayer;
    positioner.lvwPlayList_ItemClick(2);

    // Neither click does anything: one was on the CDDB Link screen, the other on the player screen
    // with the list assignment checked.
    EXPECT_EQ(state.PlayIndex, 0);
    EXPECT_TRUE(transport.calls.isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Positioning, afterAStopTheFirstPositioningSeeksAndTheNextPlays)
{
    player.SeekOnly = true;
    state.PlayIndex = 2;
    positioner.Access_Track();
    EXPECT_EQ(cd->commandLog().constLast(), QLatin1String("seek cd1 to 2"));
    positioner.Access_Track();
    EXPECT_EQ(cd->commandLog().constLast(), QLatin1String("play cd1 from 2"));
}

TEST_F(Positioning, accessTrackShowsTheEntry)
{
    state.PlayIndex = 2;
    positioner.Access_Track();
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown[0].track, QLatin1String("2 "));
    EXPECT_EQ(display.shown[0].title, QLatin1String(" Track 2"));
    EXPECT_EQ(display.shown[0].length, QLatin1String("1:00 "));
    // The time shown is elapsed time, 0:00 at the start; with track time remaining checked it
    // shows the track's full 1:00.
    EXPECT_EQ(display.shown[0].time, QLatin1String("0:00 "));
    EXPECT_EQ(session.TrackSeconds, 60);

    screen.setCommandChecked(PlayerCommand::TrackTimeRemaining, true);
    positioner.Access_Track();
    EXPECT_EQ(display.shown[1].time, QLatin1String("1:00 "));
}

TEST_F(Positioning, titleFontFollowsTheCaptionLength)
{
    const struct
    {
        int characters; // of the caption, the leading blank included
        int points;
    } cases[] = {{1, 12}, {27, 12}, {28, 10}, {35, 10}, {36, 8}, {70, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(TrackPositioner::titlePointSize(QString(c.characters, QLatin1Char('x'))), c.points);
    }
}

TEST_F(Positioning, anEntryThatCannotBeShownReportsAndStops)
{
    const struct
    {
        const char *name;
        int playIndex;
        const char *number;
    } cases[] = {
        {"no entry chosen", 0, "9 "},
        {"beyond the list", 6, "9 "},
        {"track not on the disc, so no length", 1, "13 "},
    };
    // A custom play list whose first entry names a track the disc lacks.
    session.linkedDisc = DiscRecord{QStringLiteral("Gone"), {}, {}, QStringLiteral("9,2,")};
    lists.Display_CustomList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clearShown();
        transport.calls.clear();
        state.PlayIndex = c.playIndex;
        const qsizetype before = mark();
        boxes.queueAnswer(MsgAnswer::Ok);

        positioner.Access_Track();

        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].title, QLatin1String("Access Track"));
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QLatin1String(c.number))) << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(boxes.shown()[0].style, QLatin1String("16"));
        // The error box comes with a stop on the transport, and nothing at all is sent to the
        // drive.
        EXPECT_EQ(transport.calls, QStringList{QStringLiteral("stop")});
        EXPECT_TRUE(sentSince(before).isEmpty());
    }
}

TEST_F(Positioning, isPlayingFollowsTheDrive)
{
    EXPECT_FALSE(positioner.CD_isPlaying());
    send(QStringLiteral("play cd1 from 1"));
    EXPECT_TRUE(positioner.CD_isPlaying());
    // A clock step alone leaves the drive playing; only the pause ends it.
    clock.advance(1000);
    EXPECT_TRUE(positioner.CD_isPlaying());
    send(QStringLiteral("pause cd1"));
    EXPECT_FALSE(positioner.CD_isPlaying());
}

} // namespace
