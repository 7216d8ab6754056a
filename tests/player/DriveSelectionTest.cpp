// The drive scan and the drive choice over test drives and disc images, with
// the message boxes scripted and a main window that records what it is asked.
#include "PlayerTestSupport.h"

#include "core/MciCommand.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "data/discgen/SampleDiscs.h"
#include "player/DiscReader.h"
#include "player/DriveSelection.h"
#include "player/PlayerState.h"
#include "tests/core/FakeRow.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A CD-ROM drive that the layer finds but cannot open.
class UnopenableDrive : public TestDrive
{
public:
    using TestDrive::TestDrive;
    // Opening always fails with "busy", so the scan finds this drive but must leave it out.
    bool openDevice(QString *error) override
    {
        *error = QStringLiteral("busy");
        return false;
    }
};

class DriveChoice : public ::testing::Test, public CdAudioLayer
{
protected:
    void SetUp() override
    {
        qunsetenv("ORVAK_DISC_IMAGES");
        // LoadState "Init" marks start-up; at start-up, detection does not refresh the host with
        // the disc.
        state.LoadState = QStringLiteral("Init");
        // Stored drive index 0 is the default before each test.
        properties.fields.insert(QStringLiteral("Drive"), 0);
    }
    void TearDown() override { qunsetenv("ORVAK_DISC_IMAGES"); }

    TestDrive *driveWithDisc(const QString &name, const DiscLayout &disc)
    {
        TestDrive *drive = addTestDrive(name);
        drive->insert(disc);
        return drive;
    }

    // Reads the stored drive index back from the fake properties row.
    QVariant storedDrive() const { return properties.fields.value(QStringLiteral("Drive")); }

    // Asks the device for its mode over MCI and returns the reply text.
    QString mode(const QString &device)
    {
        QString reply;
        mci.sendString(QStringLiteral("status ") + device + QStringLiteral(" mode"), &reply);
        return reply;
    }

    AppState state;
    FakeRow properties;
    FakeDriveHost host{state};
    PlayerState player;
    MciCommand command{mci, state};
    DiscReader reader{mci, state};
    // No image paths, and false turns off the scan of the system's own drives, as the last test
    // shows.
    DriveSources sources{{}, false};
    // The selection shares state with command and reader and reports to the host, player flags and
    // properties row.
    DriveSelection drives{command, state, properties, host, reader, player, sources};
};

TEST_F(DriveChoice, OneDriveIsChosenAndItsDiscRead)
{
    TestDrive *drive = driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    MessageBoxScript script;

    drives.Detect_CD_Drives();

    // A single drive is chosen without any message box.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(drives.LastDriveIndex(), 0);
    EXPECT_EQ(drives.menu().checkedIndex(), 0);
    // A menu of one drive is not worth showing.
    EXPECT_FALSE(drives.menu().worthShowing());
    ASSERT_FALSE(host.menus.isEmpty());
    EXPECT_EQ(host.menus.last().checkedIndex(), 0);
    EXPECT_EQ(host.menus.last().entries(),
              (QList<DriveMenuEntry>{{QStringLiteral("cd0"), QStringLiteral("cd0"), QString()}}));
    EXPECT_EQ(storedDrive(), QVariant(0));
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd0"));
    EXPECT_TRUE(drive->commandLog().contains(QStringLiteral("set cd0 door closed")));
    EXPECT_EQ(state.CurrentCdId, QLatin1String(TwoTrackDiscId));
    EXPECT_TRUE(player.DoorClosed);
    // After detection, the door is closed and the disc read, but DiscLoaded stays false and
    // SeekOnly is set.
    EXPECT_FALSE(player.DiscLoaded);
    EXPECT_TRUE(player.SeekOnly);
    EXPECT_EQ(host.clearedWhileDrive, QStringList{QString()});
    EXPECT_TRUE(host.refreshedWith.isEmpty()); // at start-up the poll shows the disc later
}

TEST_F(DriveChoice, TheCommandLineDriveIsStoredAndChosen)
{
    TestDrive *first = driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    TestDrive *second = driveWithDisc(QStringLiteral("cd1"), oneTrackDisc());
    // The command-line drive overrides the stored index 0, and its index 1 is then stored.
    player.CommandDrive = QStringLiteral("cd1");

    drives.Detect_CD_Drives();

    EXPECT_TRUE(drives.menu().worthShowing());
    EXPECT_EQ(drives.menu().checkedIndex(), 1);
    EXPECT_EQ(storedDrive(), QVariant(1));
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd1"));
    EXPECT_EQ(state.CurrentCdId, QLatin1String(OneTrackDiscId));
    EXPECT_TRUE(second->commandLog().contains(QStringLiteral("set cd1 door closed")));
    EXPECT_FALSE(first->commandLog().contains(QStringLiteral("set cd0 door closed")));
}

TEST_F(DriveChoice, StoredIndexWithoutADriveFallsBackToTheFirst)
{
    struct Case
    {
        QVariant stored;
        int chosen;
    };
    // Any stored value that is out of range, negative, Null or not a number falls back to index 0,
    // and 0 is written back.
    const Case cases[] = {
        {1, 1}, {2, 0}, {20, 0}, {-1, 0}, {QVariant(), 0}, {QStringLiteral("E:"), 0},
    };
    driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    driveWithDisc(QStringLiteral("cd1"), oneTrackDisc());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        properties.fields.insert(QStringLiteral("Drive"), c.stored);
        // Clearing the current drive makes each round choose afresh.
        state.CurrentDrive.clear();

        drives.Detect_CD_Drives();

        EXPECT_EQ(drives.menu().checkedIndex(), c.chosen);
        EXPECT_EQ(storedDrive(), QVariant(c.chosen));
        EXPECT_EQ(state.CurrentDrive, drives.menu().entries().at(c.chosen).device);
        EXPECT_EQ(state.CurrentCdId, QLatin1String(c.chosen == 0 ? TwoTrackDiscId : OneTrackDiscId));
    }
}

TEST_F(DriveChoice, ADriveThatCannotBeOpenedTakesNoEntry)
{
    // The drive that cannot be opened comes first, so leaving it out moves cd1 to entry 0.
    mci.addDrive(std::make_unique<UnopenableDrive>(QStringLiteral("cd0"), &clock));
    driveWithDisc(QStringLiteral("cd1"), oneTrackDisc());
    driveWithDisc(QStringLiteral("cd2"), twoTrackDisc());

    drives.Detect_CD_Drives();

    ASSERT_EQ(drives.menu().count(), 2);
    EXPECT_EQ(drives.menu().entries().at(0).device, QLatin1String("cd1"));
    EXPECT_EQ(drives.menu().entries().at(1).device, QLatin1String("cd2"));
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd1"));
}

TEST_F(DriveChoice, AtMostTwentyOneDrivesAreOpened)
{
    // Of 23 drives, only the first MaxDrives (cd0 to cd20) are opened; cd21 answers NotOpen.
    for (int i = 0; i < 23; ++i)
        addTestDrive(QStringLiteral("cd%1").arg(i));

    drives.Detect_CD_Drives();

    EXPECT_EQ(drives.menu().count(), DriveMenu::MaxDrives);
    EXPECT_EQ(drives.menu().entries().last().device, QLatin1String("cd20"));
    EXPECT_EQ(mci.sendString(QStringLiteral("status cd21 mode")), int(MciError::NotOpen));
}

TEST_F(DriveChoice, NoDriveAndTheAnswerNo)
{
    // The stored index 1 from an earlier run must survive a scan that finds nothing.
    properties.fields.insert(QStringLiteral("Drive"), 1);
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::No);

    drives.Detect_CD_Drives();

    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().title, QLatin1String("No CD-ROM drive available"));
    EXPECT_EQ(script.shown().first().style, QLatin1String("52"));
    const QString text = script.shown().first().text;
    EXPECT_TRUE(
        text.startsWith(QLatin1String("Orvak does not recognize any CD-ROM drives.  We assume that another "
                                      "CD Player is running and Orvak cannot access the CD-ROM drive(s).\r\n\r\n"
                                      "Click Yes if you want Orvak to recheck")));
    EXPECT_TRUE(text.contains(QLatin1String("Click No if don't want Orvak to recheck.\r\n\r\nTo keep this")));
    EXPECT_TRUE(text.endsWith(QLatin1String("change your default player to Orvak using Edit Properties.")));
    EXPECT_EQ(drives.LastDriveIndex(), -1);
    EXPECT_EQ(drives.menu().checkedIndex(), -1);
    EXPECT_EQ(state.CurrentDrive, QString());
    EXPECT_EQ(state.CurrentCdId, QString());
    EXPECT_TRUE(host.clearedWhileDrive.isEmpty());
    EXPECT_EQ(properties.updates, 0); // the choice of an earlier run is kept
    EXPECT_EQ(storedDrive(), QVariant(1));
}

TEST_F(DriveChoice, NoDriveAndTheAnswerYesLooksAgain)
{
    MessageBoxScript script;
    // The user closes the other player before answering Yes: a drive appears.
    script.queueAnswer(MsgAnswer::Yes, [this] { driveWithDisc(QStringLiteral("cd0"), oneTrackDisc()); });

    drives.Detect_CD_Drives();

    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(drives.menu().count(), 1);
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd0"));
    EXPECT_EQ(state.CurrentCdId, QLatin1String(OneTrackDiscId));
}

TEST_F(DriveChoice, ChoosingAnotherDriveStopsTheOldOneAndReadsTheNewDisc)
{
    TestDrive *first = driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    driveWithDisc(QStringLiteral("cd1"), oneTrackDisc());
    drives.Detect_CD_Drives();
    // Clearing LoadState leaves start-up mode, so a change of drive refreshes the host.
    state.LoadState.clear();
    ASSERT_EQ(mci.sendString(QStringLiteral("play cd0")), 0);
    player.DiscLoaded = true;
    player.SeekOnly = false;
    host.clearedWhileDrive.clear();

    // The change stops cd0 with wait and clears the host while cd0 is still current. It then
    // switches, stores index 1, reads the new disc and refreshes with its ID.
    drives.mnuDrivesLetter_Click(1);

    EXPECT_TRUE(first->commandLog().contains(QStringLiteral("stop cd0 wait")));
    EXPECT_EQ(mode(QStringLiteral("cd0")), QLatin1String("stopped"));
    EXPECT_EQ(host.clearedWhileDrive, QStringList{QStringLiteral("cd0")}); // cleared before the change
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd1"));
    EXPECT_EQ(storedDrive(), QVariant(1));
    EXPECT_EQ(host.menus.last().checkedIndex(), 1);
    EXPECT_FALSE(player.DiscLoaded);
    EXPECT_TRUE(player.SeekOnly);
    EXPECT_EQ(host.refreshedWith, QStringList{QLatin1String(OneTrackDiscId)});
}

TEST_F(DriveChoice, ChoosingTheChosenDriveOnlyStoresAndPolls)
{
    TestDrive *drive = driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    drives.Detect_CD_Drives();
    state.LoadState.clear();
    // Takes a snapshot of the command log and the update count; picking the same drive sends no
    // command, updates once and polls with the same ID.
    const QStringList sent = drive->commandLog();
    const int updates = properties.updates;
    host.clearedWhileDrive.clear();
    player.SeekOnly = false;

    drives.mnuDrivesLetter_Click(0);

    EXPECT_EQ(drive->commandLog(), sent);
    EXPECT_EQ(properties.updates, updates + 1);
    EXPECT_TRUE(host.clearedWhileDrive.isEmpty());
    EXPECT_FALSE(player.SeekOnly);
    EXPECT_EQ(host.refreshedWith, QStringList{QLatin1String(TwoTrackDiscId)});
}

TEST_F(DriveChoice, MciErrorsAreShownAndTheChangeGoesOn)
{
    TestDrive *drive = driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    // The door command fails once. Its error text is shown, the Ok answer closes the box, and
    // detection still reads the disc.
    drive->failNextCommand(QStringLiteral("door"));
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok);

    drives.Detect_CD_Drives();

    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().text, MciService::errorText(int(MciError::Hardware)));
    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd0"));
    EXPECT_EQ(state.CurrentCdId, QLatin1String(TwoTrackDiscId));
}

TEST_F(DriveChoice, AChoiceThatCannotBeStoredIsStillMade)
{
    driveWithDisc(QStringLiteral("cd0"), twoTrackDisc());
    driveWithDisc(QStringLiteral("cd1"), oneTrackDisc());
    drives.Detect_CD_Drives();
    // The store fails, but the drive still changes; the stored index stays 0 and the edit is
    // cancelled exactly once.
    properties.failUpdate = true;

    drives.mnuDrivesLetter_Click(1);

    EXPECT_EQ(state.CurrentDrive, QLatin1String("cd1"));
    EXPECT_EQ(storedDrive(), QVariant(0));
    EXPECT_FALSE(properties.editing);
    EXPECT_EQ(properties.cancels, 1);
}

TEST_F(DriveChoice, ImageDrivesFromTheSettingsAndTheEnvironment)
{
    const QString tones = sampleDisc(SampleDiscs::Tones);
    const QString mixed = sampleDisc(SampleDiscs::Mixed);
    ASSERT_TRUE(QFile::exists(tones) && QFile::exists(mixed)) << tones.toStdString();
    // The environment adds the mixed image after the settings' tones image. The stored index 1
    // therefore picks mixed.
    qputenv("ORVAK_DISC_IMAGES", mixed.toLocal8Bit());
    properties.fields.insert(QStringLiteral("Drive"), 1);
    DriveSelection imageDrives{command, state, properties, host, reader, player, DriveSources{{tones}, false}};

    imageDrives.Detect_CD_Drives();

    ASSERT_EQ(imageDrives.menu().count(), 2);
    // The captions name the images plainly, not by their full paths.
    EXPECT_EQ(imageDrives.menu().entries().at(0).caption, QLatin1String("tones.cue"));
    EXPECT_EQ(imageDrives.menu().entries().at(1).caption, QLatin1String("mixed.cue"));
    EXPECT_EQ(state.CurrentDrive, imageDrives.menu().entries().at(1).device);
    EXPECT_EQ(state.CurrentCdId, QLatin1String("0D000803"));

    // Switching to entry 0 reads the tones image and its ID.
    imageDrives.mnuDrivesLetter_Click(0);
    EXPECT_EQ(state.CurrentCdId, QLatin1String("11000D03"));
}

} // namespace

namespace {

// The system's CD-ROM drives are scanned unless the caller turns them off: a
// scan of our own stands in for the hardware.
TEST_F(DriveChoice, TheSystemsDrivesAreFoundUnlessTurnedOff)
{
    // The lister reports /dev/sr0, and the factory makes a test drive holding the two-track disc.
    mci.setRealDriveSource([] { return QStringList{QStringLiteral("/dev/sr0")}; },
                           [this](const QString &device) {
                               auto drive = std::make_shared<TestDrive>(device, &clock);
                               drive->insert(twoTrackDisc());
                               return drive;
                           });
    const struct
    {
        const char *name;
        DriveSources sources;
        QString chosen;
    } cases[] = {
        {"turned off", DriveSources{{}, false}, QString()},
        {"default", DriveSources{}, QStringLiteral("/dev/sr0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.CurrentDrive.clear();
        // Each round gets its own script so that one No answer is queued per scan.
        MessageBoxScript script;
        script.queueAnswer(MsgAnswer::No); // "look again?" when none is found
        DriveSelection selection{command, state, properties, host, reader, player, c.sources};
        selection.Detect_CD_Drives();
        EXPECT_EQ(state.CurrentDrive, c.chosen);
    }
}

} // namespace
