// The player's track lists: song list, custom play list, the CDDB Link
// screen's list, bypass check boxes and the View switches, over the tones
// disc image and a catalogue fixture.
#include "PlayerRig.h"

#include "data/discgen/SampleDiscs.h"

#include <gtest/gtest.h>

namespace {

// The catalogue title every linked case uses, both as the disc's key and as state.CurrentKey.
const QString Wall = QStringLiteral("The Wall");

// Brings PlayerRig's members (state, session, screen, lists, catalogue, boxes and the rest) into
// each test as fields, so the cases drive the real TrackLists against the rig's screen and
// catalogue.
class TrackListing : public ::testing::Test, public PlayerRig
{
protected:
    // Every case starts on the player screen in the player group with an audio disc whose id is
    // computed, so link() can look the disc up by state.CurrentCdId.
    void SetUp() override
    {
        chooseImage(SampleDiscs::Tones); // 3 tracks: 0:04, 0:03, 0:05; 0:13 in all
        reader.Compute_CD_ID();
        ASSERT_EQ(state.DiscTrackCount, 3);
        session.AudioDisc = true;
        state.CurrentScreen = Screen::CDPlayer;
        state.CurrentGroupKey = ScreenGroup::Player;
    }

    // Adds a catalogue disc called Wall under the current disc id, with the play list given, reads
    // it back as the session's linked disc and makes Wall the current key.
    void link(const QVariant &playList = QVariant())
    {
        addLinkedDisc(Wall, state.CurrentCdId, playList);
        session.linkedDisc = playerCatalogue.discByCdId(state.CurrentCdId);
        ASSERT_TRUE(session.linkedDisc.has_value());
        state.CurrentKey = Wall;
    }
    // Drops the linked record and sets the unlinked key; the cases show that Display_SongList then
    // lists the disc's table of contents.
    void unlink()
    {
        session.linkedDisc.reset();
        state.CurrentKey = PlayerSession::UnlinkedKey;
    }
    // Reads the slot column of the rows last handed to the screen for a list, by default the
    // player list.
    QStringList slotTexts(TrackList list = TrackList::PlayList) const
    {
        QStringList result;
        for (const PlayListRow &row : screen.lists.value(list))
            result.append(row.slot);
        return result;
    }
    // Reads the times from the rows TrackLists itself holds, not from what the screen received.
    QStringList times() const
    {
        QStringList result;
        for (const PlayListRow &row : lists.rows())
            result.append(row.time);
        return result;
    }
};

TEST_F(TrackListing, linkedTitleShowsItsStoredTracksByTrackNumberWithTheirBypass)
{
    link();
    // Stored out of order, as edits leave them.
    catalogue.addTrack(Wall, 3, QStringLiteral("Three"), 4, 5);
    // The last two arguments are minutes and seconds: 12, 30 shows as "12:30 ", with the trailing
    // blank every time cell carries.
    catalogue.addTrack(Wall, 1, QStringLiteral("One"), 12, 30);
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"), 0, 9);
    ASSERT_TRUE(playerCatalogue.storeBypass(Wall, 2, true));
    // Switched off here so the fill can be seen switching it back on for a linked list.
    screen.setCommandEnabled(PlayerCommand::ListAssign, false);

    lists.Display_SongList();

    EXPECT_EQ(screen.titles(), (QStringList{"One", "Two", "Three"}));
    const QList<PlayListRow> &rows = lists.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text, QLatin1String("  1"));
    // Only track 2 has its bypass stored, so only the second row, sorted by track number, is
    // ticked.
    EXPECT_EQ((QList<bool>{rows[0].checked, rows[1].checked, rows[2].checked}), (QList<bool>{false, true, false}));
    EXPECT_EQ(times(), (QStringList{"12:30 ", "0:09 ", "4:05 "}));
    EXPECT_EQ(state.PlayerListCount, 3);
    EXPECT_TRUE(screen.enabled.value(PlayerCommand::ListAssign));
    EXPECT_EQ(screen.heading, QLatin1String(" CD Player"));
    EXPECT_TRUE(screen.checked.value(PlayerCommand::SongList));
    EXPECT_FALSE(screen.checked.value(PlayerCommand::CustomPlayList));
    EXPECT_EQ(screen.panel("sbrPlayer", "Count"), QLatin1String("Song List (3 tracks)"));
    // The disc's length from its table of contents, whatever time format the drive was left in.
    mci.sendString(QStringLiteral("set ") + state.CurrentDrive + QStringLiteral(" time format milliseconds wait"));
    lists.Display_SongList();
    EXPECT_EQ(screen.panel("sbrPlayer", "Time"), QLatin1String("Total Time 0:13 "));
}

TEST_F(TrackListing, storedTrackWithoutLengthTakesItsLengthFromTheDisc)
{
    link();
    catalogue.addTrack(Wall, 1, QStringLiteral("One"), 2, 0);
    addTrackWithoutLength(Wall, 2, QStringLiteral("Two"));
    addTrackWithoutLength(Wall, 7, QStringLiteral("Not on the disc"));
    addTrackWithoutLength(Wall, 0, QStringLiteral("Numbered 0"));

    lists.Display_SongList();

    // Rows sort by track number as 0, 1, 2, 7. Track 0 and track 7, which the disc lacks, get no
    // time. Track 1 keeps its stored 2:00, and track 2 takes 0:03 from the disc.
    EXPECT_EQ(times(), (QStringList{"", "2:00 ", "0:03 ", ""}));
}

TEST_F(TrackListing, unlinkedAudioDiscShowsItsTableOfContents)
{
    unlink();
    screen.setCommandEnabled(PlayerCommand::ListAssign, false);

    lists.Display_SongList();

    EXPECT_EQ(screen.titles(), (QStringList{"Track 1", "Track 2", "Track 3"}));
    EXPECT_EQ(slotTexts(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(times(), (QStringList{"0:04 ", "0:03 ", "0:05 "}));
    for (const PlayListRow &row : lists.rows()) {
        EXPECT_TRUE(row.text.isEmpty());
        EXPECT_FALSE(row.checked);
    }
    EXPECT_EQ(state.PlayerListCount, 3);
    // An unlinked fill neither enables nor disables the assign command.
    EXPECT_FALSE(screen.enabled.value(PlayerCommand::ListAssign)); // left as it was
    EXPECT_EQ(screen.panel("sbrPlayer", "Count"), QLatin1String("Song List (3 tracks)"));
}

TEST_F(TrackListing, dataDiscShowsOneRowThatIsNoEntry)
{
    unlink();
    session.AudioDisc = false;
    screen.setCommandEnabled(PlayerCommand::ListAssign, true);

    lists.Display_SongList();

    EXPECT_EQ(screen.titles(), (QStringList{"Data CD (not Audio CD)"}));
    EXPECT_EQ(slotTexts(), (QStringList{"1"}));
    // The message row gets slot "1", but it counts as no entry. The count stays at zero and the
    // assign command is switched off.
    EXPECT_EQ(state.PlayerListCount, 0);
    EXPECT_FALSE(screen.enabled.value(PlayerCommand::ListAssign));
    EXPECT_EQ(screen.panel("sbrPlayer", "Count"), QLatin1String("Song List (0 tracks)"));
}

TEST_F(TrackListing, customPlayListRowsFollowTheStoredList)
{
    const struct
    {
        const char *stored;
        QStringList slotTexts;
        QStringList titles;
        QStringList times;
        const char *total;
    } cases[] = {
        {"3,1,3,", {"3", "1", "3"}, {"T3", "T1", "T3"}, {"3:03 ", "3:01 ", "3:03 "}, "Total Time 9:07 "},
        {"9,", {"9"}, {"Track 9"}, {""}, "Total Time 0:00 "},
        {"3,1,7", {"3", "1", "7"}, {"T3", "T1", "T7"}, {"3:03 ", "3:01 ", "3:07 "}, "Total Time 9:11 "},
        {"", {}, {}, {}, "Total Time 0:00 "},
        {"x,", {}, {}, {}, "Total Time 0:00 "},
    };
    // The stored list "1," is overwritten in each case through session.linkedDisc, so the display
    // reads the session's record.
    link(QStringLiteral("1,"));
    // Track n lasts 3 minutes and n seconds, so each case's total can be added up by hand.
    for (int track = 1; track <= 8; ++track)
        catalogue.addTrack(Wall, track, QStringLiteral("T%1").arg(track), 3, track);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        session.linkedDisc->playList = QString::fromLatin1(c.stored);

        lists.Display_CustomList();

        EXPECT_EQ(slotTexts(), c.slotTexts);
        EXPECT_EQ(screen.titles(), c.titles);
        EXPECT_EQ(times(), c.times);
        EXPECT_EQ(state.PlayerListCount, c.slotTexts.size());
        EXPECT_EQ(screen.panel("sbrPlayer", "Count"),
                  QStringLiteral("Custom Play List (%1 tracks)").arg(c.slotTexts.size()));
        EXPECT_EQ(screen.panel("sbrPlayer", "Time"), QLatin1String(c.total));
        EXPECT_EQ(screen.heading, QLatin1String(" CD Player (Custom Play List)"));
        EXPECT_TRUE(screen.checked.value(PlayerCommand::CustomPlayList));
        EXPECT_FALSE(screen.checked.value(PlayerCommand::SongList));
    }
}

TEST_F(TrackListing, customPlayListTotalCarriesSecondsIntoMinutesAndSkipsRowsWithoutTime)
{
    link(QStringLiteral("1,2,9,"));
    catalogue.addTrack(Wall, 1, QStringLiteral("Long"), 59, 40);
    catalogue.addTrack(Wall, 2, QStringLiteral("Short"), 1, 30);

    lists.Display_CustomList();

    // 59:40 + 1:30 gives 61:10: the seconds carry into minutes, the minutes never roll over, and
    // track 9 adds nothing.
    EXPECT_EQ(screen.panel("sbrPlayer", "Time"), QLatin1String("Total Time 61:10 "));
}

TEST_F(TrackListing, tickingTheLastRowStoresItsBypassAndWarnsThatAllAreBypassed)
{
    link();
    catalogue.addTrack(Wall, 1, QStringLiteral("One"));
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"));
    lists.Display_SongList();

    lists.lvwPlayList_ItemCheck(1, true);
    EXPECT_TRUE(storedBypass(Wall, 1));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The box is answered from a queue, so the answer must be queued before the tick that ticks
    // the last unticked row.
    boxes.queueAnswer(MsgAnswer::Ok);
    lists.lvwPlayList_ItemCheck(2, true);
    EXPECT_TRUE(storedBypass(Wall, 2));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, TrackLists::allBypassedText());
    EXPECT_EQ(boxes.shown()[0].style, QLatin1String("64"));
    // After the warning, focus goes to the first row.
    EXPECT_EQ(screen.focused, 1);

    // Unticking removes the stored bypass again.
    lists.lvwPlayList_ItemCheck(1, false);
    EXPECT_FALSE(storedBypass(Wall, 1));
}

TEST_F(TrackListing, linkedDiscWithoutStyleStillStoresItsBypass)
{
    addLinkedDisc(Wall, state.CurrentCdId, QVariant(), QStringLiteral("Pink Floyd"), QStringLiteral("Rock"));
    // Clears the style column on every disc, so the bypass is stored for a disc whose style is
    // NULL.
    catalogue.database()->execute(QStringLiteral("UPDATE \"Discs\" SET \"Music Style\" = NULL"));
    session.linkedDisc = playerCatalogue.discByCdId(state.CurrentCdId);
    state.CurrentKey = Wall;
    catalogue.addTrack(Wall, 1, QStringLiteral("One"));
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"));
    lists.Display_SongList();

    lists.lvwPlayList_ItemCheck(2, true);

    EXPECT_TRUE(storedBypass(Wall, 2));
}

TEST_F(TrackListing, ticksThatStoreNothing)
{
    // Unlinked disc: nothing stored, no box even when every row is ticked.
    unlink();
    lists.Display_SongList();
    for (int entry = 1; entry <= 3; ++entry)
        lists.lvwPlayList_ItemCheck(entry, true);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(lists.rows()[0].checked); // the tick stays on the row

    // Custom play list: the tick lives in the list only.
    link(QStringLiteral("1,"));
    catalogue.addTrack(Wall, 1, QStringLiteral("One"));
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"));
    lists.Display_CustomList();
    // With a single row, one tick ticks every row, so the warning appears.
    boxes.queueAnswer(MsgAnswer::Ok);
    lists.lvwPlayList_ItemCheck(1, true);
    EXPECT_FALSE(storedBypass(Wall, 1));
    EXPECT_EQ(boxes.shown().size(), 1); // its only row is ticked

    // A linked title without stored tracks shows the disc's rows: nothing stored.
    catalogue.database()->execute(QStringLiteral("DELETE FROM \"Tracks\""));
    lists.Display_SongList();
    ASSERT_EQ(lists.rows().size(), 3);
    lists.lvwPlayList_ItemCheck(1, true);
    // The count stays at one: the fallback rows store nothing, and ticking one of three raises no
    // warning.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(TrackListing, fillingTheListDoesNotRunTheBypassHandler)
{
    link();
    catalogue.addTrack(Wall, 1, QStringLiteral("One"));
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"));
    ASSERT_TRUE(playerCatalogue.storeBypass(Wall, 2, true));
    // A list widget reports every check box it sets while it is filled.
    screen.onFill = [this](TrackList list, const QList<PlayListRow> &rows) {
        if (list != TrackList::PlayList)
            return;
        // Each call flips a row's tick. If the handler acted on them, track 1 would be stored as
        // bypassed and track 2 cleared.
        for (int i = 0; i < rows.size(); ++i)
            lists.lvwPlayList_ItemCheck(i + 1, !rows[i].checked);
    };

    lists.Display_SongList();

    EXPECT_FALSE(storedBypass(Wall, 1));
    EXPECT_TRUE(storedBypass(Wall, 2));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(TrackListing, viewSwitchesRefillAndRestartFromTheTop)
{
    link(QStringLiteral("2,1,"));
    catalogue.addTrack(Wall, 1, QStringLiteral("One"));
    catalogue.addTrack(Wall, 2, QStringLiteral("Two"));
    lists.Display_SongList();
    state.PlayIndex = 2;

    // The song list is already shown, so the switch neither refills nor touches the transport.
    lists.mnuViewSongList_Click(); // already shown: nothing happens
    EXPECT_EQ(state.PlayIndex, 2);
    EXPECT_TRUE(transport.calls.isEmpty());

    lists.mnuViewPlayList_Click();
    EXPECT_EQ(screen.titles(), (QStringList{"Two", "One"}));
    EXPECT_EQ(state.PlayIndex, 0);
    // Switching lists restarts from the top: PlayIndex goes back to 0, and the transport gets
    // stop, then next.
    EXPECT_EQ(transport.calls, (QStringList{"stop", "next"}));

    state.PlayIndex = 1;
    state.CurrentKey = QStringLiteral("something else");
    lists.mnuViewSongList_Click();
    // The song list switch restores the linked title as the current key before it refills.
    EXPECT_EQ(state.CurrentKey, Wall);
    EXPECT_EQ(screen.titles(), (QStringList{"One", "Two"}));
    EXPECT_EQ(state.PlayIndex, 0);
    EXPECT_EQ(transport.calls, (QStringList{"stop", "next", "stop", "next"}));
}

TEST_F(TrackListing, cddbLinkScreenWithTheDiscStoppedFillsOnlyItsOwnList)
{
    unlink();
    state.CurrentScreen = Screen::CDDBLink;

    lists.Display_SongList();

    // On the CDDB Link screen, the player list is not filled while no remote player is active.
    EXPECT_EQ(screen.fills.value(TrackList::PlayList), 0);
    EXPECT_EQ(screen.titles(TrackList::CddbList), (QStringList{"Track 1", "Track 2", "Track 3"}));
    EXPECT_EQ(state.ListCount, 3);
    EXPECT_EQ(screen.panel("sbrCDDB", "Count"), QLatin1String("Song List (3 tracks)"));
    EXPECT_EQ(screen.panel("sbrCDDB", "Time"), QLatin1String("Total Time 0:13 "));
    // The song list menu check is never set on this screen.
    EXPECT_FALSE(screen.checked.contains(PlayerCommand::SongList));

    // With the remote player on, the player list is filled as well.
    session.RemoteActive = true;
    lists.Display_SongList();
    EXPECT_EQ(screen.fills.value(TrackList::PlayList), 1);

    // Outside the player group an unlinked disc leaves the online list empty.
    state.CurrentGroupKey = ScreenGroup::View;
    // Display_CddbList outside the player group empties the list and zeroes ListCount for an
    // unlinked disc.
    lists.Display_CddbList();
    EXPECT_TRUE(screen.lists.value(TrackList::CddbList).isEmpty());
    EXPECT_EQ(state.ListCount, 0);
}

} // namespace
