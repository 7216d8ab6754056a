// The transport, the play modes and the player poll on a test drive of five
// one-minute tracks with a stepped clock.
#include "TransportRig.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Which entry Next and Previous position, by mode, from where, past which bypassed entries.
TEST_F(TransportRig, nextAndPreviousChooseTheEntryOfTheMode)
{
    const struct
    {
        const char *name;
        Mode mode;
        bool next;
        int from;
        QList<int> bypassed;
        int expected; // PlayIndex afterwards
        bool positioned;
    } cases[] = {
        {"regular next skips bypassed", Mode::RegularPlay, true, 3, {4}, 5, true},
        {"regular next ends on the last, bypassed", Mode::RegularPlay, true, 3, {4, 5}, 5, true},
        {"regular next at the last repeats it", Mode::RegularPlay, true, 5, {}, 5, true},
        {"regular previous never wraps", Mode::RegularPlay, false, 1, {}, 1, false},
        {"regular previous past bypassed", Mode::RegularPlay, false, 3, {1, 2}, 3, false},
        {"continuous next wraps", Mode::ContinuousPlay, true, 5, {1}, 2, true},
        {"continuous previous wraps", Mode::ContinuousPlay, false, 1, {5}, 4, true},
        {"continuous all bypassed", Mode::ContinuousPlay, true, 2, {1, 2, 3, 4, 5}, 2, false},
        {"intro next wraps", Mode::IntroPlay, true, 5, {}, 1, true},
        {"intro previous stops at 1", Mode::IntroPlay, false, 1, {}, 1, false},
        {"no entry chosen, continuous previous", Mode::ContinuousPlay, false, 0, {}, 5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 5; ++i)
            lists.lvwPlayList_ItemCheck(i, false);
        if (c.bypassed.size() == 5)
            boxes.queueAnswer(1); // the all-bypassed notice
        bypass(c.bypassed);
        boxes.clearShown();
        mode(c.mode);
        state.PlayIndex = c.from;
        const int shownBefore = int(display.shown.size());
        if (c.next)
            transport.CD_Next();
        else
            transport.CD_Prev();
        EXPECT_EQ(state.PlayIndex, c.expected);
        EXPECT_EQ(display.shown.size() > shownBefore, c.positioned);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

TEST_F(TransportRig, randomChoiceSkipsTheCurrentAndBypassedEntries)
{
    mode(Mode::RandomPlay);
    bypass({2});
    state.PlayIndex = 1;
    // Draws land on entry 1 (current), 2 (bypassed), then 4.
    draws = {0.0, 0.25, 0.7};
    transport.CD_Next();
    EXPECT_EQ(state.PlayIndex, 4);
    EXPECT_TRUE(draws.isEmpty());

    // Only the current entry is playable: nothing changes, and nothing is drawn.
    bypass({1, 3, 5});
    boxes.clearShown();
    state.PlayIndex = 4;
    draws = {0.0};
    transport.CD_Prev();
    EXPECT_EQ(state.PlayIndex, 4);
    EXPECT_EQ(draws.size(), 1);
}

TEST_F(TransportRig, commandLineTrackStartsTheFirstNext)
{
    session.CommandTrack = QStringLiteral("4");
    state.PlayIndex = 0;
    transport.CD_Next();
    EXPECT_EQ(state.PlayIndex, 4);
    EXPECT_TRUE(session.CommandTrack.isEmpty());
}

TEST_F(TransportRig, playPauseStopShowTheirStateAndSendTheirCommands)
{
    const qsizetype at = mark();
    transport.CD_Play();
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Playing);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Regular Play");
    EXPECT_TRUE(drive.CD_isPlaying());

    transport.CD_Pause();
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Paused);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Paused");
    EXPECT_EQ(pollRuns.runs, 1);
    transport.CD_Pause(); // paused: Pause resumes
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Playing);

    transport.CD_Stop();
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Stopped);
    EXPECT_TRUE(player.SeekOnly);
    EXPECT_EQ(display.time, "");
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Stopped");
    transport.CD_Pause(); // stopped: Pause does nothing
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Stopped);
    EXPECT_EQ(sentSince(at).filter(QRegularExpression("^(play|pause|stop) ")),
              (QStringList{"play cd1", "pause cd1", "play cd1", "stop cd1 wait"}));
}

TEST_F(TransportRig, playInIntroWhilePlayingSwitchesToRegular)
{
    mode(Mode::IntroPlay);
    EXPECT_EQ(transport.IntroSeconds(), 10);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Intro Play (10 seconds)");
    transport.tbrVCR1_ButtonClick(QStringLiteral("Play"));
    EXPECT_EQ(transport.playMode(), Mode::IntroPlay); // it was not playing yet
    transport.tbrVCR1_ButtonClick(QStringLiteral("Play"));
    EXPECT_EQ(transport.playMode(), Mode::RegularPlay);
    EXPECT_EQ(transport.IntroSeconds(), 0);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Regular Play");
}

TEST_F(TransportRig, startupRestoresTheStoredPlayMethod)
{
    const struct
    {
        QVariant stored;
        Mode mode;
    } cases[] = {{"Continuous Play", Mode::ContinuousPlay},
                 {"Repeat Track", Mode::RepeatTrack},
                 {"Random Play", Mode::RandomPlay},
                 {"Regular Play", Mode::RegularPlay},
                 {"Intro Play", Mode::IntroPlay},
                 {"", Mode::IntroPlay},
                 {QVariant(), Mode::IntroPlay},
                 {"Shuffle", Mode::IntroPlay}};
    for (const auto &c : cases) {
        appearance.fields.insert(QStringLiteral("Play Method"), c.stored);
        screen.checked[Mode::TrackTimeRemaining] = true;
        transport.restorePlayMode();
        EXPECT_EQ(transport.playMode(), c.mode) << c.stored.toString().toStdString();
        for (Mode other :
             {Mode::RegularPlay, Mode::ContinuousPlay, Mode::RepeatTrack, Mode::IntroPlay, Mode::RandomPlay})
            EXPECT_EQ(screen.checked.value(other), other == c.mode);
        EXPECT_TRUE(screen.checked.value(Mode::TrackTimeElapsed));
        EXPECT_FALSE(screen.checked.value(Mode::TrackTimeRemaining));
        EXPECT_EQ(display.timeDefinition, "Track Time Elapsed");
    }
}

// A new disc found stopped is positioned on its first entry and shows Ready.
TEST_F(TransportRig, pollPositionsANewDiscAndShowsItsTime)
{
    player.SeekOnly = true;
    poll.CD_Refresh();
    EXPECT_EQ(state.PlayIndex, 1);
    EXPECT_EQ(session.CurrentTrack, 1);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Ready");
    EXPECT_FALSE(drive.CD_isPlaying());
    EXPECT_TRUE(poll.timerEnabled());

    transport.CD_Play();
    clock.advance(7000);
    poll.CD_Refresh();
    EXPECT_EQ(display.time, "0:07 ");
    EXPECT_EQ(display.timeDefinition, "Track Time Elapsed");
    EXPECT_EQ(screen.caption, "CD Player - Orvak");

    screen.checked[Mode::TrackTimeRemaining] = true;
    screen.minimized = true;
    poll.CD_Refresh();
    EXPECT_EQ(display.time, "0:53 ");
    EXPECT_EQ(display.timeDefinition, "Track Time Remaining");
    EXPECT_EQ(screen.caption, "[01]  0:53  - Orvak Player");
}

// Intro Play moves on once the track's seconds pass the intro.
TEST_F(TransportRig, pollEndsAnIntro)
{
    player.SeekOnly = true;
    poll.CD_Refresh();
    mode(Mode::IntroPlay);
    transport.CD_Play();
    clock.advance(10000);
    poll.CD_Refresh();
    EXPECT_EQ(state.PlayIndex, 1);
    clock.advance(1000);
    poll.CD_Refresh();
    EXPECT_EQ(state.PlayIndex, 2);
    EXPECT_TRUE(drive.CD_isPlaying());
}

// The end of the disc in Regular Play stops on the last entry; in Continuous
// Play the list starts again.
TEST_F(TransportRig, pollAtTheEndOfTheDiscFollowsTheMode)
{
    for (Mode m : {Mode::RegularPlay, Mode::ContinuousPlay}) {
        SCOPED_TRACE(int(m));
        mode(m);
        state.PlayIndex = 5;
        transport.CD_Play();
        positioner.Access_Track(TrackPositioner::WhenPaused::Position);
        poll.CD_Refresh();
        clock.advance(61000);
        poll.CD_Refresh();
        if (m == Mode::RegularPlay) {
            EXPECT_EQ(state.PlayIndex, 5);
            EXPECT_FALSE(drive.CD_isPlaying());
            EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Stopped");
        } else {
            EXPECT_EQ(state.PlayIndex, 1);
            EXPECT_TRUE(drive.CD_isPlaying());
        }
    }
}

// A held seek button steps by Properties "Skip" and never leaves the track; let go,
// it hands the focus back to the player list.
TEST_F(TransportRig, heldSeekButtonsStepWithinTheTrack)
{
    state.PlayIndex = 2;
    transport.CD_Play();
    positioner.Access_Track(TrackPositioner::WhenPaused::Position);
    poll.CD_Refresh();
    clock.advance(10000);

    poll.seekPressed(QStringLiteral("FF"));
    EXPECT_EQ(poll.timerInterval(), 10);
    qsizetype at = mark();
    poll.CD_Refresh();
    // Track 2 starts 62 s into the disc and ends at 122 s.
    EXPECT_TRUE(sentSince(at).contains("play cd1 from 77000")) << sentSince(at).join(" | ").toStdString();

    clock.advance(40000); // at 117 s: fast-forward would leave the track and sends nothing
    at = mark();
    poll.CD_Refresh();
    EXPECT_TRUE(sentSince(at).filter("play cd1 from").isEmpty()) << sentSince(at).join(" | ").toStdString();

    poll.seekPressed(QStringLiteral("Rewind"));
    drive.send(QStringLiteral("set"), QStringLiteral(" time format milliseconds wait"));
    drive.send(QStringLiteral("play"), QStringLiteral(" from 63000"));
    at = mark();
    poll.CD_Refresh();
    // Rewind stops at the start of the track.
    EXPECT_TRUE(sentSince(at).contains("play cd1 from 62000")) << sentSince(at).join(" | ").toStdString();
    const int focused = screen.focused;
    poll.seekReleased();
    EXPECT_TRUE(session.SeekMode.isEmpty());
    EXPECT_EQ(poll.timerInterval(), 1000);
    EXPECT_EQ(screen.focused, focused + 1) << "the focus goes back to the player list";
}

// The drive empty: the player is cleared and asks for a disc; a disc inserted
// then starts playing once read.
TEST_F(TransportRig, pollWithoutADiscAsksForOneAndPlaysTheNextDisc)
{
    cd->eject();
    poll.CD_Refresh();
    EXPECT_FALSE(player.DiscLoaded);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), "Drive cd1 Insert audio CD, then wait.");
    EXPECT_EQ(screen.panel("sbrCDDB", "Message"), "Drive cd1 Insert audio CD, then wait.");
    EXPECT_EQ(display.ejectEnabled, std::optional<bool>(true));
    EXPECT_FALSE(player.SeekOnly);
    EXPECT_TRUE(poll.timerEnabled());

    cd->insert(fiveMinuteDisc());
    poll.CD_Refresh();
    EXPECT_TRUE(player.DiscLoaded);
    EXPECT_TRUE(drive.CD_isPlaying());
    EXPECT_EQ(session.CurrentTrack, 1);

    state.CurrentDrive.clear();
    poll.CD_Refresh();
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), PlayerPoll::noDriveText());
    EXPECT_EQ(display.ejectEnabled, std::optional<bool>(false));
}

} // namespace

namespace {

// Repeat Track takes the selected entry for Next and Previous alike; with none
// selected, Next reports the failure and stops.
TEST_F(TransportRig, repeatTrackPositionsTheSelectedEntryAgain)
{
    mode(Mode::RepeatTrack);
    state.PlayIndex = 2;
    screen.selected = {4};
    transport.CD_Next();
    EXPECT_EQ(state.PlayIndex, 4);
    screen.selected = {3};
    transport.CD_Prev();
    EXPECT_EQ(state.PlayIndex, 3);

    // With none selected, Next and Previous alike report the failure and stop.
    screen.selected.clear();
    for (const bool next : {true, false}) {
        boxes.clearShown();
        transport.CD_Play();
        if (next)
            transport.CD_Next();
        else
            transport.CD_Prev();
        ASSERT_EQ(boxes.shown().size(), 1) << next;
        EXPECT_TRUE(boxes.shown().constFirst().text.startsWith("5 ")) << boxes.shown().constFirst().text.toStdString();
        EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Stopped) << next;
        EXPECT_FALSE(drive.CD_isPlaying()) << next;
        EXPECT_EQ(state.PlayIndex, 3);
    }
    boxes.clearShown();
}

// With two entries, Random Play always takes the other one.
TEST_F(TransportRig, randomWithTwoPlayableEntriesTakesTheOther)
{
    mode(Mode::RandomPlay);
    bypass({3, 4, 5});
    boxes.clearShown();
    for (int from : {1, 2, 1}) {
        state.PlayIndex = from;
        draws = {0.0, 0.1, 0.3, 0.99};
        transport.CD_Next();
        EXPECT_EQ(state.PlayIndex, 3 - from);
    }
}

// Random Play draws on one generator, seeded once: from a given seed its choices
// follow that seed's sequence draw after draw, never the same first draw again.
TEST_F(TransportRig, randomPlayDrawsOnOneGeneratorSeededOnce)
{
    Transport own{state, player, session, drive, lists, positioner, screen, mirror, pollRuns, properties, appearance};
    own.choosePlayMode(Mode::RandomPlay);
    own.seedRandom(2024);
    QRandomGenerator sequence(2024);
    QList<int> chosen, drawn;
    for (int i = 0; i < 12; ++i) {
        // From no entry every draw is taken: one draw per choice.
        state.PlayIndex = 0;
        own.CD_Next();
        chosen.append(state.PlayIndex);
        drawn.append(int(sequence.generateDouble() * 5) + 1);
    }
    EXPECT_EQ(chosen, drawn);
}

// The transport buttons: Restart plays the current entry from its start, Stop
// stops on the first entry the mode gives, Prev and Next end playing.
TEST_F(TransportRig, transportButtonsRunTheirSequences)
{
    bypass({1});
    boxes.clearShown();
    state.PlayIndex = 3;
    positioner.Access_Track(TrackPositioner::WhenPaused::Position);
    transport.CD_Play();
    clock.advance(20000);

    transport.tbrVCR1_ButtonClick(QStringLiteral("Restart"));
    EXPECT_EQ(position().left(8), "03:00:00");
    EXPECT_TRUE(drive.CD_isPlaying());

    transport.tbrVCR1_ButtonClick(QStringLiteral("Stop"));
    EXPECT_EQ(state.PlayIndex, 2); // entry 1 is bypassed
    EXPECT_FALSE(drive.CD_isPlaying());
    EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Stopped);
    EXPECT_EQ(position().left(2), "02");

    const struct
    {
        const char *key;
        int from;
        int to;
    } steps[] = {{"Next", 2, 3}, {"Prev", 3, 2}, {"Prev", 2, 2}, {"Next", 5, 5}};
    for (const auto &s : steps) {
        transport.CD_Stop();
        state.PlayIndex = s.from;
        transport.tbrVCR2_ButtonClick(QLatin1String(s.key));
        EXPECT_EQ(state.PlayIndex, s.to) << s.key << " from " << s.from;
        // Previous at the first entry plays on from where the disc stands, as Next does.
        EXPECT_TRUE(drive.CD_isPlaying()) << s.key << " from " << s.from;
        EXPECT_EQ(display.transport, PlayerDisplay::TransportState::Playing);
    }
}

// Next asks the drive's mode without waiting, Previous with " wait"; both do
// nothing while the disc is paused.
TEST_F(TransportRig, nextAndPreviousAskTheModeAndStayWhilePaused)
{
    state.PlayIndex = 2;
    positioner.Access_Track(TrackPositioner::WhenPaused::Position);
    transport.CD_Play();
    transport.CD_Pause();
    qsizetype at = mark();
    transport.CD_Next();
    EXPECT_EQ(sentSince(at), QStringList{"status cd1 mode"});
    at = mark();
    transport.CD_Prev();
    EXPECT_EQ(sentSince(at), QStringList{"status cd1 mode wait"});
    EXPECT_EQ(state.PlayIndex, 2);
}

// Eject asks the drive whether its door is open, also after it was moved by hand.
TEST_F(TransportRig, ejectOpensOrClosesTheDoorAsTheDriveReportsIt)
{
    qsizetype at = mark();
    transport.CD_Eject();
    EXPECT_TRUE(sentSince(at).contains("set cd1 door open")) << sentSince(at).join(" | ").toStdString();
    EXPECT_FALSE(player.DoorClosed);
    EXPECT_FALSE(player.DiscLoaded);

    cd->insert(fiveMinuteDisc()); // the door closed by hand
    at = mark();
    transport.CD_Eject();
    EXPECT_TRUE(sentSince(at).contains("set cd1 door open")) << sentSince(at).join(" | ").toStdString();

    at = mark();
    transport.CD_Eject();
    EXPECT_TRUE(sentSince(at).contains("set cd1 door closed")) << sentSince(at).join(" | ").toStdString();
    EXPECT_TRUE(player.DoorClosed);
}

} // namespace
