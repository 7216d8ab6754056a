// Reading the inserted disc and showing it: image drives with the sample
// discs, test drives that log their commands, and a catalogue fixture.
#include "PlayerRig.h"

#include "data/discgen/SampleDiscs.h"

#include <gtest/gtest.h>

namespace {

// TonesId is the CD ID of the Tones sample image, the same value the disc reader test expects.
const QString Wall = QStringLiteral("The Wall");
const char *TonesId = "11000D03";

class DiscShowing : public ::testing::Test, public PlayerRig
{
protected:
    // Every test starts on the CD player screen with Magazine Assign turned on in the properties.
    void SetUp() override
    {
        state.CurrentScreen = Screen::CDPlayer;
        state.CurrentGroupKey = ScreenGroup::Player;
        properties.fields.insert(QStringLiteral("Magazine Assign"), true);
    }
    void addWallTracks()
    {
        // Adds catalogue tracks 1 to 3 of The Wall, titled "Wall 1" to "Wall 3".
        for (int track = 1; track <= 3; ++track)
            catalogue.addTrack(Wall, track, QStringLiteral("Wall %1").arg(track), 2, track);
    }
    int tableOfContentsReads(TestDrive *drive) const
    {
        // Counts logged "position track" commands as table-of-contents reads; the two-track disc
        // logs two per read.
        return int(drive->commandLog().filter(QStringLiteral("position track")).size());
    }
};

TEST_F(DiscShowing, linkedDiscWithCustomListShowsItsTitleAndTheCustomList)
{
    chooseImage(SampleDiscs::Tones);
    // The custom list "3,1," shows Wall 3 then Wall 1; the trailing comma adds no entry.
    addLinkedDisc(Wall, QLatin1String(TonesId), QStringLiteral("3,1,"));
    addWallTracks();

    disc.Get_CDInfo();

    EXPECT_EQ(state.CurrentCdId, QLatin1String(TonesId));
    EXPECT_EQ(screen.title, Wall);
    EXPECT_EQ(screen.artist, QLatin1String("Pink Floyd"));
    EXPECT_EQ(screen.style, QLatin1String("Rock"));
    EXPECT_EQ(state.CurrentKey, Wall);
    EXPECT_EQ(screen.titles(), (QStringList{"Wall 3", "Wall 1"}));
    EXPECT_TRUE(screen.checked.value(PlayerCommand::CustomPlayList));
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::CustomPlayList));
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::ListAssign));
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::MagAssign));
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::TrackTimeRemaining));
    EXPECT_EQ(display.transportReady, std::optional<bool>(true));
    EXPECT_EQ(screen.cddbLink, std::optional<bool>(true));
    EXPECT_EQ(screen.panel("sbrPlayer", "Message"), QLatin1String("Drive tones.cue Ready"));
    EXPECT_TRUE(session.AudioDisc);
    EXPECT_TRUE(player.DiscLoaded);
    EXPECT_TRUE(player.DoorClosed);
    // After a successful read the poll timer is off; the failing-read test expects it back on.
    EXPECT_EQ(timer.enabled, std::optional<bool>(false));
    EXPECT_EQ(screen.eventRuns, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(DiscShowing, aPlayingDiscWithTheSongListChosenKeepsTheSongList)
{
    chooseImage(SampleDiscs::Tones);
    addLinkedDisc(Wall, QLatin1String(TonesId), QStringLiteral("3,1,"));
    addWallTracks();
    disc.Get_CDInfo();
    // The song list is chosen and the disc plays from index 2 before the second read.
    lists.mnuViewSongList_Click();
    ASSERT_EQ(mci.sendString(QStringLiteral("play ") + state.CurrentDrive), 0);
    state.PlayIndex = 2;

    disc.Get_CDInfo();

    EXPECT_EQ(screen.titles(), (QStringList{"Wall 1", "Wall 2", "Wall 3"}));
    EXPECT_EQ(state.PlayIndex, 2); // a playing disc keeps its place
}

TEST_F(DiscShowing, linkedDiscWithoutCustomListShowsTheSongList)
{
    chooseImage(SampleDiscs::Tones);
    addLinkedDisc(Wall, QLatin1String(TonesId));
    addWallTracks();
    // Enabling CustomPlayList first shows that the read turns it off when the disc has no custom
    // list.
    screen.setCommandEnabled(PlayerCommand::CustomPlayList, true);

    disc.Get_CDInfo();

    EXPECT_EQ(screen.titles(), (QStringList{"Wall 1", "Wall 2", "Wall 3"}));
    EXPECT_FALSE(screen.enabled.value(PlayerCommand::CustomPlayList));
    EXPECT_TRUE(screen.checked.value(PlayerCommand::SongList));
}

TEST_F(DiscShowing, unlinkedDiscShowsItsTableOfContents)
{
    chooseImage(SampleDiscs::Tones);
    addLinkedDisc(Wall, QStringLiteral("11000D04")); // another disc's id
    screen.setCommandEnabled(PlayerCommand::CustomPlayList, true);

    disc.Get_CDInfo();

    EXPECT_EQ(screen.title, QLatin1String("Unlinked"));
    EXPECT_EQ(screen.artist, QString());
    EXPECT_EQ(state.CurrentKey, PlayerSession::UnlinkedKey);
    EXPECT_FALSE(session.linkedDisc.has_value());
    EXPECT_EQ(screen.titles(), (QStringList{"Track 1", "Track 2", "Track 3"}));
    EXPECT_FALSE(screen.enabled.value(PlayerCommand::CustomPlayList));
    EXPECT_EQ(display.transportReady, std::optional<bool>(true));
}

TEST_F(DiscShowing, audioOrDataByTrackCountAndTheFirstTracksType)
{
    const struct
    {
        const char *image;
        bool audio;
    } cases[] = {
        {SampleDiscs::Tones, true},
        {SampleDiscs::Mixed, true}, // data first, but more than one track
        {SampleDiscs::Data, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image);
        // Clearing DiscLoaded makes each image be read afresh.
        player.DiscLoaded = false;
        chooseImage(c.image);
        disc.Get_CDInfo();
        EXPECT_EQ(session.AudioDisc, c.audio);
        EXPECT_EQ(screen.enabled.value(PlayerCommand::TrackTimeRemaining), c.audio);
    }
}

TEST_F(DiscShowing, dataDiscIsShownOnceAndLeavesTheTransportOff)
{
    const QString device = chooseImage(SampleDiscs::Data);
    screen.setCommandEnabled(PlayerCommand::MagAssign, true);

    disc.Get_CDInfo();

    EXPECT_EQ(screen.titles(), (QStringList{"Data CD (not Audio CD)"}));
    EXPECT_EQ(state.PlayerListCount, 0);
    // For a data disc the transport is never touched, so transportReady stays unset.
    EXPECT_FALSE(display.transportReady.has_value());
    for (const char *bar : {"sbrPlayer", "sbrCDDB", "sbrOffline"})
        EXPECT_EQ(screen.panel(bar, "Message"), QLatin1String("Drive data.cue is not an audio CD.")) << bar;
    EXPECT_FALSE(screen.enabled.value(PlayerCommand::MagAssign));
    EXPECT_EQ(screen.cddbLink, std::optional<bool>(false));

    // With the remote player on, its Play button stays off for a data disc;
    // that alone does not have the disc read again.
    session.RemoteActive = true;
    // The same data disc, still loaded, does not need reading even with the remote player on.
    EXPECT_FALSE(disc.needsReading(false));
    player.DiscLoaded = false; // another disc
    EXPECT_TRUE(disc.needsReading(false));
    screen.title.clear();
    EXPECT_TRUE(disc.needsReading(true));
}

TEST_F(DiscShowing, theTableOfContentsIsReadOncePerInsertedDisc)
{
    TestDrive *cd = addTestDrive(QStringLiteral("cd1"));
    cd->insert(twoTrackDisc());
    choose(QStringLiteral("cd1"));

    disc.Get_CDInfo();
    const int reads = tableOfContentsReads(cd);
    // Two reads for the two-track disc: one per track.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(state.CurrentCdId, QLatin1String(TwoTrackDiscId));

    screen.title.clear(); // the displays emptied by a screen switch
    player.SeekOnly = false;
    state.PlayIndex = 2;
    disc.Get_CDInfo();
    // The second call reads no table of contents, sends no second door command and runs the event
    // once only.
    EXPECT_EQ(tableOfContentsReads(cd), reads);
    EXPECT_EQ(cd->commandLog().filter(QStringLiteral("door closed")).size(), 1);
    EXPECT_EQ(screen.eventRuns, 1);
    // Not playing: the play position starts again, with a seek.
    EXPECT_EQ(state.PlayIndex, 0);
    EXPECT_TRUE(player.SeekOnly);

    player.DiscLoaded = false; // the drive reported no disc, then a disc again
    disc.Get_CDInfo();
    EXPECT_EQ(tableOfContentsReads(cd), 2 * reads);
}

TEST_F(DiscShowing, commandLineDiscPlaysAtOnceAndItsTrackCountsInTheSongList)
{
    chooseImage(SampleDiscs::Tones);
    // The custom list "3," lacks command-line track 2, so the song list is shown while
    // CustomPlayList stays enabled.
    addLinkedDisc(Wall, QLatin1String(TonesId), QStringLiteral("3,"));
    addWallTracks();
    player.CommandDrive = state.CurrentDrive;
    player.SeekOnly = true;
    session.CommandTrack = QStringLiteral("2");

    disc.Get_CDInfo();

    // The command-line drive is used up by the read, and SeekOnly is cleared so the disc plays at
    // once.
    EXPECT_TRUE(player.CommandDrive.isEmpty());
    EXPECT_FALSE(player.SeekOnly);
    EXPECT_EQ(screen.titles(), (QStringList{"Wall 1", "Wall 2", "Wall 3"}));
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::CustomPlayList));
}

TEST_F(DiscShowing, catalogueTrackWithoutLengthPlaysWithTheDiscsLength)
{
    chooseImage(SampleDiscs::Tones);
    addLinkedDisc(Wall, QLatin1String(TonesId));
    for (int track = 1; track <= 3; ++track)
        addTrackWithoutLength(Wall, track, QStringLiteral("Wall %1").arg(track));
    disc.Get_CDInfo();

    state.PlayIndex = 3;
    positioner.Access_Track();

    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(display.shown.size(), 1);
    // Tones track 3 is 1127 − 715 = 412 frames; at 75 frames a second that is 5.49 seconds, shown
    // as "0:05 ".
    EXPECT_EQ(display.shown[0].length, QLatin1String("0:05 "));
    EXPECT_EQ(session.CurrentTrack, 3);
}

TEST_F(DiscShowing, aDiscWhoseReadFailedMatchesNoCatalogueEntry)
{
    TestDrive *cd = addTestDrive(QStringLiteral("cd1"));
    cd->insert(twoTrackDisc());
    choose(QStringLiteral("cd1"));
    // The failed track count leaves the CD ID empty, and a catalogue title with an empty CD ID
    // must still not match.
    cd->failNextCommand(QStringLiteral("number of tracks"));
    addLinkedDisc(Wall, QString()); // a title whose CD ID is empty

    disc.Get_CDInfo();

    EXPECT_EQ(state.CurrentCdId, QString());
    EXPECT_FALSE(session.linkedDisc.has_value());
    EXPECT_EQ(screen.title, QLatin1String("Unlinked"));
    // The disc counts as loaded even though its read failed.
    EXPECT_TRUE(player.DiscLoaded);
}

TEST_F(DiscShowing, muteStateIsSentAgainAndItsFailureIsSilent)
{
    TestDrive *cd = addTestDrive(QStringLiteral("cd1"));
    cd->insert(twoTrackDisc());
    choose(QStringLiteral("cd1"));
    screen.setCommandChecked(PlayerCommand::Mute, true);
    // The mute command fails once; the queued Ok answer stays unused, which shows no box came up.
    cd->failNextCommand(QStringLiteral("audio all"));
    boxes.queueAnswer(MsgAnswer::Ok); // taken only if a box came up

    disc.Get_CDInfo();

    EXPECT_TRUE(cd->commandLog().contains(QStringLiteral("set cd1 audio all off")));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.pendingAnswers(), 1);

    screen.setCommandChecked(PlayerCommand::Mute, false);
    // With Mute unchecked, the next read sends "audio all on".
    disc.Get_CDInfo();
    EXPECT_TRUE(cd->commandLog().contains(QStringLiteral("set cd1 audio all on")));
}

TEST_F(DiscShowing, aFailingReadSwitchesThePollBackOn)
{
    chooseImage(SampleDiscs::Tones);
    catalogue.closeDatabase(); // every catalogue read fails from now on

    // The catalogue failure escapes Get_CDInfo, but the poll timer is on again first.
    EXPECT_ANY_THROW(disc.Get_CDInfo());

    EXPECT_EQ(timer.enabled, std::optional<bool>(true));
}

TEST_F(DiscShowing, offlineLinkScreenMarksTheTitleAndNamesTheLink)
{
    const struct
    {
        bool linked;
        const char *message;
        const char *link;
    } cases[] = {
        {false, "CD is not linked.  Select a title from list and press Link icon.", "Unlinked"},
        {true, "CD in drive tones.cue is linked to \"The Wall\".", "Linked"},
    };
    // On the Offline Link screen the title shows the offline marker, and the sbrOffline panels
    // name the link state.
    state.CurrentScreen = Screen::OfflineLink;
    chooseImage(SampleDiscs::Tones);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // The second round links the disc and reads again, so the message names the linked title.
        if (c.linked)
            addLinkedDisc(Wall, QLatin1String(TonesId));

        disc.Get_CDInfo();

        EXPECT_EQ(screen.title, InsertedDisc::OfflineMarker());
        EXPECT_EQ(screen.panel("sbrOffline", "Message"), QLatin1String(c.message));
        EXPECT_EQ(screen.panel("sbrOffline", "Link"), QLatin1String(c.link));
    }
}

} // namespace

namespace {

TEST_F(DiscShowing, offlineLinkScreenRefillsThePlayerListOfAPlayingUnlinkedDisc)
{
    chooseImage(SampleDiscs::Tones);
    disc.Get_CDInfo();
    ASSERT_EQ(mci.sendString(QStringLiteral("play ") + state.CurrentDrive), 0);
    state.CurrentScreen = Screen::OfflineLink;
    // Emptying the lists stands for a screen switch; the re-read of the playing unlinked disc must
    // refill Track 1 to Track 3.
    screen.lists.clear();

    disc.Get_CDInfo();

    EXPECT_EQ(screen.title, InsertedDisc::OfflineMarker());
    EXPECT_EQ(screen.titles(), (QStringList{"Track 1", "Track 2", "Track 3"}));
}

} // namespace
