/*
 * Checks CatalogueStore's lookups and the write helpers of the store namespace on a fixture
 * catalogue. Lookups by key ignore letter case but otherwise match whole keys, and return an empty
 * optional when nothing matches; lists come back in key order or track-number order. SetUp files
 * Help in the Living Room magazine at slot 4 with price 12.5, and gives both Help and Help! the CD
 * ID ABC, so the CD ID lookup has two candidates. The write tests wrap their writes in
 * store::inTransaction and check that a throw inside leaves the rows as they were.
 */
#include "editing/store/CatalogueStore.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct StoreFixture : ::testing::Test
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    // The store reaches its database through this lambda, which is the same database value()
    // queries.
    CatalogueStore store{[this] { return fx.database(); }};

    void SetUp() override
    {
        fx.addFaultRows();
        fx.addMagazine(QStringLiteral("Living Room"), 12);
        fx.database()->execute(
            QStringLiteral("UPDATE [Discs] SET [Magazine] = 'Living Room', [Slot] = 4, [Purchase Price] = 12.5,"
                           " [CD ID] = 'ABC' WHERE [CD Title] = 'Help'"));
        // A second title with the same CD ID, so discByCdId has to pick between two rows.
        fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [CD ID] = 'ABC' WHERE [CD Title] = 'Help!'"));
    }
    QVariant value(const QString &sql, const QVariantList &args = {}) const
    {
        auto rs = fx.database()->openRecordset(sql, args);
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->close();
        return v;
    }
};

} // namespace

// entryKeys takes an optional WHERE clause and returns the keys of one kind. For Artist,
// MusicStyle and Magazine only the last entries are compared, because the template's own entries
// come first.
TEST_F(StoreFixture, entryKeys_listEachKindInKeyOrderAndFollowTheFilter)
{
    using Kind = CatalogueStore::Kind;
    struct Case
    {
        Kind kind;
        QString where;
        QStringList keys;
    };
    const Case cases[] = {
        {Kind::Artist,
         {},
         {QStringLiteral("*Unknown Artist*"), QStringLiteral("Beatles, The"), QStringLiteral("Pink Floyd")}},
        {Kind::MusicStyle, {}, {QStringLiteral("*Unknown Style*"), QStringLiteral("Rock")}},
        {Kind::Magazine, {}, {QStringLiteral("Living Room")}},
        {Kind::Disc,
         QStringLiteral("WHERE [Discs].[Artist] LIKE 'beatles%'"),
         {QStringLiteral("Abbey Road"), QStringLiteral("Help"), QStringLiteral("Help!")}},
    };
    for (const Case &c : cases) {
        const std::optional<QStringList> keys = store.entryKeys(c.kind, c.where);
        ASSERT_TRUE(keys) << c.where.toStdString();
        // The template's own entries come first; the fixture's follow in key order.
        QStringList tail = keys->mid(keys->size() - c.keys.size());
        // The filter leaves only the fixture's three Beatles discs, so the whole list is compared.
        if (c.kind == Kind::Disc)
            tail = *keys;
        EXPECT_EQ(tail, c.keys);
    }
    // The list's query stays stored under its design name.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Discs]")).toInt(), store.entryKeys(Kind::Disc, {})->size());
}

// For the artist list, a filter that names the Discs table gives an empty optional rather than an
// exception; with no filter, the list is returned.
TEST_F(StoreFixture, entryKeys_giveNothingForAFilterOnAnotherTable)
{
    EXPECT_FALSE(store.entryKeys(CatalogueStore::Kind::Artist, QStringLiteral("WHERE [Discs].[Artist] LIKE 'P%'")));
    EXPECT_TRUE(store.entryKeys(CatalogueStore::Kind::Artist, {}));
}

// HELP finds the row stored as Help, and each field comes back with the value SetUp gave it.
TEST_F(StoreFixture, entriesAreFoundByKeyWhateverTheLetterCase)
{
    const std::optional<DiscRow> disc = store.disc(QStringLiteral("HELP"));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->title, QStringLiteral("Help"));
    EXPECT_EQ(disc->artist, QStringLiteral("Beatles, The"));
    EXPECT_EQ(disc->magazine.toString(), QStringLiteral("Living Room"));
    EXPECT_EQ(disc->slot.toInt(), 4);
    EXPECT_DOUBLE_EQ(disc->price.toDouble(), 12.5);
    // SetUp gave Help no purchase date, so it reads as a null QVariant.
    EXPECT_TRUE(disc->date.isNull());
    // "Help" is never taken for "Help!".
    EXPECT_EQ(store.disc(QStringLiteral("help!"))->title, QStringLiteral("Help!"));

    const std::optional<ArtistRow> artist = store.artist(QStringLiteral("beatles, the"));
    ASSERT_TRUE(artist);
    EXPECT_EQ(artist->key, QStringLiteral("Beatles, The"));
    EXPECT_EQ(artist->display, QStringLiteral("The Beatles"));
    EXPECT_EQ(store.musicStyle(QStringLiteral("ROCK")), QStringLiteral("Rock"));
    const std::optional<MagazineRow> magazine = store.magazine(QStringLiteral("living room"));
    ASSERT_TRUE(magazine);
    EXPECT_EQ(magazine->slotCount.toInt(), 12);

    // Hel is a prefix of Help and still finds nothing, because keys match whole.
    EXPECT_FALSE(store.disc(QStringLiteral("Hel")));
    EXPECT_FALSE(store.artist(QStringLiteral("Nobody")));
    EXPECT_FALSE(store.musicStyle(QStringLiteral("Polka")));
    EXPECT_FALSE(store.magazine(QStringLiteral("Attic")));
}

// tracksOf returns tracks in number order, and a CD without tracks gives an empty list. track()
// matches the CD title only apart from letter case, so Wall, The does not find The Wall.
TEST_F(StoreFixture, tracksComeByNumberWhateverOrderTheyWereStoredIn)
{
    const QList<StoredTrack> tracks = store.tracksOf(QStringLiteral("the wall"));
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_EQ(tracks[0].number, 1);
    EXPECT_EQ(tracks[0].title, QStringLiteral("In The Flesh?"));
    EXPECT_EQ(tracks[2].number, 3);
    EXPECT_EQ(tracks[2].minutes.toInt(), 3);
    EXPECT_EQ(tracks[2].seconds.toInt(), 11);
    EXPECT_TRUE(store.tracksOf(QStringLiteral("Help")).isEmpty());

    const std::optional<StoredTrack> second = store.track(QStringLiteral("The Wall"), 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title, QStringLiteral("The Thin Ice"));
    EXPECT_FALSE(store.track(QStringLiteral("The Wall"), 4));
    EXPECT_FALSE(store.track(QStringLiteral("Wall, The"), 1));
}

// Cleared lengths come back as null QVariants rather than 0, so a caller can tell a missing length
// from a zero.
TEST_F(StoreFixture, aTrackWithoutLengthReadsAsNull)
{
    fx.database()->execute(
        QStringLiteral("UPDATE [Tracks] SET [Minutes] = NULL, [Seconds] = NULL WHERE [Track Number] = 1"));
    const StoredTrack first = store.tracksOf(QStringLiteral("The Wall")).constFirst();
    EXPECT_TRUE(first.minutes.isNull());
    EXPECT_TRUE(first.seconds.isNull());
}

// Both Help and Help! hold ABC, and Help is the one returned. An empty ID and the prefix AB find
// nothing, and Help has no play list.
TEST_F(StoreFixture, discByCdId_takesTheFirstTitleOfThatIdExactly)
{
    const std::optional<DiscRow> disc = store.discByCdId(QStringLiteral("ABC"));
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->title, QStringLiteral("Help"));
    EXPECT_TRUE(disc->playList.isNull());
    EXPECT_FALSE(store.discByCdId(QString()));
    EXPECT_FALSE(store.discByCdId(QStringLiteral("AB")));
}

// storeBypass returns whether the track row exists. Setting and clearing the flag touch only that
// row, and number 9, which The Wall does not have, returns false.
TEST_F(StoreFixture, storeBypass_writesTheOneTrackAndSaysWhenItIsMissing)
{
    EXPECT_TRUE(store.storeBypass(QStringLiteral("The Wall"), 2, true));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [Bypass] <> 0")).toInt(), 1);
    // Index 1 is track 2, because tracksOf orders by number.
    EXPECT_TRUE(store.tracksOf(QStringLiteral("The Wall"))[1].bypass);
    EXPECT_FALSE(store.storeBypass(QStringLiteral("The Wall"), 9, true));
    EXPECT_TRUE(store.storeBypass(QStringLiteral("The Wall"), 2, false));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [Bypass] <> 0")).toInt(), 0);
}

// When the database provider returns null, single-row lookups throw a dao::Error numbered
// NoCurrentRecord, while entryKeys returns an empty optional instead.
TEST_F(StoreFixture, aStoreWithoutCatalogueFailsWithANumberedError)
{
    CatalogueStore none{[] { return std::shared_ptr<dao::Database>(); }};
    try {
        none.disc(QStringLiteral("Help"));
        FAIL() << "no error";
    } catch (const dao::Error &error) {
        EXPECT_EQ(error.number(), dao::ErrorCode::NoCurrentRecord);
    }
    EXPECT_FALSE(none.entryKeys(CatalogueStore::Kind::Disc, {}));
}

// A write that fails part-way leaves the catalogue as it was.
TEST_F(StoreFixture, aWriteThatFailsPartWayChangesNothing)
{
    auto db = fx.database();
    struct Case
    {
        const char *name;
        std::function<void()> write;
    };
    // Three ways a write can fail inside inTransaction; after each, the fixture's three Pink Floyd
    // discs must still be the only ones.
    const Case cases[] = {
        {"a throw after a write",
         [&] {
             store::inTransaction([&] {
                 db->execute(QStringLiteral("UPDATE [Discs] SET [Artist] = 'Pink Floyd' WHERE [CD Title] = 'Help'"));
                 // The update above has already run when this throws, so the transaction must undo
                 // it.
                 throw std::runtime_error("stop");
             });
         }},
        {"a statement that changes other rows than meant",
         [&] {
             store::inTransaction([&] {
                 // The argument 1 allows exactly one changed row, but every Beatles disc matches
                 // the WHERE clause, so the call throws.
                 store::executeChanging(*db,
                                        QStringLiteral("UPDATE [Discs] SET [Artist] = 'Pink Floyd' WHERE [Artist] = ?"),
                                        {QStringLiteral("Beatles, The")}, 1, QStringLiteral("Discs"));
             });
         }},
        {"a row gone before its rewrite",
         [&] {
             store::inTransaction([&] {
                 db->execute(QStringLiteral("UPDATE [Discs] SET [Artist] = 'Pink Floyd' WHERE [CD Title] = 'Help'"));
                 // No disc is keyed Gone, so storeRow throws, and the update before it must be
                 // rolled back.
                 store::storeRow(*db, QStringLiteral("Discs"), QStringLiteral("CD Title"), QStringLiteral("Gone"),
                                 {{QStringLiteral("Artist"), QStringLiteral("Pink Floyd")}});
             });
         }},
    };
    for (const Case &c : cases) {
        EXPECT_ANY_THROW(c.write()) << c.name;
        // Three is the fixture's own Pink Floyd count, so a change left over from any case would
        // raise it.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [Artist] = 'Pink Floyd'")).toInt(), 3)
            << c.name;
    }
}

// storeRow finds the row by key, here regardless of case, and returns whether it wrote. The same
// artist writes nothing, while the same artist in other letter case counts as a change and is
// stored.
TEST_F(StoreFixture, storeRow_writesNothingWhenNothingChanges)
{
    auto db = fx.database();
    const QList<QPair<QString, QVariant>> same = {{QStringLiteral("Artist"), QStringLiteral("Pink Floyd")}};
    bool written = true;
    store::inTransaction([&] {
        written =
            store::storeRow(*db, QStringLiteral("Discs"), QStringLiteral("CD Title"), QStringLiteral("the wall"), same);
    });
    EXPECT_FALSE(written);
    // A change of letter case is a change.
    store::inTransaction([&] {
        written = store::storeRow(*db, QStringLiteral("Discs"), QStringLiteral("CD Title"), QStringLiteral("the wall"),
                                  {{QStringLiteral("Artist"), QStringLiteral("pink floyd")}});
    });
    EXPECT_TRUE(written);
    EXPECT_EQ(value(QStringLiteral("SELECT [Artist] FROM [Discs] WHERE [CD Title] = 'The Wall'")).toString(),
              QStringLiteral("pink floyd"));
}
