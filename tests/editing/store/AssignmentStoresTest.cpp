// What the assignment windows store: discs' places by key, as stored now rather
// than as a list last showed them, and custom play lists by position.
#include "editing/store/MagazineStore.h"
#include "editing/store/PlayListStore.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh catalogue: Mag A with 10 slots and Mag B with 5, as slotCount reads back,
// and three discs with no place.
struct Catalogue
{
    CatalogueFixture fx;
    Catalogue()
    {
        fx.addMagazine("Mag A", 10);
        fx.addMagazine("Mag B", 5);
        for (const char *title : {"Abbey Road", "Blue Train", "Kind of Blue"})
            fx.addDisc(title);
    }
    // Writes a disc's place directly, outside the store, to set up what the store must read as
    // stored now; null values clear the place.
    void put(const QString &title, const QVariant &magazine, const QVariant &slot)
    {
        fx.database()->execute("UPDATE \"Discs\" SET \"Magazine\" = ?, \"Slot\" = ? WHERE \"CD Title\" = ?",
                               {magazine, slot, title});
    }
    // Reads the first matching row: empty when neither magazine nor slot is set, a marker for a
    // slot without a magazine, else "Magazine/slot" such as "Mag A/2".
    QString place(const QString &title)
    {
        auto rs = fx.database()->openRecordset("SELECT \"Magazine\", \"Slot\" FROM \"Discs\" WHERE \"CD Title\" = ?",
                                               {title});
        if (rs->value(0).isNull())
            return rs->value(1).isNull() ? QString() : QStringLiteral("slot without magazine");
        return rs->value(0).toString() + "/" + QString::number(rs->value(1).toInt());
    }
    // Returns the raw value so a Null list can be told apart from an empty string.
    QVariant playList(const QString &title)
    {
        return fx.database()
            ->openRecordset("SELECT \"Play List\" FROM \"Discs\" WHERE \"CD Title\" = ?", {title})
            ->value(0);
    }
};

} // namespace

TEST(MagazineStore, aDropOnAnOccupiedSlotTakesTheStoredOccupantOut_notOneThatHasMovedSince)
{
    Catalogue c;
    MagazineStore store(c.fx.database());
    c.put("Blue Train", "Mag A", 2);
    c.put("Abbey Road", "Mag B", 5);

    // The lowercase title still finds the disc; the result carries the stored title, its former
    // place Mag B/5 and the titles taken out of the target slot.
    const auto done = store.assign("abbey road", "Mag A", 2);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title, "Abbey Road");
    EXPECT_EQ(done->previous, (DiscPlace{"Mag B", 5}));
    EXPECT_EQ(done->displaced, QStringList{"Blue Train"});
    EXPECT_EQ(c.place("Abbey Road"), "Mag A/2");
    // The displaced disc is left with neither magazine nor slot.
    EXPECT_EQ(c.place("Blue Train"), "");

    // A window still shows Kind of Blue in slot 3, but it has moved to slot 7 since.
    c.put("Kind of Blue", "Mag A", 7);
    // Slot 3 is empty as stored now, so nothing is displaced and Kind of Blue stays at 7.
    const auto again = store.assign("Blue Train", "Mag A", 3);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->displaced.isEmpty());
    EXPECT_EQ(c.place("Kind of Blue"), "Mag A/7");
    EXPECT_EQ(c.place("Blue Train"), "Mag A/3");

    // On its own slot: nothing displaced, nothing changed.
    const auto same = store.assign("Blue Train", "Mag A", 3);
    // A drop onto the disc's own slot still returns a result rather than an empty one.
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->displaced.isEmpty());
    EXPECT_EQ(c.place("Blue Train"), "Mag A/3");
}

TEST(MagazineStore, aTitleWithNoDiscChangesNothing)
{
    Catalogue c;
    MagazineStore store(c.fx.database());
    c.put("Blue Train", "Mag A", 2);
    // A title with an embedded double quote matches no disc: assign returns empty and leaves Blue
    // Train in place, and unassign reports false too.
    EXPECT_FALSE(store.assign("Gone \" Disc", "Mag A", 2));
    EXPECT_EQ(c.place("Blue Train"), "Mag A/2");
    EXPECT_FALSE(store.unassign("Gone \" Disc"));
}

// A drop whose last write fails leaves the slot's former disc where it was.
TEST(MagazineStore, aDropThatCannotBeStoredPutsNothingOut)
{
    Catalogue c;
    MagazineStore store(c.fx.database());
    c.put("Blue Train", "Mag A", 2);
    // The trigger aborts only updates of Magazine on Abbey Road's row, so clearing Blue Train
    // could pass while placing Abbey Road fails.
    c.fx.database()->execute("CREATE TRIGGER \"Refuse\" BEFORE UPDATE OF \"Magazine\" ON \"Discs\" "
                             "WHEN NEW.\"CD Title\" = 'Abbey Road' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(store.assign("Abbey Road", "Mag A", 2), dao::Error);
    EXPECT_EQ(c.place("Abbey Road"), "");
    EXPECT_EQ(c.place("Blue Train"), "Mag A/2");
}

TEST(MagazineStore, neighboursAreSwappedAsStoredNow)
{
    Catalogue c;
    MagazineStore store(c.fx.database());
    c.put("Abbey Road", "Mag A", 3);
    c.put("Blue Train", "Mag A", 2);
    // Swaps slot 3 with slot 2: upper names the disc that was in slot 3 and lower the one in slot
    // 2, each now in the other's slot.
    SlotSwap swapped = store.swapWithPrevious("Mag A", 3);
    EXPECT_EQ(swapped.upper, "Abbey Road");
    EXPECT_EQ(swapped.lower, "Blue Train");
    EXPECT_EQ(c.place("Abbey Road"), "Mag A/2");
    EXPECT_EQ(c.place("Blue Train"), "Mag A/3");

    // A list that still shows Blue Train in slot 3 after it left: only Abbey Road moves.
    c.put("Blue Train", QVariant(), QVariant());
    // Slot 3 is empty as stored, so upper is empty and Abbey Road alone moves from 2 to 3.
    swapped = store.swapWithPrevious("Mag A", 3);
    EXPECT_EQ(swapped.upper, "");
    EXPECT_EQ(swapped.lower, "Abbey Road");
    EXPECT_EQ(c.place("Abbey Road"), "Mag A/3");
    EXPECT_EQ(c.place("Blue Train"), "");
}

TEST(MagazineStore, slotsShowTheirDiscs_outsideTheCountLeftOut_andClearEmptiesOneMagazine)
{
    Catalogue c;
    MagazineStore store(c.fx.database());
    c.put("Abbey Road", "Mag B", 2);
    c.put("Blue Train", "Mag B", 9); // the magazine was made smaller since
    c.put("Kind of Blue", "Mag A", 5);
    EXPECT_EQ(store.magazines(), (QStringList{"Mag A", "Mag B"}));
    // Magazine names match without regard to case; an unknown name, even one with quotes, gives no
    // count.
    EXPECT_EQ(store.slotCount("mag b"), 5);
    EXPECT_FALSE(store.slotCount("Mag \"C\"").has_value());
    // One entry per slot from 1 to the count, index 0 for slot 1, empty strings for empty slots;
    // Blue Train at slot 9 is not listed.
    EXPECT_EQ(store.slotTitles("Mag B", 5), (QStringList{"", "Abbey Road", "", "", ""}));

    // Clearing frees every disc in Mag B, including the one beyond its count, and returns their
    // titles in no set order, hence the sort.
    QStringList cleared = store.clear("Mag B");
    cleared.sort();
    EXPECT_EQ(cleared, (QStringList{"Abbey Road", "Blue Train"}));
    EXPECT_EQ(c.place("Abbey Road"), "");
    EXPECT_EQ(c.place("Blue Train"), "");
    EXPECT_EQ(c.place("Kind of Blue"), "Mag A/5");

    // The chosen magazine is written and read back; the test also expects a saved query named Sort
    // Magazine List in the database afterwards.
    store.storeChosenMagazine("Mag B");
    EXPECT_EQ(store.chosenMagazine(), "Mag B");
    EXPECT_TRUE(c.fx.database()->queryDefNames().contains("Sort Magazine List"));
}

// The slot list runs from slot 1 to the magazine's last slot, both ends shown.
TEST(MagazineStore, theFirstAndLastSlotsShowTheirDiscs_slotsOutsideAreLeftOut)
{
    Catalogue c;
    c.fx.addDisc("Giant Steps");
    MagazineStore store(c.fx.database());
    c.put("Abbey Road", "Mag B", 1);
    c.put("Blue Train", "Mag B", 5);
    c.put("Kind of Blue", "Mag B", 6);
    c.put("Giant Steps", "Mag B", 0);
    // Slots 0 and 6 fall outside 1 to 5 and are left out, while slots 1 and 5 both show.
    EXPECT_EQ(store.slotTitles("Mag B", 5), (QStringList{"Abbey Road", "", "", "", "Blue Train"}));
}

TEST(PlayListStore, worksByPositionInTheStoredList_alsoOverEntriesWithoutATrackRow)
{
    Catalogue c;
    c.fx.addTrack("Abbey Road", 1, "Come Together", 4, 20);
    c.fx.addTrack("Abbey Road", 3, "Maxwell's Silver Hammer", 3, 27);
    PlayListStore store(c.fx.database(), "Abbey Road");
    // Track 9 has no row; "x" and the empty part are no tracks.
    c.fx.database()->execute("UPDATE \"Discs\" SET \"Play List\" = '9,3,x,,1,' WHERE \"CD Title\" = 'Abbey Road'");

    // Of the five parts only "9", "3" and "1" become entries; 9 has no track row so stored is
    // false, 3 gets its title and the time "3:27 " from 3 minutes 27 seconds, and position counts
    // entries from 1.
    const QList<PlayListEntry> entries = store.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_FALSE(entries.at(0).stored);
    EXPECT_EQ(entries.at(1).title, "Maxwell's Silver Hammer");
    EXPECT_EQ(entries.at(1).time, "3:27 ");
    EXPECT_EQ(entries.at(2).position, 3);

    EXPECT_TRUE(store.remove(3)); // the shown row "1" is the third entry, not the second
    // The rewrite keeps only entries, so "x" and the empty part are gone and each number is
    // followed by a comma.
    EXPECT_EQ(c.playList("Abbey Road"), "9,3,");
    EXPECT_TRUE(store.swap(2, 1));
    EXPECT_EQ(c.playList("Abbey Road"), "3,9,");
    EXPECT_TRUE(store.replace(1, 1));
    EXPECT_EQ(c.playList("Abbey Road"), "1,9,");
    store.append(1);
    EXPECT_EQ(c.playList("Abbey Road"), "1,9,1,");
    // Positions outside 1 to 3, including 0, are refused with false and leave the list as it was.
    EXPECT_FALSE(store.remove(4));
    EXPECT_FALSE(store.swap(0, 1));
    EXPECT_FALSE(store.replace(0, 3));
    EXPECT_FALSE(store.replace(4, 3));
    EXPECT_EQ(c.playList("Abbey Road"), "1,9,1,");

    // Three removes at position 1 empty the list one entry at a time.
    for (int i = 0; i < 3; ++i)
        store.remove(1);
    EXPECT_TRUE(c.playList("Abbey Road").isNull()) << "an empty list is stored as Null";
    store.append(3);
    // Clearing a list also leaves Null rather than an empty string.
    store.clear();
    EXPECT_TRUE(c.playList("Abbey Road").isNull());
}

TEST(PlayListStore, aDiscThatIsGoneIsReported_andNothingIsWritten)
{
    Catalogue c;
    // No disc has this title; append must throw error number 3021 rather than write anything.
    PlayListStore store(c.fx.database(), "Gone");
    try {
        store.append(1);
        FAIL() << "no error";
    } catch (const dao::Error &error) {
        EXPECT_EQ(error.number(), 3021);
    }
}
