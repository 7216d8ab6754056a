// The cdaudio commands over the test drive, a steppable clock and the null
// sound output.
#include "platform/mci/AudioRecord.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "platform/mci/TestDrive.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Three audio tracks: 150, 1000, 2000; lead-out 3000.
DiscLayout audioDisc()
{
    DiscLayout disc;
    // Starts are absolute frame addresses at 75 per second, with the first track at 150. Track 1
    // spans 150–999, track 2 1000–1999 and track 3 2000–2999.
    disc.tracks = {{150, true}, {1000, true}, {2000, true}};
    disc.leadOut = 3000;
    return disc;
}

// Data, audio, audio, data: 150, 450, 1200, 1800; lead-out 2400.
DiscLayout mixedDisc()
{
    DiscLayout disc;
    // false marks a data track, so only tracks 2 and 3, frames 450–1799, hold audio.
    disc.tracks = {{150, false}, {450, true}, {1200, true}, {1800, false}};
    disc.leadOut = 2400;
    return disc;
}

// Each test gets a fresh service with cd0 already open on audioDisc(). Time moves only when a test
// calls clock.advance.
class CdAudioCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer stays owned by mci; tests use it to eject, insert or fail commands behind
        // the service's back.
        drive = addTestDrive(QStringLiteral("cd0"));
        drive->insert(audioDisc());
        // ASSERT ends the test here if the open fails, so no test runs against an unopened cd0.
        ASSERT_EQ(mci.sendString(QStringLiteral("open cd0 type cdaudio wait")), 0);
    }

    TestDrive *addTestDrive(const QString &name)
    {
        auto added = std::make_unique<TestDrive>(name, &clock);
        TestDrive *raw = added.get();
        // Ownership passes to mci; raw stays valid only as long as mci lives.
        mci.addDrive(std::move(added));
        return raw;
    }

    // Sends a command that must succeed and returns its reply.
    QString ask(const QString &command)
    {
        QString reply;
        const int code = mci.sendString(command, &reply);
        // EXPECT rather than ASSERT: a failing command is reported with its error text, and the
        // test goes on with whatever reply came back.
        EXPECT_EQ(code, 0) << command.toStdString() << ": " << MciService::errorText(code).toStdString();
        return reply;
    }

    void tmsf() { ask(QStringLiteral("set cd0 time format tmsf wait")); }
    QString position() { return ask(QStringLiteral("status cd0 position wait")); }
    QString mode() { return ask(QStringLiteral("status cd0 mode wait")); }

    // The frame addresses of the sectors that reached the sound output.
    QList<int> framesHeard(int atLeast)
    {
        // Waits for at least atLeast whole sectors, then decodes everything that arrived. That may
        // be more, or fewer if the wait ran out, so callers check the size.
        record.waitForBytes(qint64(atLeast) * CdDrive::SectorBytes, 5000);
        const QByteArray data = record.data();
        QList<int> frames;
        // Stops before a trailing partial sector, so only whole sectors are decoded.
        for (qsizetype at = 0; at + CdDrive::SectorBytes <= data.size(); at += CdDrive::SectorBytes) {
            const qint16 value = qFromLittleEndian<qint16>(data.constData() + at);
            // The first 16-bit sample of each sector is read as its frame address plus one, so
            // 1001 gives frame 1000. TestDrive::DataSample marks a data sector and becomes -1.
            frames.append(value == TestDrive::DataSample ? -1 : value - 1);
        }
        return frames;
    }

    // Declared before mci, so clock and record are built first and destroyed last; the service and
    // its outputs hold pointers to both.
    ManualClock clock;
    AudioRecord record;
    // Every output the service asks for writes into record and runs on the shared clock.
    MciService mci{&clock, [this] { return std::make_unique<NullAudioOutput>(&clock, &record); }};
    TestDrive *drive = nullptr;
};

TEST_F(CdAudioCommands, CommandsForAnUnknownOrUnopenedDeviceFailAndReachNoDrive)
{
    // Registered but never opened, so commands naming cd1 must fail with the same NotOpen code as
    // names no drive has.
    addTestDrive(QStringLiteral("cd1")); // registered, not open
    // The cases cover an empty device name, an unknown name, a name not opened, "all" for anything
    // but close, and "CD0", which is not the open cd0.
    const char *commands[] = {
        "status  mode",      "status cd9 mode wait", "play",      "pause cd1", "status cd1 mode",
        "set cd1 door open", "status all mode",      "close cd9", "open cd9",  "seek CD0 to 1",
    };
    for (const char *command : commands) {
        // Pre-filled so the check below proves a failed command empties the reply instead of
        // leaving it as it was.
        QString reply = QStringLiteral("stale");
        const int code = mci.sendString(QLatin1String(command), &reply);
        EXPECT_EQ(code, int(MciError::NotOpen)) << command;
        EXPECT_TRUE(reply.isEmpty()) << command;
    }
    // Neither drive may have seen any of these commands, so the service must reject them before
    // passing anything on.
    EXPECT_TRUE(drive->commandLog().isEmpty());
    EXPECT_TRUE(static_cast<TestDrive *>(mci.drive(QStringLiteral("cd1")))->commandLog().isEmpty());
}

TEST_F(CdAudioCommands, MalformedCommandsFailWithTheirOwnCodes)
{
    struct Case
    {
        const char *command;
        MciError error;
    };
    // Each string fails for its own reason. For example, "length track 4" names a track past the
    // three on audioDisc(), and "seek to 00:00:10" lies before frame 150, where track 1 starts.
    const Case cases[] = {
        {"", MciError::UnknownCommand},
        {"eject cd0", MciError::UnknownCommand},
        {"status cd0", MciError::MissingParameter},
        {"status cd0 colour", MciError::UnknownKeyword},
        {"status cd0 length track", MciError::MissingParameter},
        {"status cd0 length track 4", MciError::BadTrack},
        {"status cd0 type track x", MciError::BadTrack},
        {"set cd0 time format frames", MciError::UnknownKeyword},
        {"set cd0 door ajar", MciError::UnknownKeyword},
        {"seek cd0 to", MciError::MissingParameter},
        {"seek cd0 to 99:00:00", MciError::OutOfRange},
        {"seek cd0 to 00:00:10", MciError::OutOfRange},
        {"play cd0 from 1:2:3:4:5", MciError::BadPosition},
        {"play cd0 from 00:30:00 to 00:20:00", MciError::OutOfRange},
        {"play cd0 backwards", MciError::UnknownKeyword},
        {"open cd0", MciError::AlreadyOpen},
    };
    for (const Case &c : cases) {
        QString reply = QStringLiteral("stale");
        EXPECT_EQ(mci.sendString(QLatin1String(c.command), &reply), int(c.error)) << c.command;
        EXPECT_TRUE(reply.isEmpty()) << c.command;
        // Every error code used here must have a non-empty text.
        EXPECT_FALSE(MciService::errorText(int(c.error)).isEmpty());
    }
}

TEST_F(CdAudioCommands, EachDeviceKeepsItsOwnTimeFormatAndStartsInMsf)
{
    TestDrive *second = addTestDrive(QStringLiteral("cd1"));
    second->insert(audioDisc());
    ask(QStringLiteral("open cd1"));
    ask(QStringLiteral("set cd0 time format milliseconds"));
    // Track 2 starts at frame 1000; 1000 / 75 s gives 13333 ms once truncated. cd1, still in msf,
    // answers 00:13:25, i.e. 13 s and 25 frames.
    EXPECT_EQ(ask(QStringLiteral("status cd0 position track 2")), QLatin1String("13333"));
    EXPECT_EQ(ask(QStringLiteral("status cd1 position track 2")), QLatin1String("00:13:25"));
    EXPECT_EQ(ask(QStringLiteral("status cd0 length track 2 wait")), QLatin1String("13333"));

    // Closing drops the format, so the reopened cd0 is back in msf.
    ask(QStringLiteral("close cd0 wait"));
    ask(QStringLiteral("open cd0"));
    EXPECT_EQ(ask(QStringLiteral("status cd0 position track 2")), QLatin1String("00:13:25"));
}

TEST_F(CdAudioCommands, AnswersTheStatusItemsOfTheDisc)
{
    // Inserting a new disc over the open one replaces the layout the service answers from.
    drive->insert(mixedDisc());
    struct Case
    {
        const char *format;
        const char *item;
        const char *reply;
    };
    // Lengths and positions are frame counts at 75 per second. The disc length 2400 − 150 = 2250
    // frames is 00:30:00. Track 4 runs from 1800 to the lead-out at 2400: 600 frames, 00:08:00.
    // tmsf counts from the track start, so track 3's start reads 03:00:00:00. Track 2 in
    // milliseconds is 450 / 75 = 6 s.
    const Case cases[] = {
        {"msf", "number of tracks", "4"},
        {"msf", "type track 1", "other"},
        {"msf", "type track 2", "audio"},
        {"msf", "media present", "true"},
        {"msf", "mode", "stopped"},
        {"msf", "position", "00:02:00"},
        {"msf", "position track 2", "00:06:00"},
        {"msf", "length", "00:30:00"},         // lead-out minus first start
        {"msf", "length track 4", "00:08:00"}, // lead-out minus start, not one frame short
        {"tmsf", "position track 3", "03:00:00:00"},
        {"tmsf", "length track 2", "00:10:00"},
        {"tmsf", "position", "01:00:00:00"},
        {"milliseconds", "position track 2", "6000"},
        {"milliseconds", "length", "30000"},
    };
    for (const Case &c : cases) {
        // The format stays set from one case to the next; each case sets its own first, so order
        // does not matter.
        ask(QStringLiteral("set cd0 time format %1").arg(QLatin1String(c.format)));
        EXPECT_EQ(ask(QStringLiteral("status cd0 %1 wait").arg(QLatin1String(c.item))), QLatin1String(c.reply))
            << c.format << " " << c.item;
    }
}

TEST_F(CdAudioCommands, TrackStartsInMillisecondsSeekBackToTheExactTrack)
{
    // Each start goes out in milliseconds and comes back. Track 2's 13333 ms times 75 / 1000 is
    // 999.975 frames; truncated, that would fall on the last frame of track 1. The check passes
    // only when the way back lands on frame 1000.
    for (int track = 1; track <= 3; ++track) {
        ask(QStringLiteral("set cd0 time format milliseconds wait"));
        const QString ms = ask(QStringLiteral("status cd0 position track %1 wait").arg(track));
        ask(QStringLiteral("seek cd0 to ") + ms);
        tmsf();
        EXPECT_EQ(position(), QStringLiteral("%1:00:00:00").arg(track, 2, 10, QLatin1Char('0')));
    }
}

TEST_F(CdAudioCommands, TrayAndDiscStatesGiveTheModeWordsAndMediaPresent)
{
    // Ejecting through the drive opens the tray with no disc in it.
    drive->eject();
    EXPECT_EQ(mode(), QLatin1String("open"));
    EXPECT_EQ(ask(QStringLiteral("status cd0 media present wait")), QLatin1String("false"));

    ask(QStringLiteral("set cd0 door closed"));
    // A closed tray with no disc reads as "not ready", not "open".
    EXPECT_EQ(mode(), QLatin1String("not ready")); // closed, empty
    EXPECT_EQ(ask(QStringLiteral("status cd0 media present")), QLatin1String("false"));

    // With 3000 ms of spin-up, the new disc stays unreadable until the clock has moved that far;
    // meanwhile track queries fail with NotReady.
    drive->setSpinUpMs(3000);
    drive->insert(audioDisc());
    EXPECT_EQ(mode(), QLatin1String("not ready"));
    EXPECT_EQ(ask(QStringLiteral("status cd0 media present")), QLatin1String("false"));
    EXPECT_EQ(mci.sendString(QStringLiteral("status cd0 number of tracks")), int(MciError::NotReady));
    clock.advance(3000);
    EXPECT_EQ(ask(QStringLiteral("status cd0 media present")), QLatin1String("true"));
    EXPECT_EQ(mode(), QLatin1String("stopped"));

    tmsf();
    ask(QStringLiteral("play cd0 from 2"));
    EXPECT_EQ(mode(), QLatin1String("playing"));
    ask(QStringLiteral("pause cd0"));
    EXPECT_EQ(mode(), QLatin1String("paused"));
    // Opening the door while paused gives the mode "open".
    ask(QStringLiteral("set cd0 door open"));
    EXPECT_EQ(mode(), QLatin1String("open"));
}

TEST_F(CdAudioCommands, PositionsFollowSeekStopPauseAndPlay)
{
    tmsf();
    ask(QStringLiteral("seek cd0 to 2"));
    EXPECT_EQ(position(), QLatin1String("02:00:00:00"));
    ask(QStringLiteral("stop cd0 wait"));
    EXPECT_EQ(position(), QLatin1String("02:00:00:00")); // a stop after a seek keeps the track

    // With no "from", play starts at the kept position. Two seconds later it is 150 frames into
    // track 2: 02:00:02:00.
    ask(QStringLiteral("play cd0")); // from the kept position
    clock.advance(2000);
    EXPECT_EQ(position(), QLatin1String("02:00:02:00"));
    ask(QStringLiteral("pause cd0"));
    // Time passing during pause does not move the position.
    clock.advance(5000);
    EXPECT_EQ(position(), QLatin1String("02:00:02:00"));
    ask(QStringLiteral("play cd0")); // resumes
    EXPECT_EQ(mode(), QLatin1String("playing"));
    clock.advance(1000);
    ask(QStringLiteral("stop cd0 wait"));
    // One more second after resuming gives 3 s; once stopped, the clock no longer moves it.
    EXPECT_EQ(position(), QLatin1String("02:00:03:00")); // where play stopped
    clock.advance(1000);
    EXPECT_EQ(position(), QLatin1String("02:00:03:00"));

    ask(QStringLiteral("set cd0 time format milliseconds"));
    // In milliseconds, 20000 is 20 × 75 = 1500 frames, 500 past track 2's start at 1000. One
    // second adds 75 frames: 575 frames = 7 s 50 frames, so 02:00:07:50.
    ask(QStringLiteral("play cd0 from 20000")); // 1500: 500 frames into track 2
    clock.advance(1000);
    tmsf();
    EXPECT_EQ(position(), QLatin1String("02:00:07:50"));
}

TEST_F(CdAudioCommands, PlayRunsToTheLeadOutAndStopsThere)
{
    tmsf();
    ask(QStringLiteral("play cd0 from 3"));
    // 13 s is 975 frames, short of the 1000 from 2000 to the lead-out at 3000, so play is still
    // running.
    clock.advance(13000); // 975 frames; track 3 holds 1000
    EXPECT_EQ(mode(), QLatin1String("playing"));
    EXPECT_EQ(position(), QLatin1String("03:00:13:00"));
    clock.advance(1000);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    // On the last track, play stops at the lead-out, reported as the full 1000 frames: 13 s 25
    // frames.
    EXPECT_EQ(position(), QLatin1String("03:00:13:25")); // the whole track length, on the last track
    EXPECT_EQ(ask(QStringLiteral("status cd0 length track 3")), QLatin1String("00:13:25"));

    const QList<int> heard = framesHeard(1000);
    ASSERT_EQ(heard.size(), 1000);
    // The 1000 sectors heard begin at frame 2000 and end at 2999.
    EXPECT_EQ(heard.first(), 2000);
    EXPECT_EQ(heard.last(), 2999);
}

TEST_F(CdAudioCommands, PlayToStopsAtTheGivenPosition)
{
    tmsf();
    // "to 2" ends where track 2 begins. Play covers 150 through 999: 850 frames, which is 11 s 25
    // frames into track 1.
    ask(QStringLiteral("play cd0 from 1 to 2"));
    clock.advance(60000);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    EXPECT_EQ(position(), QLatin1String("01:00:11:25"));
    const QList<int> heard = framesHeard(850);
    ASSERT_EQ(heard.size(), 850);
    EXPECT_EQ(heard.last(), 999);
}

TEST_F(CdAudioCommands, PlayLeavesDataTracksOutOfTheSoundOutput)
{
    drive->insert(mixedDisc());
    tmsf();
    // Track 1 is data, so play moves to track 2 at frame 450 before the position is read.
    ask(QStringLiteral("play cd0 from 1")); // a data track: play starts on track 2
    EXPECT_EQ(position(), QLatin1String("02:00:00:00"));
    clock.advance(60000);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    // Play stops at frame 1800, where data track 4 begins. Track 3 started at 1200, so that is 600
    // frames or 8 s into it.
    EXPECT_EQ(position(), QLatin1String("03:00:08:00")); // ended before the data track 4

    const QList<int> heard = framesHeard(1350);
    ASSERT_EQ(heard.size(), 1350);
    // 450 through 1799 is 1350 frames, all audio, with no data sample among them.
    EXPECT_FALSE(heard.contains(-1));
    EXPECT_EQ(heard.first(), 450);
    EXPECT_EQ(heard.last(), 1799);
    EXPECT_EQ(mci.sendString(QStringLiteral("play cd0 from 4")), int(MciError::NotAudio));
}

TEST_F(CdAudioCommands, MuteSilencesTheStreamWithoutStoppingIt)
{
    tmsf();
    // With audio off, the sectors still go out, as zero bytes. 01:00:04:00 is 4 s, so 300 frames,
    // all silent.
    ask(QStringLiteral("set cd0 audio all off"));
    ask(QStringLiteral("play cd0 from 1 to 01:00:04:00"));
    clock.advance(5000);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    record.waitForBytes(300 * CdDrive::SectorBytes, 5000);
    EXPECT_EQ(record.data(), QByteArray(300 * CdDrive::SectorBytes, '\0'));

    // Clears the first run's bytes, so framesHeard decodes only the second play: 75 frames from
    // track 2's start at 1000.
    record.clear();
    ask(QStringLiteral("set cd0 audio all on"));
    ask(QStringLiteral("play cd0 from 2 to 02:00:01:00"));
    clock.advance(1000);
    const QList<int> heard = framesHeard(75);
    ASSERT_EQ(heard.size(), 75);
    EXPECT_EQ(heard.first(), 1000);
}

TEST_F(CdAudioCommands, DoorClosedAndPauseSucceedWhereThereIsNothingToDo)
{
    // The tray is already closed, and the command still succeeds.
    EXPECT_EQ(mci.sendString(QStringLiteral("set cd0 door closed")), 0); // already closed
    // The drive now cannot close its tray. "door closed" still reports success, and the mode stays
    // "open".
    drive->setCanCloseTray(false);
    ask(QStringLiteral("set cd0 door open"));
    EXPECT_EQ(mci.sendString(QStringLiteral("set cd0 door closed wait")), 0);
    EXPECT_EQ(mode(), QLatin1String("open"));

    drive->insert(audioDisc());
    // Pause with nothing playing succeeds and leaves the mode "stopped"; a stop there succeeds
    // too.
    EXPECT_EQ(mci.sendString(QStringLiteral("pause cd0")), 0);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    EXPECT_EQ(mci.sendString(QStringLiteral("stop cd0 wait")), 0);
}

TEST_F(CdAudioCommands, AFailedCommandGivesAnErrorTextAndNoEarlierReply)
{
    tmsf();
    EXPECT_EQ(position(), QLatin1String("01:00:00:00"));
    // Only the next command naming position fails; the query after it answers as before.
    drive->failNextCommand(QStringLiteral("position"));
    QString reply;
    const int code = mci.sendString(QStringLiteral("status cd0 position wait"), &reply);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_FALSE(MciService::errorText(code).isEmpty());
    EXPECT_EQ(position(), QLatin1String("01:00:00:00")); // only the next one failed

    // The drive logs each command text as received, so the failed query appears right after the
    // format change.
    EXPECT_EQ(drive->commandLog().mid(0, 2), (QStringList{QStringLiteral("set cd0 time format tmsf wait"),
                                                          QStringLiteral("status cd0 position wait")}));
}

TEST_F(CdAudioCommands, ANewDiscIsReadAfresh)
{
    EXPECT_EQ(ask(QStringLiteral("status cd0 number of tracks")), QLatin1String("3"));
    ask(QStringLiteral("status cd0 length"));
    // Two disc queries cost one layout read, so the layout is kept between commands.
    EXPECT_EQ(drive->layoutReads(), 1);

    tmsf();
    ask(QStringLiteral("play cd0 from 2"));
    // A disc swapped directly, with no tray command, must still make the next query read the
    // layout again. It must also stop play and put the position at the start of track 1.
    drive->insert(mixedDisc()); // swapped without the tray command
    EXPECT_EQ(ask(QStringLiteral("status cd0 number of tracks")), QLatin1String("4"));
    EXPECT_EQ(drive->layoutReads(), 2);
    EXPECT_EQ(mode(), QLatin1String("stopped"));
    EXPECT_EQ(position(), QLatin1String("01:00:00:00"));

    // Opening and closing the tray forces another layout read even though the disc is unchanged.
    ask(QStringLiteral("set cd0 door open"));
    ask(QStringLiteral("set cd0 door closed"));
    EXPECT_EQ(ask(QStringLiteral("status cd0 number of tracks")), QLatin1String("4"));
    EXPECT_EQ(drive->layoutReads(), 3);
}

TEST_F(CdAudioCommands, CloseAllClosesEveryDeviceAndStopsPlay)
{
    tmsf();
    ask(QStringLiteral("play cd0 from 1"));
    // close all also ends the play in progress and leaves cd0 unopened.
    EXPECT_EQ(mci.sendString(QStringLiteral("close all wait")), 0);
    EXPECT_EQ(mci.sendString(QStringLiteral("status cd0 mode")), int(MciError::NotOpen));
    // With nothing open, close all still succeeds.
    EXPECT_EQ(mci.sendString(QStringLiteral("close all")), 0);
    ask(QStringLiteral("open cd0"));
    // The reopened cd0 is "stopped", so the earlier play did not survive the close.
    EXPECT_EQ(mode(), QLatin1String("stopped"));
}

TEST(CdAudioWithoutDrives, NoDriveFoundMeansEveryDeviceCommandFails)
{
    // With no ORVAK_DISC_IMAGES and no paths given, the scan finds nothing. Every device command
    // then fails as not open, while close all still succeeds.
    qunsetenv("ORVAK_DISC_IMAGES");
    MciService mci;
    EXPECT_TRUE(mci.scanDrives({}, false).isEmpty());
    EXPECT_EQ(mci.sendString(QStringLiteral("open /dev/sr0 type cdaudio")), int(MciError::NotOpen));
    EXPECT_EQ(mci.sendString(QStringLiteral("stop /dev/sr0")), int(MciError::NotOpen));
    EXPECT_EQ(mci.sendString(QStringLiteral("close all wait")), 0);
}

} // namespace
