// Reading the table of contents and the CD ID of the disc in the chosen drive:
// disc images as drives, and a test drive that fails single steps.
#include "PlayerTestSupport.h"

#include "data/discgen/SampleDiscs.h"
#include "player/DiscReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture also is a CdAudioLayer, whose mci, test drives and clock the tests use directly.
class DiscReading : public ::testing::Test, public CdAudioLayer
{
protected:
    // Clearing the variable keeps image drives listed in the environment out of the scans.
    void SetUp() override { qunsetenv("ORVAK_DISC_IMAGES"); }

    // Opens a drive by name and makes it the chosen one.
    void choose(const QString &device)
    {
        ASSERT_EQ(mci.sendString(QStringLiteral("open ") + device + QStringLiteral(" type cdaudio wait")), 0);
        // The reader reads whichever drive CurrentDrive names, so it must be set after the open
        // succeeds.
        state.CurrentDrive = device;
    }

    QString openImage(const QString &path)
    {
        // Scans just this one image path, with false as the second argument; the device name that
        // comes back may differ from the path.
        const QList<DriveInfo> found = mci.scanDrives({path}, false);
        EXPECT_EQ(found.size(), 1);
        const QString device = found.value(0).name;
        choose(device);
        return device;
    }

    // What an earlier disc left behind.
    void leaveEarlierDisc()
    {
        // Sets all three disc fields to non-empty values, so each test can check that they are
        // cleared together.
        state.CurrentCdId = QStringLiteral("0D01A402");
        state.DiscTrackCount = 2;
        state.DiscToc = QList<TocEntry>(3);
    }

    void expectNoDisc()
    {
        EXPECT_EQ(state.CurrentCdId, QString());
        EXPECT_EQ(state.DiscTrackCount, 0);
        EXPECT_TRUE(state.DiscToc.isEmpty());
    }

    AppState state;
    // The reader shares mci and state with the fixture; Compute_CD_ID writes CurrentCdId,
    // DiscTrackCount and DiscToc.
    DiscReader reader{mci, state};
};

TEST_F(DiscReading, SampleImagesGiveTheCdIdOfTheirTableOfContents)
{
    struct Case
    {
        const char *image;
        const char *id;
        QList<int> starts;
        int leadOut;
        QList<bool> audio;
    };
    // Starts and lead-out are in frames. The table of contents holds one entry per track plus a
    // last lead-out entry. For Tones, track 1 is 490 − 150 = 340 frames and track 3 is 1127 − 715
    // = 412.
    const Case cases[] = {
        {SampleDiscs::Tones, "11000D03", {150, 490, 715}, 1127, {true, true, true}},
        {SampleDiscs::TonesToc, "11000D03", {150, 490, 715}, 1127, {true, true, true}},
        {SampleDiscs::Mixed, "0D000803", {150, 300, 525}, 750, {false, true, true}},
        {SampleDiscs::Data, "02000401", {150}, 450, {false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.image);
        const QString path = sampleDisc(c.image);
        // Without the generated images this must fail, never pass quietly.
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        openImage(path);

        reader.Compute_CD_ID();

        EXPECT_EQ(state.CurrentCdId, QLatin1String(c.id));
        ASSERT_EQ(state.DiscTrackCount, c.starts.size());
        ASSERT_EQ(state.DiscToc.size(), c.starts.size() + 1);
        for (int i = 0; i < c.starts.size(); ++i) {
            // A track ends where the next one starts; the last track ends at the lead-out.
            const int end = i + 1 < c.starts.size() ? c.starts.at(i + 1) : c.leadOut;
            EXPECT_EQ(state.DiscToc.at(i).trackNumber, i + 1);
            EXPECT_EQ(state.DiscToc.at(i).startFrames, c.starts.at(i));
            EXPECT_EQ(state.DiscToc.at(i).lengthFrames, end - c.starts.at(i));
            EXPECT_EQ(state.DiscToc.at(i).isAudio, c.audio.at(i));
        }
        EXPECT_EQ(state.DiscToc.last().startFrames, c.leadOut);
        EXPECT_EQ(state.DiscToc.last().lengthFrames, 0);
    }
}

TEST_F(DiscReading, BadImageLeavesNoDisc)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = dir.filePath(QStringLiteral("broken disc.cue"));
    QFile file(cue);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The sheet points at a bin file that does not exist, so the image cannot be read.
    file.write("FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    file.close();

    const QString device = openImage(cue);
    EXPECT_NE(device, cue); // the blank is written so that the name stays one word
    leaveEarlierDisc();

    reader.Compute_CD_ID();

    expectNoDisc();
}

TEST_F(DiscReading, AnyFailingStepClearsTheEarlierDisc)
{
    TestDrive *drive = addTestDrive(QStringLiteral("cd0"));
    drive->insert(twoTrackDisc());
    choose(QStringLiteral("cd0"));

    // Each pattern makes the next matching MCI command fail once. A failure at any step of the
    // read must clear all three fields.
    const char *failing[] = {"time format", "number of tracks", "position track 1", "length track 2", "type track 2"};
    for (const char *pattern : failing) {
        SCOPED_TRACE(pattern);
        leaveEarlierDisc();
        drive->failNextCommand(QLatin1String(pattern));

        reader.Compute_CD_ID();

        expectNoDisc();
        // The drive stays usable: the next read gets the disc.
        reader.Compute_CD_ID();
        EXPECT_EQ(state.CurrentCdId, QLatin1String(TwoTrackDiscId));
        EXPECT_EQ(state.DiscTrackCount, 2);
    }
}

TEST_F(DiscReading, NoDiscOrNoDriveClearsTheEarlierDisc)
{
    TestDrive *drive = addTestDrive(QStringLiteral("cd0"));
    drive->insert(oneTrackDisc());
    choose(QStringLiteral("cd0"));
    reader.Compute_CD_ID();
    ASSERT_EQ(state.CurrentCdId, QLatin1String(OneTrackDiscId));
    ASSERT_EQ(state.DiscToc.size(), 2); // the track and the lead-out

    // An ejected disc and an empty CurrentDrive must both clear what the previous read left.
    drive->eject();
    reader.Compute_CD_ID();
    expectNoDisc();

    drive->insert(oneTrackDisc());
    reader.Compute_CD_ID();
    ASSERT_EQ(state.CurrentCdId, QLatin1String(OneTrackDiscId));
    state.CurrentDrive.clear();
    reader.Compute_CD_ID();
    expectNoDisc();
}

TEST_F(DiscReading, ANewDiscReplacesTheOldOneWhole)
{
    TestDrive *drive = addTestDrive(QStringLiteral("cd0"));
    drive->insert(twoTrackDisc());
    choose(QStringLiteral("cd0"));
    reader.Compute_CD_ID();
    ASSERT_EQ(state.DiscToc.size(), 3);

    drive->insert(oneTrackDisc());
    reader.Compute_CD_ID();

    EXPECT_EQ(state.CurrentCdId, QLatin1String(OneTrackDiscId));
    EXPECT_EQ(state.DiscTrackCount, 1);
    ASSERT_EQ(state.DiscToc.size(), 2);
    // The one-track disc's track is 4500 frames long and starts at 4650 − 4500 = 150.
    EXPECT_EQ(state.DiscToc.at(0).lengthFrames, 4500);
    EXPECT_EQ(state.DiscToc.at(1).startFrames, 4650);
}

} // namespace
