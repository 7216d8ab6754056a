// The player poll where a list ends, where the drive's answers fail, and where
// a box it raises lets events run.
#include "TransportRig.h"

#include "platform/dao/Error.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

using State = PlayerDisplay::TransportState;

class PollRig : public TransportRig
{
protected:
    void playFrom(int index)
    {
        state.PlayIndex = index;
        positioner.Access_Track(TrackPositioner::WhenPaused::Position);
        transport.CD_Play();
        poll.CD_Refresh();
    }
    // The disc linked to a title whose custom play list is `playList`, shown as that list.
    void showCustomList(const QString &playList)
    {
        addLinkedDisc(QStringLiteral("Wall"), state.CurrentCdId, playList);
        screen.title.clear();
        player.DiscLoaded = false;
        disc.Get_CDInfo();
        ASSERT_EQ(lists.rows().size(), playList.count(QLatin1Char(',')));
    }
};

// A custom list that goes back to an earlier disc track plays each entry once
// and then stops, in Regular Play.
TEST_F(PollRig, customListPlaysItsEntriesOnceAndStops)
{
    showCustomList(QStringLiteral("5,1,"));
    mode(Mode::RegularPlay);
    playFrom(1);
    EXPECT_EQ(session.CurrentTrack, 5);

    clock.advance(61000); // track 5, the disc's last, has played out: the disc stops
    poll.CD_Refresh();
    EXPECT_EQ(state.PlayIndex, 2);
    EXPECT_EQ(session.CurrentTrack, 1);
    EXPECT_TRUE(drive.CD_isPlaying());

    clock.advance(61000); // track 1 played out: the disc plays on into track 2
    poll.CD_Refresh();
    EXPECT_EQ(display.transport, State::Stopped);
    EXPECT_FALSE(drive.CD_isPlaying());
    EXPECT_EQ(state.PlayIndex, 2);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Stopped");

    // And it stays stopped.
    clock.advance(5000);
    poll.CD_Refresh();
    EXPECT_FALSE(drive.CD_isPlaying());
    EXPECT_EQ(state.PlayIndex, 2);
}

// The last playable entry played out, each mode; found at the second it ends or
// a poll later (a missed second), and with the disc playing on into a bypassed track.
TEST_F(PollRig, theEndOfTheListFollowsTheMode)
{
    const struct
    {
        const char *name;
        Mode mode;
        int from;
        QList<int> bypassed;
        int after; // ms played past the entry's start
        bool playing;
        int entry;
    } cases[] = {
        {"regular, on time", Mode::RegularPlay, 5, {}, 60000, false, 5},
        {"regular, a poll late", Mode::RegularPlay, 5, {}, 63000, false, 5},
        // Stopped, and positioned by Next: on the last entry, bypassed or not.
        {"regular, into a bypassed track", Mode::RegularPlay, 3, {4, 5}, 61000, false, 5},
        {"continuous starts again", Mode::ContinuousPlay, 5, {1}, 61000, true, 2},
        {"repeat track plays it again", Mode::RepeatTrack, 5, {}, 61000, true, 5},
        {"intro stops and moves on", Mode::IntroPlay, 5, {}, 61000, false, 1},
        {"random stops on a drawn entry", Mode::RandomPlay, 5, {}, 61000, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 5; ++i)
            lists.lvwPlayList_ItemCheck(i, false);
        bypass(c.bypassed);
        mode(c.mode);
        draws = {0.3};
        playFrom(c.from);
        clock.advance(c.after);
        poll.CD_Refresh();
        poll.CD_Refresh();
        EXPECT_EQ(drive.CD_isPlaying(), c.playing);
        EXPECT_EQ(display.transport, c.playing ? State::Playing : State::Stopped);
        EXPECT_EQ(state.PlayIndex, c.entry);
        if (c.playing)
            EXPECT_EQ(position().left(7), QStringLiteral("%1:00:0").arg(session.CurrentTrack, 2, 10, QChar('0')));
    }
}

// A position the drive does not give is not track 0: the poll skips, and the
// next one follows the disc again.
TEST_F(PollRig, aFailedPositionReplyIsSkipped)
{
    playFrom(2);
    clock.advance(3000);
    cd->failNextCommand(QStringLiteral("status cd1 position wait"));
    const qsizetype at = mark();
    poll.CD_Refresh();
    EXPECT_EQ(session.CurrentTrack, 2);
    EXPECT_EQ(state.PlayIndex, 2);
    EXPECT_TRUE(sentSince(at).filter(QRegularExpression("^(play|stop|seek) ")).isEmpty())
        << sentSince(at).join(" | ").toStdString();
    EXPECT_TRUE(poll.timerEnabled());
    poll.CD_Refresh();
    EXPECT_EQ(display.time, "0:03 ");
}

// A box raised inside a poll lets the timer's tick run: that tick polls nothing,
// and the poll re-arms the timer at its end.
TEST_F(PollRig, aBoxInsideAPollStartsNoSecondPoll)
{
    mode(Mode::RepeatTrack);
    playFrom(1);
    screen.selected.clear(); // Repeat Track with no entry selected: CD_Next fails with a box
    clock.advance(61000);
    QStringList during;
    MessageBoxScript inner;
    inner.queueAnswer(1, [&] {
        poll.setTimerEnabled(false);
        const qsizetype at = mark();
        poll.CD_Refresh();
        during = sentSince(at);
    });
    poll.CD_Refresh();
    ASSERT_EQ(inner.shown().size(), 1);
    EXPECT_TRUE(during.isEmpty()) << during.join(" | ").toStdString();
    EXPECT_TRUE(poll.timerEnabled());
}

// A failure that escapes the poll ends that poll only: the timer is armed again
// at the pace of the moment, and the next tick polls again.
TEST_F(PollRig, aFailureThatEscapesThePollStillArmsTheTimer)
{
    const struct
    {
        const char *name;
        std::function<void()> fail;
        const char *seekMode;
        int interval;
    } cases[] = {
        {"a runtime error", [] { throw std::runtime_error("injected"); }, "", 1000},
        {"a database error", [] { throw dao::Error(3044, QStringLiteral("injected")); }, "", 1000},
        {"anything else", [] { throw 42; }, "", 1000},
        {"while a seek is held", [] { throw std::runtime_error("injected"); }, "FF", 10},
    };
    cd->eject(); // the poll's clean-up of an empty drive fails
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.seekMode)
            poll.seekPressed(QLatin1String(c.seekMode));
        else
            poll.seekReleased();
        poll.setTimerEnabled(false);
        clearFails = c.fail;
        const int before = clears;
        EXPECT_NO_THROW(poll.CD_Refresh());
        EXPECT_EQ(clears, before + 1);
        EXPECT_TRUE(poll.timerEnabled());
        EXPECT_EQ(poll.timerInterval(), c.interval);

        clearFails = nullptr;
        poll.CD_Refresh();
        EXPECT_EQ(clears, before + 2) << "the next tick polls";
    }
}

// On the Offline Link screen without a drive, its list is switched off.
TEST_F(PollRig, noDriveOnTheOfflineLinkScreenDisablesItsList)
{
    state.CurrentDrive.clear();
    state.CurrentScreen = Screen::OfflineLink;
    poll.CD_Refresh();
    EXPECT_EQ(screen.offlineList, std::optional<bool>(false));
    EXPECT_EQ(screen.panel("sbrOffline", "Message"), PlayerPoll::noDriveText());
}

// Switching screens while the disc plays shows the current entry again, without
// disturbing the playback.
TEST_F(PollRig, aPendingRefreshShowsTheEntryAgainWithoutRepositioning)
{
    playFrom(3);
    clock.advance(20000);
    display.shown.clear();
    session.PlayerRefreshPending = true;
    const qsizetype at = mark();
    poll.CD_Refresh();
    EXPECT_FALSE(session.PlayerRefreshPending);
    ASSERT_FALSE(display.shown.isEmpty());
    EXPECT_EQ(display.shown.constLast().track.trimmed(), "3");
    EXPECT_TRUE(sentSince(at).filter(QRegularExpression("^(play|seek|stop) ")).isEmpty())
        << sentSince(at).join(" | ").toStdString();
    EXPECT_EQ(display.time, "0:20 ");
}

} // namespace
