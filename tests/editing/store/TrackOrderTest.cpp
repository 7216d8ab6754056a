/*
 * Tests TrackOrder, which moves a track one place up or down within a CD by exchanging track
 * numbers with its neighbour in track order. Each test starts from five tracks added out of number
 * order on the upgraded layout. Results are checked as the CD's "number title" list, and also as
 * the whole catalogue dump, before and after. A temporary trigger aborts any update of a row whose
 * number is negative, and the last test uses it to check that a failed exchange changes neither
 * the rows nor the file's bytes.
 */
#include "editing/store/TrackOrder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "tests/editing/store/CatalogueDump.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

// The CD every track is added to; the up moves below pass "HELP!" instead, so a match on the CD
// title is expected to ignore case.
const QString cd = QStringLiteral("Help!");

struct TrackOrderFixture : ::testing::Test
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    // TrackOrder is given a callable that yields the fixture's database, rather than a database,
    // so it works on the rows SetUp adds.
    TrackOrder order{[this] { return fx.database(); }};

    void SetUp() override
    {
        fx.addFaultRows();
        // Insertion order 4, 2, 5, 1, 3 differs from number order, so a neighbour picked by row
        // order rather than by number gives wrong titles.
        for (int number : {4, 2, 5, 1, 3})
            fx.addTrack(cd, number, QStringLiteral("Song %1").arg(number));
    }
    // The CD's titles in track order.
    QStringList titles() const
    {
        QStringList out;
        fx.database()->readRows(QStringLiteral("SELECT [Track Number], [Track Title] FROM [Tracks] WHERE [CD Title] = ?"
                                               " ORDER BY [Track Number]"),
                                {cd}, [&](const dao::RowView &row) {
                                    out.append(QString::number(row.integer(0)) + QLatin1Char(' ') +
                                               row.text(1).toString());
                                });
        return out;
    }
};

} // namespace

TEST_F(TrackOrderFixture, aTrackMovesByExchangingNumbersWithItsNeighbour)
{
    struct Case
    {
        bool up;
        int number;
        // With 0, moving up from 1, down from 5 or from a missing number 9 must leave every title
        // in place.
        int movedTo; // 0: nothing moved
        QStringList after;
    } cases[] = {
        {true, 1, 0, {"1 Song 1", "2 Song 2", "3 Song 3", "4 Song 4", "5 Song 5"}},
        {false, 5, 0, {"1 Song 1", "2 Song 2", "3 Song 3", "4 Song 4", "5 Song 5"}},
        {true, 3, 2, {"1 Song 1", "2 Song 3", "3 Song 2", "4 Song 4", "5 Song 5"}},
        {false, 4, 5, {"1 Song 1", "2 Song 2", "3 Song 3", "4 Song 5", "5 Song 4"}},
        {true, 9, 0, {"1 Song 1", "2 Song 2", "3 Song 3", "4 Song 4", "5 Song 5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList before = catalogueDump(*fx.database());
        const int movedTo = c.up ? order.moveUp(QStringLiteral("HELP!"), c.number) : order.moveDown(cd, c.number);
        EXPECT_EQ(movedTo, c.movedTo);
        EXPECT_EQ(titles(), c.after);
        // Moving back gives the catalogue as it was.
        if (movedTo != 0) {
            // Moving the track back from where it went must report its first number, e.g. up from
            // 3 lands on 2, and down from 2 returns 3.
            EXPECT_EQ(c.up ? order.moveDown(cd, movedTo) : order.moveUp(cd, movedTo), c.number);
        }
        // Comparing the whole dump, not only titles, shows that a move and its reversal touch no
        // other row or column.
        EXPECT_EQ(catalogueDump(*fx.database()), before);
    }
}

// A gap in the numbers: the neighbour is the next track in track order.
TEST_F(TrackOrderFixture, aGapInTheNumbersIsSteppedOver)
{
    fx.database()->execute(QStringLiteral("DELETE FROM [Tracks] WHERE [CD Title] = ? AND [Track Number] = 3"), {cd});
    // With 3 deleted, track 4's neighbour above is track 2, so they swap numbers and the gap at 3
    // stays.
    EXPECT_EQ(order.moveUp(cd, 4), 2);
    EXPECT_EQ(titles(), (QStringList{"1 Song 1", "2 Song 4", "4 Song 2", "5 Song 5"}));
}

TEST_F(TrackOrderFixture, aFailureInTheMiddleOfAnExchangeLeavesTheNumbersAsTheyWere)
{
    // The parked track fails to take its new place.
    fx.database()->execute(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE UPDATE ON [Tracks]"
                                          " WHEN OLD.[Track Number] < 0 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QStringList before = catalogueDump(*fx.database());
    // The raw file bytes are kept so the test can show the aborted exchange wrote nothing to disk
    // either.
    const QByteArray bytes = fileBytes(fx.path());
    EXPECT_THROW(order.moveUp(cd, 3), dao::Error);
    EXPECT_EQ(catalogueDump(*fx.database()), before);
    EXPECT_EQ(fileBytes(fx.path()), bytes);
}
