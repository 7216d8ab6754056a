/*
 * Tests the recordset's four find directions against the catalogue fixture with extra rows added,
 * once on a table and once on a snapshot sorted by title. Each case first moves to a starting
 * title with findFirst on "CD Title" and then searches by artist, so that each direction can be
 * checked against the current row. The local Find enum and find map one table of cases onto the
 * four recordset calls.
 */
#include "DaoTestSupport.h"

#include "tests/fixtures/CatalogueFixture.h"

using namespace dao;

namespace {

enum class Find
{
    First,
    Next,
    Previous,
    Last
};

// Builds a one-field criterion on Artist and calls the matching recordset find; the cases pass the
// artist in different letter case, so the match must ignore case.
void find(Recordset &rs, Find direction, const QString &artist)
{
    const Recordset::Criteria criteria{{QStringLiteral("Artist"), artist}};
    switch (direction) {
    case Find::First: rs.findFirst(criteria); break;
    case Find::Next: rs.findNext(criteria); break;
    case Find::Previous: rs.findPrevious(criteria); break;
    case Find::Last: rs.findLast(criteria); break;
    }
}

} // namespace

// The discs in key order: Abbey Road, Help, Help!, <fifty>, The Wall, Wall, The; the last three are
// Pink Floyd's. Each find starts on `from` and looks for Pink Floyd; a miss keeps the row.
TEST(DaoFind, eachDirection_searchesFromTheCurrentRow_inTablesAndSnapshots)
{
    const QString fifty = CatalogueFixture::fiftyCharacterTitle();
    struct Case
    {
        QString from;
        Find direction;
        QString found; // empty: no match
    };
    // First and Last ignore the current row. Next and Previous start beside it and skip it, so
    // from the matching "The Wall", Next reaches "Wall, The" and Previous reaches the
    // fifty-character title. Help! has no match before it, and neither has the fifty-character
    // title, because only Abbey Road and Help come earlier.
    const QList<Case> cases{
        {QStringLiteral("The Wall"), Find::First, fifty},
        {QStringLiteral("The Wall"), Find::Last, QStringLiteral("Wall, The")},
        {QStringLiteral("The Wall"), Find::Next, QStringLiteral("Wall, The")},
        {QStringLiteral("The Wall"), Find::Previous, fifty},
        {QStringLiteral("Help!"), Find::Next, fifty},
        {QStringLiteral("Help!"), Find::Previous, QString()},
        {QStringLiteral("Wall, The"), Find::Next, QString()},
        {QStringLiteral("Wall, The"), Find::Previous, QStringLiteral("The Wall")},
        {fifty, Find::Previous, QString()},
        {QStringLiteral("Abbey Road"), Find::Last, QStringLiteral("Wall, The")},
    };
    CatalogueFixture fx;
    // Adds the rows this search depends on, including the fifty-character title.
    fx.addFaultRows();
    const QString snapshot = QStringLiteral("SELECT * FROM Discs ORDER BY \"CD Title\"");
    // The table path opens the table by name; the snapshot orders by title explicitly, so both
    // give the same row order.
    for (const bool table : {true, false}) {
        for (const Case &c : cases) {
            auto rs = table ? fx.database()->openRecordset(QStringLiteral("Discs"))
                            : fx.database()->openRecordset(snapshot, {});
            rs->findFirst(QStringLiteral("CD Title"), c.from);
            // Without its starting row a case would test nothing, so the loop stops rather than
            // report misleading mismatches.
            ASSERT_FALSE(rs->noMatch()) << c.from.toStdString();
            find(*rs, c.direction, QStringLiteral("PINK FLOYD"));
            // Direction is printed as its enum value: 0 First, 1 Next, 2 Previous, 3 Last.
            SCOPED_TRACE((table ? "table, from " : "snapshot, from ") + c.from.toStdString() + ", direction " +
                         std::to_string(int(c.direction)));
            EXPECT_EQ(rs->noMatch(), c.found.isEmpty());
            // On a miss the recordset must still sit on the starting title.
            EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), c.found.isEmpty() ? c.from : c.found);
        }
    }
}

// After a delete, Next and Previous search from the gap the deleted row left.
TEST(DaoFind, nextAndPrevious_afterADelete_searchFromItsGap)
{
    for (const Find direction : {Find::Next, Find::Previous}) {
        // Each direction gets a new fixture, because the delete removes The Wall for good.
        CatalogueFixture fresh;
        fresh.addFaultRows();
        auto rs = fresh.database()->openRecordset(QStringLiteral("Discs"));
        rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("The Wall"));
        rs->deleteRecord();
        // The deleted row was The Wall, which sits between the fifty-character title and "Wall,
        // The", so the two directions land on those two neighbours.
        find(*rs, direction, QStringLiteral("Pink Floyd"));
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(),
                  direction == Find::Next ? QStringLiteral("Wall, The") : CatalogueFixture::fiftyCharacterTitle());
    }
}
