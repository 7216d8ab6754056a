/*
 * Runs NameRenormaliser over a small catalogue and checks that every name takes the form the
 * stored text options call for. run can store one option first; it then rewrites disc, artist,
 * music style, magazine and track names. It reports how many rows it examined and changed, plus
 * the names it left alone because their new form was taken. The tests cover a sequence of option
 * switches, those collisions, the report text, rollback when a write or the progress callback
 * throws, the progress steps, and which option names are accepted.
 */
#include "editing/store/NameRenormaliser.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "tests/editing/store/CatalogueDump.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <stdexcept>

namespace {

using Option = NameRenormaliser::Option;

// A 60-character track title: longer than the other names' 50.
const QString longTrack = QStringLiteral("the quick brown fox jumps over the lazy dog and runs far away");
// 25 characters: a full music style.
const QString fullStyle = QStringLiteral("the very long music style");

// Each test starts from a catalogue with both options off. Its names cover leading articles, lower
// case, an artist with only a first name and one with no name parts, a style at 25 characters, a
// long track title and a blank one.
struct RenormaliseFixture : ::testing::Test
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    NameRenormaliser renormaliser{[this] { return fx.database(); }};

    void SetUp() override
    {
        auto db = fx.database();
        // Both options start off, so the first run works from plain names.
        db->execute(QStringLiteral("UPDATE [Properties] SET [FirstCap] = 0, [Sort Display] = 0"));
        fx.addArtist(QStringLiteral("The Beatles"));
        db->execute(QStringLiteral("INSERT INTO [Artists] ([Artist], [First Name], [Last Name], [Display Artist])"
                                   " VALUES ('john smith', 'john', 'smith', 'john smith'),"
                                   " ('abba', 'abba', NULL, 'abba'), ('Nameless', NULL, NULL, 'Nameless')"));
        // Moving this style's article would make it longer than 25 characters, so the runs below
        // cut it to "very long music styl, the": 20 characters plus ", the" makes 25.
        fx.addStyle(fullStyle);
        fx.addDisc(QStringLiteral("the long road"), QStringLiteral("abba"), fullStyle);
        fx.addDisc(QStringLiteral("Day Out, A"), QStringLiteral("The Beatles"));
        fx.addMagazine(QStringLiteral("a shelf"));
        fx.addTrack(QStringLiteral("the long road"), 1, QStringLiteral("a day out"));
        fx.addTrack(QStringLiteral("the long road"), 2, longTrack);
        // A title made only of spaces stays as typed in every case below.
        fx.addTrack(QStringLiteral("the long road"), 3, QStringLiteral("   "));
    }
    // Each row becomes its cells joined by |, with NULL written for a null cell.
    QStringList column(const QString &sql) const
    {
        QStringList out;
        fx.database()->readRows(sql, {}, [&](const dao::RowView &row) {
            QStringList cells;
            for (int c = 0; c < row.columnCount(); ++c)
                cells.append(row.isNull(c) ? QStringLiteral("NULL") : row.text(c).toString());
            out.append(cells.join(QLatin1Char('|')));
        });
        return out;
    }
    // All names in a fixed order, table by table and row by rowid. The disc columns are joined in
    // SQL, so a NULL part would make the whole entry NULL. There are 13 entries: 2 discs, 5
    // artists, 2 styles, 1 magazine and 3 tracks.
    QStringList names() const
    {
        return column(QStringLiteral("SELECT [CD Title] || '|' || [Artist] || '|' || [Music Style] FROM [Discs]"
                                     " ORDER BY rowid")) +
               column(QStringLiteral("SELECT [Artist], [Group], [Display Artist] FROM [Artists] ORDER BY rowid")) +
               column(QStringLiteral("SELECT [Music Style] FROM [Music Styles] ORDER BY rowid")) +
               column(QStringLiteral("SELECT [Magazine] FROM [Magazines] ORDER BY rowid")) +
               column(QStringLiteral("SELECT [CD Title], [Track Title] FROM [Tracks] ORDER BY rowid"));
    }
};

} // namespace

// One catalogue through a series of option changes, as a user switches them.
TEST_F(RenormaliseFixture, everyNameTakesTheFormOfTheOptionsStoredWithIt)
{
    // changed is the count a run reports; firstCap and sortDisplay are the Properties values
    // expected after it.
    struct Case
    {
        std::optional<Option> option;
        bool firstCap, sortDisplay; // stored afterwards
        qint64 changed;
        QStringList names;
    } cases[] = {
        {Option{QStringLiteral("Sort Display"), true},
         false,
         true,
         7,
         {"long road, the|abba|very long music styl, the", "Day Out, A|Beatles, The|*Unknown Style*",
          "*Unknown Artist*|*Unknown Artist*|*Unknown Artist*", "Beatles, The|Beatles, The|The Beatles",
          "smith, john|NULL|john smith", "abba|NULL|abba", "Nameless|NULL|Nameless", "*Unknown Style*",
          "very long music styl, the", "shelf, a", "long road, the|day out, a",
          "long road, the|quick brown fox jumps over the lazy dog and runs far away, the", "long road, the|   "}},
        // "abba" becomes "Abba": a change of letter case only, carried into its CD too.
        {Option{QStringLiteral("FirstCap"), true},
         true,
         true,
         7,
         {"Long Road, The|Abba|Very Long Music Styl, The", "Day Out, A|Beatles, The|*Unknown Style*",
          "*Unknown Artist*|*Unknown Artist*|*Unknown Artist*", "Beatles, The|Beatles, The|The Beatles",
          "Smith, John|NULL|john smith", "Abba|NULL|abba", "Nameless|NULL|Nameless", "*Unknown Style*",
          "Very Long Music Styl, The", "Shelf, A", "Long Road, The|Day Out, A",
          "Long Road, The|Quick Brown Fox Jumps Over The Lazy Dog And Runs Far Away, The", "Long Road, The|   "}},
        // The same options again change nothing.
        {std::nullopt,
         true,
         true,
         0,
         {"Long Road, The|Abba|Very Long Music Styl, The", "Day Out, A|Beatles, The|*Unknown Style*",
          "*Unknown Artist*|*Unknown Artist*|*Unknown Artist*", "Beatles, The|Beatles, The|The Beatles",
          "Smith, John|NULL|john smith", "Abba|NULL|abba", "Nameless|NULL|Nameless", "*Unknown Style*",
          "Very Long Music Styl, The", "Shelf, A", "Long Road, The|Day Out, A",
          "Long Road, The|Quick Brown Fox Jumps Over The Lazy Dog And Runs Far Away, The", "Long Road, The|   "}},
        {Option{QStringLiteral("Sort Display"), false},
         true,
         false,
         8,
         {"The Long Road|Abba|The Very Long Music Styl", "A Day Out|The Beatles|*Unknown Style*",
          "*Unknown Artist*|*Unknown Artist*|*Unknown Artist*", "The Beatles|The Beatles|The Beatles",
          "John Smith|NULL|john smith", "Abba|NULL|abba", "Nameless|NULL|Nameless", "*Unknown Style*",
          "The Very Long Music Styl", "A Shelf", "The Long Road|A Day Out",
          "The Long Road|The Quick Brown Fox Jumps Over The Lazy Dog And Runs Far Away", "The Long Road|   "}},
    };
    // Cases run in order on the same catalogue, each starting from the names the previous one
    // left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option ? c.option->field.toStdString() : "again");
        const NameRenormaliser::Report report = renormaliser.run(c.option);
        EXPECT_EQ(report.changed, c.changed);
        // Every run examines the same 13 rows, whether or not it changes them.
        EXPECT_EQ(report.examined, 13);
        EXPECT_TRUE(report.collisions.isEmpty());
        // Display Artist is never rewritten (john smith stays in lower case), and a NULL Group
        // stays NULL.
        EXPECT_EQ(names(), c.names);
        // The options row must hold what the run stored, including after the nullopt case, which
        // switches nothing.
        EXPECT_EQ(column(QStringLiteral("SELECT [FirstCap], [Sort Display] FROM [Properties]")),
                  QStringList{QStringLiteral("%1|%2").arg(int(c.firstCap)).arg(int(c.sortDisplay))});
    }
}

// "The Wall" would become "Wall, The", which another CD holds, and the group "The Beatles"
// would become the artist "Beatles, The": both keep their names and are reported;
// everything else is written.
TEST_F(RenormaliseFixture, aNewNameAnotherRowHoldsIsReportedAndNotWritten)
{
    // The fault rows bring the CD The Wall, another CD already named Wall, The, and a group The
    // Beatles beside the artist Beatles, The.
    fx.addFaultRows();
    const NameRenormaliser::Report report = renormaliser.run(Option{QStringLiteral("Sort Display"), true});
    // Collisions are reported in table order, discs before artists.
    ASSERT_EQ(report.collisions.size(), 2);
    EXPECT_EQ(report.collisions.at(0).table, QStringLiteral("Discs"));
    EXPECT_EQ(report.collisions.at(0).name, QStringLiteral("The Wall"));
    EXPECT_EQ(report.collisions.at(0).newName, QStringLiteral("Wall, The"));
    EXPECT_EQ(report.collisions.at(1).table, QStringLiteral("Artists"));
    EXPECT_EQ(report.collisions.at(1).name, QStringLiteral("The Beatles"));
    // The Wall kept its name, so its three tracks still point to it.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'The Wall'")),
              QStringList{QStringLiteral("3")});
    // Both rows shown as The Beatles are unchanged: the group keeps The Beatles and the artist
    // keeps Beatles, The.
    EXPECT_EQ(column(QStringLiteral("SELECT [Artist], [Group] FROM [Artists] WHERE [Display Artist] = 'The Beatles'"
                                    " ORDER BY rowid")),
              (QStringList{"The Beatles|The Beatles", "Beatles, The|Beatles, The"}));
    // The fifty-character title keeps its moved article whole.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [CD Title] FROM [Discs] WHERE [CD Title] LIKE '%, The' ORDER BY rowid")),
        (QStringList{"long road, the", "Wall, The", CatalogueFixture::fiftyCharacterTitle().mid(4, 45) + ", The"}));
    // The text has two spaces after the first sentence, CRLF line ends, a blank line before the
    // collision list, and one quoted line per collision.
    EXPECT_EQ(NameRenormaliser::reportText(report),
              QStringLiteral("Process was successful.  %1 out of %2 items were changed.\r\n\r\n"
                             "Not changed, because another item already has the new name:\r\n"
                             "\"The Wall\" (would be \"Wall, The\")\r\n"
                             "\"The Beatles\" (would be \"Beatles, The\")")
                  .arg(report.changed)
                  .arg(report.examined));
}

// Two CDs whose names would both become "'Wall', The": neither takes it, both are reported.
TEST_F(RenormaliseFixture, twoNamesThatWouldBecomeOneBothKeepTheirNames)
{
    // In the new form both kinds of quote become single quotes, so both titles map to "'Wall',
    // The".
    fx.addDisc(QStringLiteral("The \"Wall\""));
    fx.addDisc(QStringLiteral("The 'Wall'"));
    const NameRenormaliser::Report report = renormaliser.run(Option{QStringLiteral("Sort Display"), true});
    QStringList reported;
    for (const NameRenormaliser::Collision &c : report.collisions)
        reported.append(c.table + QLatin1Char('|') + c.name + QLatin1Char('|') + c.newName);
    // Both are reported, in rowid order, with the same new name.
    EXPECT_EQ(reported, (QStringList{"Discs|The \"Wall\"|'Wall', The", "Discs|The 'Wall'|'Wall', The"}));
    EXPECT_EQ(column(QStringLiteral("SELECT [CD Title] FROM [Discs] WHERE [CD Title] LIKE '%Wall%' ORDER BY rowid")),
              (QStringList{"The \"Wall\"", "The 'Wall'"}));
}

// A failure part-way through leaves the names and the option as they were.
TEST_F(RenormaliseFixture, aFailureInTheMiddleLeavesTheCatalogueAndTheOptionAsTheyWere)
{
    // This temporary trigger aborts any update of a magazine. With sort display on, "a shelf" has
    // to be rewritten, so the run fails part-way.
    fx.database()->execute(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE UPDATE ON [Magazines]"
                                          " BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QStringList before = catalogueDump(*fx.database());
    // The file's bytes are compared as well, so the stored option change must not reach the file
    // either.
    const QByteArray bytes = fileBytes(fx.path());
    EXPECT_THROW(renormaliser.run(Option{QStringLiteral("Sort Display"), true}), dao::Error);
    EXPECT_EQ(catalogueDump(*fx.database()), before);
    EXPECT_EQ(fileBytes(fx.path()), bytes);
    // The progress callback failing stops the run the same way.
    fx.database()->execute(QStringLiteral("DROP TRIGGER temp.injected"));
    // The callback throws at step 8 of the 26, and the catalogue must again match the dump.
    EXPECT_THROW(renormaliser.run(Option{QStringLiteral("Sort Display"), true},
                                  [](qint64 examined, qint64) {
                                      if (examined == 8)
                                          throw std::runtime_error("stopped");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(catalogueDump(*fx.database()), before);
}

// Every row counts twice, as it is read and as it is examined: the bar moves while the
// rows are read, before anything is written, goes one step at a time and ends full.
TEST_F(RenormaliseFixture, progressMovesWhileReadingAndEndsFull)
{
    auto db = fx.database();
    // Reading total_changes() before and during the run shows whether any write has happened yet.
    const auto rowsChanged = [db] {
        qint64 n = 0;
        db->readRows(QStringLiteral("SELECT total_changes()"), {},
                     [&](const dao::RowView &row) { n = row.integer(0); });
        return n;
    };
    const qint64 before = rowsChanged();
    QList<qint64> seen;
    QSet<qint64> totals;
    qint64 doneBeforeTheFirstWrite = -1;
    // nullopt keeps the stored options, both off after SetUp, yet some names still change, as the
    // check on changed confirms.
    const NameRenormaliser::Report report = renormaliser.run(std::nullopt, [&](qint64 done, qint64 all) {
        seen.append(done);
        totals.insert(all);
        // Updated at each call while no row has changed, so it ends as the last step reported
        // before the first write.
        if (rowsChanged() == before)
            doneBeforeTheFirstWrite = done;
    });
    // 26 is the 13 rows counted twice, once as read and once as examined, and the total must be
    // the same at every call.
    EXPECT_EQ(totals, QSet<qint64>{26});
    QList<qint64> expected;
    // The callback must report 0 through 26, once each and in order.
    for (qint64 i = 0; i <= 26; ++i)
        expected.append(i);
    EXPECT_EQ(seen, expected);
    // At least the 13 read steps come before any write.
    EXPECT_GE(doneBeforeTheFirstWrite, 13) << "the rows read move the bar";
    EXPECT_GT(report.changed, 0);
    EXPECT_EQ(report.examined, 13);
}

// A field name other than the two text options is refused with std::invalid_argument, and the dump
// shows that nothing was written, not even the options row.
TEST_F(RenormaliseFixture, onlyTheTextOptionsAreStored)
{
    const QStringList before = catalogueDump(*fx.database());
    EXPECT_THROW(renormaliser.run(Option{QStringLiteral("Mag] = 'x', [FirstCap"), true}), std::invalid_argument);
    EXPECT_EQ(catalogueDump(*fx.database()), before);
}
