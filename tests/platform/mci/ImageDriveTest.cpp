// Disc images as drives: the sample discs that orvak_discgen writes, played to
// the null sound output on a steppable clock, and image files that are wrong.
#include "data/discgen/SampleDiscs.h"
#include "platform/mci/AudioRecord.h"
#include "platform/mci/DiscImage.h"
#include "platform/mci/ImageDrive.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString discsDir()
{
    // ORVAK_SHARE_DIR, when set, replaces the build-time folder ORVAK_TEST_DISCS_DIR, and the
    // discs are looked for in its discs subfolder.
    const QString share = qEnvironmentVariable("ORVAK_SHARE_DIR");
    return share.isEmpty() ? QStringLiteral(ORVAK_TEST_DISCS_DIR) : share + QStringLiteral("/discs");
}

QString sample(const char *name)
{
    return QDir(discsDir()).filePath(QLatin1String(name));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, which then fails the comparisons that
    // use it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // In googletest this ASSERT returns only from writeFile. The calling test goes on, and its
    // later checks report the missing file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Each test has its own clock, record and service. Drives come from scanDrives over image paths
// rather than being added by hand.
class ImageDrives : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared so that a value left in the environment adds no extra drives to any scan.
        qunsetenv("ORVAK_DISC_IMAGES");
        // Without the generated images these tests must fail, never pass quietly.
        ASSERT_TRUE(QFile::exists(sample(SampleDiscs::Tones)))
            << "missing sample discs in " << discsDir().toStdString();
    }

    QString ask(const QString &command)
    {
        QString reply;
        const int code = mci.sendString(command, &reply);
        EXPECT_EQ(code, 0) << command.toStdString() << ": " << MciService::errorText(code).toStdString();
        return reply;
    }

    QString openImage(const QString &path)
    {
        // The scan must return exactly one drive for path. If it does not, value(0) gives an empty
        // name and the open then fails through ask.
        const QList<DriveInfo> found = mci.scanDrives({path}, false);
        EXPECT_EQ(found.size(), 1);
        const QString name = found.value(0).name;
        ask(QStringLiteral("open ") + name + QStringLiteral(" type cdaudio wait"));
        return name;
    }

    ManualClock clock;
    AudioRecord record;
    // clock and record come before mci, so they outlive the service that points to them.
    MciService mci{&clock, [this] { return std::make_unique<NullAudioOutput>(&clock, &record); }};
};

TEST_F(ImageDrives, ScanListsSettingsImagesThenEnvironmentImagesOnce)
{
    // A colon-separated list with Mixed first, Tones repeated and empty entries at the end.
    qputenv("ORVAK_DISC_IMAGES",
            (sample(SampleDiscs::Mixed) + QLatin1Char(':') + sample(SampleDiscs::Tones) + QStringLiteral("::"))
                .toLocal8Bit());
    // Tones, from the settings list, comes first, and the environment adds Mixed. Its second Tones
    // and its empty entries add nothing, so the scan gives two drives.
    const QList<DriveInfo> found = mci.scanDrives({sample(SampleDiscs::Tones)}, false);
    qunsetenv("ORVAK_DISC_IMAGES");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).path, sample(SampleDiscs::Tones));
    EXPECT_EQ(found.at(1).path, sample(SampleDiscs::Mixed));
    for (const DriveInfo &info : found) {
        EXPECT_EQ(info.kind, DriveKind::Image);
        // The sample paths have no blanks, so the path itself serves as the device name.
        EXPECT_EQ(info.name, info.path); // no blanks: the path is the device name
        EXPECT_TRUE(info.problem.isEmpty()) << info.problem.toStdString();
    }
}

TEST_F(ImageDrives, TheSampleDiscPlaysWithExactPositions)
{
    const QString d = openImage(sample(SampleDiscs::Tones));
    EXPECT_EQ(ask(QStringLiteral("status %1 number of tracks").arg(d)), QLatin1String("3"));
    // 490 frames is 6 s and 40 frames; 412 frames is 5 s and 37 frames.
    EXPECT_EQ(ask(QStringLiteral("status %1 position track 2").arg(d)), QLatin1String("00:06:40")); // 490
    EXPECT_EQ(ask(QStringLiteral("status %1 length track 3").arg(d)), QLatin1String("00:05:37"));   // 412

    ask(QStringLiteral("set %1 time format tmsf wait").arg(d));
    ask(QStringLiteral("play %1 from 2").arg(d));
    clock.advance(2000);
    EXPECT_EQ(ask(QStringLiteral("status %1 position").arg(d)), QLatin1String("02:00:02:00"));
    // What was heard is the disc's own audio from the start of track 2.
    const QByteArray bin = readFile(sample("tones.bin"));
    // The bin starts at frame 150, so track 2 begins (start − 150) sectors into it. Two seconds of
    // play is the 150 sectors compared below.
    const qint64 track2 = qint64(SampleDiscs::TonesStarts[1] - 150) * CdDrive::SectorBytes;
    ASSERT_TRUE(record.waitForBytes(150 * CdDrive::SectorBytes, 5000));
    EXPECT_EQ(record.data().left(150 * CdDrive::SectorBytes), bin.mid(track2, 150 * CdDrive::SectorBytes));

    ask(QStringLiteral("pause %1").arg(d));
    clock.advance(1000);
    EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(d)), QLatin1String("paused"));
    EXPECT_EQ(ask(QStringLiteral("status %1 position").arg(d)), QLatin1String("02:00:02:00"));

    ask(QStringLiteral("seek %1 to 3").arg(d));
    ask(QStringLiteral("stop %1 wait").arg(d));
    EXPECT_EQ(ask(QStringLiteral("status %1 position").arg(d)), QLatin1String("03:00:00:00"));
    ask(QStringLiteral("play %1").arg(d));
    // Track 3 lasts 412 frames, about 5.49 s. At 5 s it still plays; at 6 s it has stopped at its
    // full length, 00:05:37.
    clock.advance(5000);
    EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(d)), QLatin1String("playing"));
    clock.advance(1000);
    EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(d)), QLatin1String("stopped"));
    EXPECT_EQ(ask(QStringLiteral("status %1 position").arg(d)), QLatin1String("03:00:05:37"));
}

TEST_F(ImageDrives, TheMixedDiscNeverSendsItsDataTrackToTheSoundOutput)
{
    const QString d = openImage(sample(SampleDiscs::Mixed));
    EXPECT_EQ(ask(QStringLiteral("status %1 type track 1").arg(d)), QLatin1String("other"));
    EXPECT_EQ(ask(QStringLiteral("status %1 type track 2").arg(d)), QLatin1String("audio"));
    ask(QStringLiteral("set %1 time format tmsf").arg(d));
    ask(QStringLiteral("play %1 from 1").arg(d));
    // Track 1 is data, so play begins at track 2.
    EXPECT_EQ(ask(QStringLiteral("status %1 position").arg(d)), QLatin1String("02:00:00:00"));
    clock.advance(20000);
    EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(d)), QLatin1String("stopped"));
    // Exactly the sectors from track 2's start to the lead-out must arrive, no more. A run of 64
    // DataFill bytes would mean data sectors got through.
    const qint64 audioBytes = qint64(SampleDiscs::MixedLeadOut - SampleDiscs::MixedStarts[1]) * CdDrive::SectorBytes;
    ASSERT_TRUE(record.waitForBytes(audioBytes, 5000));
    EXPECT_EQ(record.size(), audioBytes);
    EXPECT_FALSE(record.data().contains(QByteArray(64, char(SampleDiscs::DataFill))));
}

TEST_F(ImageDrives, TheCdrdaoTableOfContentsGivesTheSameDisc)
{
    QString why;
    const auto cue = DiscImage::open(sample(SampleDiscs::Tones), &why);
    ASSERT_TRUE(cue) << why.toStdString();
    const auto toc = DiscImage::open(sample(SampleDiscs::TonesToc), &why);
    ASSERT_TRUE(toc) << why.toStdString();
    // Both sheets must give equal layouts, lead-out included.
    EXPECT_EQ(toc->layout(), cue->layout());
    EXPECT_EQ(cue->layout().leadOut, SampleDiscs::TonesLeadOut);

    // a and b start with different fill bytes, so after the reads they are equal only if both were
    // overwritten with the same audio from frame 700.
    QByteArray a(10 * CdDrive::SectorBytes, '\0');
    QByteArray b(10 * CdDrive::SectorBytes, '\1');
    ASSERT_TRUE(cue->readAudio(700, 10, a.data()));
    ASSERT_TRUE(toc->readAudio(700, 10, b.data()));
    EXPECT_EQ(a, b);
}

TEST_F(ImageDrives, EjectAndInsertReadTheImageFileAgain)
{
    // The blank in the folder name checks that the device name handed back holds no blank even
    // when the path does.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvak disc XXXXXX")); // a blank in the path
    ASSERT_TRUE(dir.isValid());
    const QString cue = dir.filePath(QStringLiteral("my disc.cue"));
    ASSERT_TRUE(QFile::copy(sample("tones.bin"), dir.filePath(QStringLiteral("tones.bin"))));
    ASSERT_TRUE(QFile::copy(sample(SampleDiscs::Tones), cue));

    const QString d = openImage(cue);
    EXPECT_FALSE(d.contains(QLatin1Char(' ')));
    EXPECT_EQ(ask(QStringLiteral("status %1 number of tracks").arg(d)), QLatin1String("3"));
    // Opening the door empties the drive: no media, and the mode is "open".
    ask(QStringLiteral("set %1 door open").arg(d));
    EXPECT_EQ(ask(QStringLiteral("status %1 media present").arg(d)), QLatin1String("false"));
    EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(d)), QLatin1String("open"));

    // A two-track sheet replaces the file while the tray is open. insert() must read it again
    // rather than reuse the three-track layout.
    QFile::remove(cue);
    writeFile(
        cue, "FILE \"tones.bin\" BINARY\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n TRACK 02 AUDIO\n  INDEX 01 00:10:00\n");
    auto *drive = static_cast<ImageDrive *>(mci.drive(d));
    ASSERT_TRUE(drive);
    drive->insert();
    EXPECT_EQ(ask(QStringLiteral("status %1 media present").arg(d)), QLatin1String("true"));
    EXPECT_EQ(ask(QStringLiteral("status %1 number of tracks").arg(d)), QLatin1String("2"));
}

TEST_F(ImageDrives, BadImageFilesLeaveTheDriveEmptyWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    writeFile(folder + QStringLiteral("/small.bin"), QByteArray(10 * CdDrive::SectorBytes, '\0'));
    writeFile(folder + QStringLiteral("/notwave.wav"), QByteArray(4096, 'x'));
    // A named pipe exists under the name but is not a regular file, and must be reported as
    // missing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.bin")).constData(), 0600), 0);
    // A folder named like a sheet must count as not existing.
    QDir(folder).mkdir(QStringLiteral("folder.cue"));

    QByteArray hundredTracks = "FILE \"small.bin\" BINARY\n";
    // 100 tracks at frames 1 to 100, each written as seconds i / 75 and frames i % 75 so every
    // time is well formed. The reason must mention 99.
    for (int i = 1; i <= 100; ++i)
        hundredTracks += QStringLiteral("TRACK %1 AUDIO\nINDEX 01 00:%2:%3\n")
                             .arg(i)
                             .arg(i / 75, 2, 10, QLatin1Char('0'))
                             .arg(i % 75, 2, 10, QLatin1Char('0'))
                             .toLatin1();
    QByteArray garbage;
    // Fixed bytes with no sheet structure. This case asks only for a non-empty reason, since every
    // text contains "".
    for (int i = 0; i < 5000; ++i)
        garbage += char((i * 7919) % 256);

    struct Case
    {
        const char *file;
        QByteArray sheet;
        const char *reason;
    };
    const QList<Case> cases = {
        {"absent.cue", QByteArray(), "does not exist"},
        {"folder.cue", QByteArray(), "does not exist"},
        {"plain.txt", "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "not a disc image"},
        {"empty.cue", "", "no tracks"},
        {"garbage.cue", garbage, ""},
        {"nofile.cue", "FILE \"gone.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "missing"},
        {"pipe.cue", "FILE \"pipe.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "missing"},
        {"early.cue", "TRACK 01 AUDIO\nINDEX 01 00:00:00\n", "line 1"},
        {"skips.cue",
         "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 03 AUDIO\nINDEX 01 00:00:05\n", "line 4"},
        {"hundred.cue", hundredTracks, "99"},
        {"noindex.cue", "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\n", "INDEX 01"},
        {"backwards.cue",
         "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:05\nTRACK 02 AUDIO\nINDEX 01 00:00:02\n", "line 5"},
        {"beyond.cue",
         "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:01:00\n", "beyond"},
        {"quote.cue", "FILE \"small.bin BINARY\n", "line 1"},
        {"badtime.cue", "FILE \"small.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:61:00\n", "line 3"},
        {"mode.cue", "FILE \"small.bin\" BINARY\nTRACK 01 VIDEO\nINDEX 01 00:00:00\n", "VIDEO"},
        {"wave.cue", "FILE \"notwave.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "WAVE"},
        {"mp3.cue", "FILE \"small.bin\" MP3\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "not supported"},
        {"bad.toc", "CD_DA\nTRACK AUDIO\nFILE \"gone.bin\" 0\n",
         "bad.toc, line 3: the data file \"gone.bin\" is missing"},
    };
    QStringList paths;
    for (const Case &c : cases) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        // A null sheet means nothing is written, so absent.cue stays absent and folder.cue stays a
        // folder. "" is not null and gives an empty file.
        if (!c.sheet.isNull())
            writeFile(path, c.sheet);
        paths.append(path);

        QString why;
        EXPECT_FALSE(DiscImage::open(path, &why)) << c.file;
        EXPECT_FALSE(why.isEmpty()) << c.file;
        // Each reason must contain its expected words, such as a line number or the rejected
        // keyword.
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.file << ": " << why.toStdString();
    }

    // As drives: found, openable, and empty, so the player says "insert a disc".
    const QList<DriveInfo> found = mci.scanDrives(paths, false);
    ASSERT_EQ(found.size(), paths.size());
    for (const DriveInfo &info : found) {
        EXPECT_FALSE(info.problem.isEmpty()) << info.path.toStdString();
        ask(QStringLiteral("open ") + info.name);
        EXPECT_EQ(ask(QStringLiteral("status %1 media present").arg(info.name)), QLatin1String("false"));
        EXPECT_EQ(ask(QStringLiteral("status %1 mode").arg(info.name)), QLatin1String("not ready"));
        // Play on the empty drive fails with NotReady rather than NotOpen, because the device is
        // open.
        EXPECT_EQ(mci.sendString(QStringLiteral("play %1").arg(info.name)), int(MciError::NotReady));
    }
}

} // namespace
