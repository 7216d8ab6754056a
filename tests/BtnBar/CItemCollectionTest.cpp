/*
 * Checks the keyed, ordered item collection: where insert places a new entry for a given position,
 * that keys are unique without regard to case, that lookups go by the key given at insertion, that
 * the host-facing Item lookup records errors instead of throwing, and that removing an entry does
 * not end an object's life while a shared pointer still holds it. The item helper builds an object
 * whose own key matches the key passed to insert. The keys helper turns the stored order into one
 * comma-joined string, so each case compares a single value.
 */
#include "BtnBar/CItemCollection.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh shared item with its key already set, so the object's key and the key given to
// insert start out equal; the lookup test later changes only the object's key.
CItemPtr item(const QString &key)
{
    auto object = std::make_shared<CItem>();
    object->setKey(key);
    return object;
}

// Joins the keys in stored order, e.g. objects keyed 1, N, 2, 3 give "1,N,2,3"; an empty
// collection gives an empty string.
QString keys(const CItemCollection &c)
{
    QStringList out;
    for (const auto &o : c.objects())
        out << o->Key();
    return out.join(QLatin1Char(','));
}

// One row of the insertion table: items keyed 1 up to existing are appended first, then N is
// inserted at position.
struct PlacementCase
{
    const char *name;
    int existing;
    int position;
    const char *expected; // keys after the insertion of "N"
    int error;            // 0 when it succeeds
};

class CollectionPlacement : public ::testing::TestWithParam<PlacementCase>
{};

TEST_P(CollectionPlacement, PlacesTheNewObjectAtItsPositionOrFailsWithoutAdding)
{
    const PlacementCase &c = GetParam();
    CItemCollection collection;
    for (int i = 1; i <= c.existing; ++i)
        collection.insert(item(QString::number(i)), QString::number(i));
    // Stays 0 unless insert throws, so a case that expects success also proves that nothing was
    // thrown.
    int error = 0;
    try {
        collection.insert(item(QStringLiteral("N")), QStringLiteral("N"), c.position);
    } catch (const AutomationError &e) {
        error = e.number();
    }
    EXPECT_EQ(error, c.error);
    // Also checked after a failure: the failing rows expect the original order, so a refused
    // insert must leave the collection untouched.
    EXPECT_EQ(keys(collection), QString::fromLatin1(c.expected));
}

// Positions are one-based and 0 appends: with three items, 1 puts N first, 2 puts it before the
// second item, and 4 (count + 1) appends, while 5 and -1 are refused with number 9. An empty
// collection accepts 7 and simply appends.
INSTANTIATE_TEST_SUITE_P(Positions, CollectionPlacement,
                         ::testing::Values(PlacementCase{"zero_appends", 3, 0, "1,2,3,N", 0},
                                           PlacementCase{"one_goes_first", 3, 1, "N,1,2,3", 0},
                                           PlacementCase{"middle_becomes_that_number", 3, 2, "1,N,2,3", 0},
                                           PlacementCase{"count_plus_one_appends", 3, 4, "1,2,3,N", 0},
                                           PlacementCase{"count_plus_two_fails", 3, 5, "1,2,3", 9},
                                           PlacementCase{"negative_fails", 3, -1, "1,2,3", 9},
                                           PlacementCase{"any_position_appends_into_empty", 0, 7, "N", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DuplicateCase
{
    const char *name;
    const char *key;
    int error;
};

class CollectionDuplicates : public ::testing::TestWithParam<DuplicateCase>
{};

TEST_P(CollectionDuplicates, KeysAreUniqueIgnoringCase)
{
    CItemCollection collection;
    collection.insert(item(QStringLiteral("2Reports")), QStringLiteral("2Reports"));
    int error = 0;
    try {
        collection.insert(item(QString::fromUtf8(GetParam().key)), QString::fromUtf8(GetParam().key), 1);
    } catch (const AutomationError &e) {
        error = e.number();
    }
    EXPECT_EQ(error, GetParam().error);
    // A refused duplicate is not added, so only the single "2Reports" entry remains.
    EXPECT_EQ(collection.count(), GetParam().error ? 1 : 2);
}

// "2REPORTS" clashes with "2Reports" because only case differs, while "2RÉPORTS" is accepted
// because É is not a case form of e.
INSTANTIATE_TEST_SUITE_P(Keys, CollectionDuplicates,
                         ::testing::Values(DuplicateCase{"same", "2Reports", 457},
                                           DuplicateCase{"other_case", "2REPORTS", 457},
                                           DuplicateCase{"different", "2Report", 0},
                                           DuplicateCase{"accented_other_case", "2RÉPORTS", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Renaming the object after insertion does not re-key it: lookup still uses the key given to
// insert, matched without regard to case, and the new object key finds nothing.
TEST(CItemCollection, LookupIgnoresCaseAndKeepsTheKeyGivenWhenAdded)
{
    CItemCollection collection;
    auto object = item(QStringLiteral("1CD Player"));
    collection.insert(object, QStringLiteral("1CD Player"));
    object->setKey(QStringLiteral("renamed"));
    EXPECT_EQ(collection.find(QStringLiteral("1cd player")), object);
    EXPECT_EQ(collection.find(QStringLiteral("renamed")), nullptr);
}

// Item takes either key text or a one-based position number: the string "1" finds the item keyed
// 1, while the number 1 finds the first one inserted, keyed 3. Failures return null and leave an
// error number for takeAutomationError: 5 for an unknown key and 9 for a position past the end.
TEST(CItemCollection, HostLookupTakesKeyTextOrPositionNumberAndRecordsErrors)
{
    CItemCollection collection;
    collection.insert(item(QStringLiteral("3")), QStringLiteral("3"));
    collection.insert(item(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(collection.Item(QStringLiteral("1"))->property("Key").toString(), QStringLiteral("1"));
    EXPECT_EQ(collection.Item(1)->property("Key").toString(), QStringLiteral("3"));
    EXPECT_EQ(collection.takeAutomationError().value("number").toInt(), 0);
    EXPECT_EQ(collection.Item(QStringLiteral("7")), nullptr);
    EXPECT_EQ(collection.takeAutomationError().value("number").toInt(), 5);
    EXPECT_EQ(collection.Item(5), nullptr);
    EXPECT_EQ(collection.takeAutomationError().value("number").toInt(), 9);
}

// The collection holds its own reference. After the local pointer is reset, the object lives on
// through the collection. After removeKey, which matches "K" to "k", it lives only through held,
// and it expires once that is reset.
TEST(CItemCollection, ARemovedObjectStaysAliveWhileReferenced)
{
    CItemCollection collection;
    auto object = item(QStringLiteral("k"));
    collection.insert(object, QStringLiteral("k"));
    std::weak_ptr<CItem> watch = object;
    object.reset();
    CItemPtr held = collection.find(QStringLiteral("k"));
    collection.removeKey(QStringLiteral("K"));
    EXPECT_FALSE(watch.expired());
    held.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
