/*
 * Checks CatalogueDelete, which takes an entry naming an artist, music style, CD, magazine or
 * track, first gives a check step (refuse, ask with a question, or gone) and then a remove outcome
 * with a result and a message or status. The fixture seeds extra rows and places discs in two
 * magazines, and tests compare full catalogue dumps before and after, so a refusal or failure can
 * be shown to change nothing. Faults are injected as temporary triggers that abort one step of a
 * delete, and the file's bytes are compared as well, so a failed delete must leave the file itself
 * unchanged.
 */
#include "editing/store/CatalogueDelete.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "tests/editing/store/CatalogueDump.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

using Kind = CatalogueDelete::Kind;
using Step = CatalogueDelete::Step;
using Result = CatalogueDelete::Result;

struct DeleteFixture : ::testing::Test
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    // The delete is given a callable that returns the fixture's database; fx is declared first so
    // it exists when the lambda is used.
    CatalogueDelete deletes{[this] { return fx.database(); }};

    void SetUp() override
    {
        // Nobody and Polka are used by no disc, so they can be deleted; Help and Help! share
        // Living Room slot 1 and The Wall sits in Attic slot 4.
        fx.addFaultRows();
        fx.addArtist(QStringLiteral("Nobody"));
        fx.addStyle(QStringLiteral("Polka"));
        fx.addMagazine(QStringLiteral("Living Room"), 12);
        fx.addMagazine(QStringLiteral("Attic"), 20);
        fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = 'Living Room', [Slot] = 1"
                                              " WHERE [CD Title] IN ('Help', 'Help!')"));
        fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = 'Attic', [Slot] = 4"
                                              " WHERE [CD Title] = 'The Wall'"));
        // The last chosen magazine is stored in lowercase, so clearing it on delete must match
        // without regard to case.
        fx.database()->execute(QStringLiteral("UPDATE [Properties] SET [Mag] = 'living room'"));
    }
    // Collects the first column of each row as text, with "NULL" for null values, so counts and
    // Nulls compare as plain strings.
    QStringList column(const QString &sql, const QVariantList &args = {}) const
    {
        QStringList out;
        fx.database()->readRows(sql, args, [&](const dao::RowView &row) {
            out.append(row.isNull(0) ? QStringLiteral("NULL") : row.text(0).toString());
        });
        return out;
    }
    // Snapshot of the catalogue's content, compared before and after each remove.
    QStringList dump() const { return catalogueDump(*fx.database()); }
};

} // namespace

TEST_F(DeleteFixture, eachKindIsAskedRefusedOrDeletedAsItsRulesSay)
{
    struct Case
    {
        CatalogueDelete::Entry entry;
        Step step;
        QString checkText;
        Result result;
        QString outcomeText; // the refusal, or the status after a delete
    } cases[] = {
        {{Kind::Artist, QStringLiteral("*unknown ARTIST*")},
         Step::Refused,
         QStringLiteral("You cannot delete \"*unknown ARTIST*\"."),
         Result::Refused,
         QStringLiteral("You cannot delete \"*unknown ARTIST*\".")},
        {{Kind::MusicStyle, QStringLiteral("*Unknown Style*")},
         Step::Refused,
         QStringLiteral("You cannot delete \"*Unknown Style*\"."),
         Result::Refused,
         QStringLiteral("You cannot delete \"*Unknown Style*\".")},
        {{Kind::Artist, QStringLiteral("Pink Floyd")},
         Step::Ask,
         QStringLiteral("Do you want to delete the artist \"Pink Floyd\"?"),
         Result::InUse,
         QStringLiteral("Cannot delete the artist \"Pink Floyd\" because the artist's CDs are still available in "
                        "Orvak.")},
        {{Kind::MusicStyle, QStringLiteral("Rock")},
         Step::Ask,
         QStringLiteral("Do you want to delete the music style \"Rock\"?"),
         Result::InUse,
         QStringLiteral("Cannot delete the music style \"Rock\" because CDs with that music style are still "
                        "available in Orvak.")},
        {{Kind::Artist, QStringLiteral("nobody")},
         Step::Ask,
         QStringLiteral("Do you want to delete the artist \"nobody\"?"),
         Result::Deleted,
         QStringLiteral("The artist \"nobody\" was deleted successfully.")},
        {{Kind::MusicStyle, QStringLiteral("Polka")},
         Step::Ask,
         QStringLiteral("Do you want to delete the music style \"Polka\"?"),
         Result::Deleted,
         QStringLiteral("The music style \"Polka\" was deleted successfully.")},
        {{Kind::Disc, QStringLiteral("The Wall")},
         Step::Ask,
         QStringLiteral("Do you want to delete the CD \"The Wall\" (and all of its songs)?"),
         Result::Deleted,
         QStringLiteral("The CD \"The Wall\" was deleted successfully.")},
        {{Kind::Magazine, QStringLiteral("Living Room")},
         Step::Ask,
         QStringLiteral("Do you want to delete the magazine \"Living Room\" and all of its assignments?"),
         Result::Deleted,
         QStringLiteral("The magazine \"Living Room\" was deleted successfully.")},
        {{Kind::Track, QStringLiteral("Wall, The"), 1, QStringLiteral("Nothing")}, Step::Gone, {}, Result::Gone, {}},
        {{Kind::Disc, QStringLiteral("No Such CD")}, Step::Gone, {}, Result::Gone, {}},
        {{Kind::Magazine, QStringLiteral("No Such Magazine")}, Step::Gone, {}, Result::Gone, {}},
    };
    // Cases run in order against one catalogue; texts echo the key as given, so "nobody" deletes
    // the stored Nobody and is named in lowercase.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.key.toStdString());
        const CatalogueDelete::Check check = deletes.check(c.entry);
        EXPECT_EQ(check.step, c.step);
        EXPECT_EQ(check.text, c.checkText);
        const QStringList before = dump();
        const CatalogueDelete::Outcome out = deletes.remove(c.entry);
        EXPECT_EQ(out.result, c.result);
        // A deletion reports its status; refusals, in-use and gone results report their message,
        // which is empty for gone.
        EXPECT_EQ(c.result == Result::Deleted ? out.status : out.message, c.outcomeText);
        // Anything but a deletion must leave the dump identical, and after a deletion a fresh
        // check must find the entry gone.
        if (c.result != Result::Deleted)
            EXPECT_EQ(dump(), before) << "a refusal changes nothing";
        else
            EXPECT_EQ(deletes.check(c.entry).step, Step::Gone);
    }
}

TEST_F(DeleteFixture, aCdTakesItsTracksWithIt)
{
    ASSERT_EQ(column(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'the wall'")),
              QStringList{QStringLiteral("3")});
    // The lowercase title deletes The Wall's three tracks along with it.
    deletes.remove({Kind::Disc, QStringLiteral("the wall")});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'The Wall'")),
              QStringList{QStringLiteral("0")});
    // The disc titled "Wall, The" is a separate row and survives.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [CD Title] = 'Wall, The'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(DeleteFixture, aMagazineLetsGoOfItsCdsAndOfTheLastChoice)
{
    // The name in capitals still matches; both Help discs lose magazine and slot, leaving only
    // Attic/4 placed.
    const CatalogueDelete::Outcome out = deletes.remove({Kind::Magazine, QStringLiteral("LIVING ROOM")});
    ASSERT_EQ(out.result, Result::Deleted);
    EXPECT_EQ(column(QStringLiteral("SELECT [Magazine] || '/' || ifnull([Slot], 'NULL') FROM [Discs]"
                                    " WHERE [Magazine] IS NOT NULL")),
              QStringList{QStringLiteral("Attic/4")});
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [Slot] IS NOT NULL")),
              QStringList{QStringLiteral("1")});
    // The last choice, stored as "living room", is cleared to Null and only the Attic row remains.
    EXPECT_EQ(column(QStringLiteral("SELECT [Mag] FROM [Properties]")), QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(column(QStringLiteral("SELECT [Magazine] FROM [Magazines]")), QStringList{QStringLiteral("Attic")});

    // Another magazine's delete leaves the last choice as it is.
    fx.database()->execute(QStringLiteral("UPDATE [Properties] SET [Mag] = 'Garage'"));
    deletes.remove({Kind::Magazine, QStringLiteral("Attic")});
    EXPECT_EQ(column(QStringLiteral("SELECT [Mag] FROM [Properties]")), QStringList{QStringLiteral("Garage")});
}

// Tracks stored out of order: the later ones move down by one in track order.
TEST_F(DeleteFixture, aTrackDeletedLeavesItsCdNumberedWithoutGaps)
{
    const QString cd = QStringLiteral("Help!");
    // Added in the order 5, 2, 4, 1, 3, so stored order differs from track order; deleting 3
    // renumbers 4 to 3 and 5 to 4.
    for (int number : {5, 2, 4, 1, 3})
        fx.addTrack(cd, number, QStringLiteral("Song %1").arg(number));
    const CatalogueDelete::Outcome out =
        deletes.remove({Kind::Track, QStringLiteral("help!"), 3, QStringLiteral("Song 3")});
    ASSERT_EQ(out.result, Result::Deleted);
    EXPECT_EQ(out.status, QStringLiteral("The track \"Song 3\" was deleted successfully."));
    EXPECT_EQ(column(QStringLiteral("SELECT [Track Number] || ' ' || [Track Title] FROM [Tracks]"
                                    " WHERE [CD Title] = ? ORDER BY [Track Number]"),
                     {cd}),
              (QStringList{"1 Song 1", "2 Song 2", "3 Song 4", "4 Song 5"}));
    // The custom play list keeps its numbers.
    fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Play List] = '4,1' WHERE [CD Title] = ?"), {cd});
    // Deleting track 1 renumbers the rest, but the play list text "4,1" stays as it was.
    deletes.remove({Kind::Track, cd, 1, QStringLiteral("Song 1")});
    EXPECT_EQ(column(QStringLiteral("SELECT [Play List] FROM [Discs] WHERE [CD Title] = ?"), {cd}),
              QStringList{QStringLiteral("4,1")});
}

// A failure part-way through a delete leaves the catalogue file as it was.
TEST_F(DeleteFixture, aFailureInTheMiddleLeavesTheCatalogueAsItWas)
{
    // Five tracks on Help! give the third case later tracks to move down.
    for (int number = 1; number <= 5; ++number)
        fx.addTrack(QStringLiteral("Help!"), number, QStringLiteral("Song %1").arg(number));
    struct Case
    {
        const char *fault; // a trigger that fails one step of the operation
        CatalogueDelete::Entry entry;
    } cases[] = {
        // After the CDs have been taken out of the magazine.
        {"BEFORE DELETE ON [Magazines]", {Kind::Magazine, QStringLiteral("Living Room")}},
        // After the magazine's row went, when its last choice is cleared.
        {"BEFORE UPDATE OF [Mag] ON [Properties]", {Kind::Magazine, QStringLiteral("Living Room")}},
        // At the second track that moves down.
        {"BEFORE UPDATE ON [Tracks] WHEN NEW.[Track Number] = 3", {Kind::Track, QStringLiteral("Help!"), 2, "Song 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        // A TEMP trigger lives in the temp schema, so creating it does not change the catalogue
        // file, and the byte snapshot below is taken after it.
        fx.database()->execute(QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, "
                                              "'injected fault'); END")
                                   .arg(QLatin1String(c.fault)));
        const QStringList before = dump();
        const QByteArray bytes = fileBytes(fx.path());
        EXPECT_THROW(deletes.remove(c.entry), dao::Error);
        EXPECT_EQ(dump(), before);
        // Beyond the dump matching, the bytes show that nothing from the failed delete reached the
        // file.
        EXPECT_EQ(fileBytes(fx.path()), bytes);
        // The trigger is dropped so the next case fails only at its own step.
        fx.database()->execute(QStringLiteral("DROP TRIGGER temp.injected"));
    }
}
