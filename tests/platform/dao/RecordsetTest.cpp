/*
 * Exercises keyset recordsets opened on a table name and read-only snapshots opened on SQL text,
 * each built on a fresh catalogue fixture. The tests cover cursor edges, editing through edit,
 * addNew, update and cancelUpdate, bookmarks, find by field/value pairs, conversion of values to
 * field types, and invalidation when the database closes. Most checks compare a value read back,
 * or the error code that errorOf reports for a call, with 0 meaning the call succeeded. Some tests
 * open a second handle on the same file with workspace().openDatabase, to show that a recordset on
 * one handle sees writes made through the other.
 */
#include "DaoTestSupport.h"

#include "tests/fixtures/CatalogueFixture.h"

#include <QDate>
#include <QFile>

using namespace dao;

namespace {

// Returns one field of every row as text by walking from moveFirst to EOF, so the recordset is
// left at EOF. The empty check must come first, because moveFirst on an empty recordset reports
// NoCurrentRecord.
QStringList column(const std::shared_ptr<Recordset> &rs, const QString &field)
{
    QStringList out;
    if (rs->recordCount() == 0)
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.append(rs->value(field).toString());
    return out;
}

} // namespace

// A recordset opened on a table name is a keyset recordset, and it returns rows in key order.
TEST(DaoRecordset, tableRecordset_walksRowsInKeyOrder)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
    EXPECT_EQ(rs->type(), Recordset::Type::Keyset);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(column(rs, QStringLiteral("Track Number")), (QStringList{"1", "2", "3"}));
    auto discs = fx.database()->openRecordset(QStringLiteral("Discs"));
    // Only the first three of the six discs are compared; "Help" sorts ahead of "Help!", which
    // extends it.
    EXPECT_EQ(column(discs, QStringLiteral("CD Title")).mid(0, 3), (QStringList{"Abbey Road", "Help", "Help!"}));
}

// An empty table opens at both BOF and EOF, so a move, a read or an edit all report
// NoCurrentRecord.
TEST(DaoRecordset, bofEofAndNoCurrentRecord)
{
    CatalogueFixture fx;
    auto rs = fx.database()->openRecordset(QStringLiteral("Magazines"));
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("Magazine")); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::NoCurrentRecord);

    // This table holds a single row here: one moveNext already reaches EOF.
    auto styles = fx.database()->openRecordset(QStringLiteral("Music Styles"));
    EXPECT_FALSE(styles->bof());
    styles->moveNext();
    EXPECT_TRUE(styles->eof());
    // Moving past EOF is an error, but movePrevious from EOF steps back onto the last row.
    EXPECT_EQ(errorOf([&] { styles->moveNext(); }), ErrorCode::NoCurrentRecord);
    styles->movePrevious();
    EXPECT_EQ(styles->value(QStringLiteral("Music Style")).toString(), QStringLiteral("*Unknown Style*"));
    styles->movePrevious();
    EXPECT_TRUE(styles->bof());
    // At BOF, reading by index fails like reading by name.
    EXPECT_EQ(errorOf([&] { styles->value(0); }), ErrorCode::NoCurrentRecord);
    // An unknown field name reports ItemNotFound even with no current row, so the name is checked
    // before the row.
    EXPECT_EQ(errorOf([&] { styles->value(QStringLiteral("No Such Field")); }), ErrorCode::ItemNotFound);
}

// A reader handle with a keyset recordset on a row and an open snapshot does not stop the
// fixture's handle from updating in a transaction, committing, or creating a query def.
TEST(DaoRecordset, openRecordset_doesNotLockOutWritesThroughOtherHandles)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto reader = workspace().openDatabase(fx.path());
    auto rs = reader->openRecordset(QStringLiteral("Discs"));
    rs->moveNext();
    (void)rs->value(QStringLiteral("CD Title"));
    auto snapshot = reader->openRecordset(QStringLiteral("SELECT * FROM Tracks"));
    // Writes, schema changes and a transaction while both recordsets stand on rows.
    workspace().beginTrans();
    // execute returns the number of rows changed, here all six discs.
    EXPECT_EQ(fx.database()->execute(QStringLiteral("UPDATE Discs SET \"CD Player Display\" = 'x'")), 6);
    workspace().commitTrans();
    fx.database()->createQueryDef(QStringLiteral("Q"), QStringLiteral("SELECT 1"));
    // The keyset recordset rereads its current row, so the committed 'x' shows without a move.
    EXPECT_EQ(rs->value(QStringLiteral("CD Player Display")).toString(), QStringLiteral("x")); // read fresh
}

TEST(DaoRecordset, valuesAreReadFreshAfterAWriteThroughAnotherHandle)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = workspace().openDatabase(fx.path())->openRecordset(QStringLiteral("Tracks"));
    // The first row in key order is track 1.
    EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), QStringLiteral("In The Flesh?"));
    auto writer = fx.database()->openRecordset(QStringLiteral("Tracks"));
    writer->edit();
    writer->setValue(QStringLiteral("Track Title"), QStringLiteral("In the Flesh"));
    writer->update();
    // The value written through the other handle's recordset shows on this one with no move in
    // between.
    EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), QStringLiteral("In the Flesh"));
    // A row deleted elsewhere reads as deleted.
    fx.database()->execute(QStringLiteral("DELETE FROM Tracks WHERE \"Track Number\" = 1"));
    // The current row, deleted elsewhere, now reports RecordDeleted on every read.
    EXPECT_EQ(errorOf([&] { rs->value(0); }), ErrorCode::RecordDeleted);
    // A move off a deleted row still works and lands on track 2.
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 2);
}

// When update fails with DuplicateKey, the add stays pending: edit mode is still dbEditAdd and the
// value that was set can still be read, so the caller can correct it or cancel it.
TEST(DaoRecordset, failedUpdate_keepsPendingRowForCancelUpdate)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->addNew();
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("HELP"));
    // "HELP" clashes with the stored "Help", so key comparison here ignores letter case.
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::DuplicateKey);
    EXPECT_EQ(rs->editMode(), Recordset::dbEditAdd);
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("HELP"));
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("Help Again"));
    // cancelUpdate throws away the pending row, and the table keeps its six discs.
    rs->cancelUpdate();
    EXPECT_EQ(rs->editMode(), Recordset::dbEditNone);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
    // With no edit pending, cancelUpdate, update and setValue all report UpdateWithoutEdit.
    EXPECT_EQ(errorOf([&] { rs->cancelUpdate(); }), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->setValue(0, QStringLiteral("x")); }), ErrorCode::UpdateWithoutEdit);
}

// After an addNew is updated, the current row is the one that was current before addNew; the new
// row is reached through lastModified.
TEST(DaoRecordset, addNew_appendsRowAndLastModifiedFindsIt_currentRowStays)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    const QString before = rs->value(QStringLiteral("CD Title")).toString();
    rs->addNew();
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("Animals"));
    rs->setValue(QStringLiteral("Artist"), QStringLiteral("Pink Floyd"));
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), before);
    // Six discs plus the one just added.
    EXPECT_EQ(rs->recordCount(), 7);
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("Animals"));
    const Bookmark mark = rs->bookmark();
    rs->moveFirst();
    rs->setBookmark(mark);
    EXPECT_EQ(rs->value(QStringLiteral("Artist")).toString(), QStringLiteral("Pink Floyd"));
    // A bookmark whose id matches no row is refused with NotValidBookmark.
    EXPECT_EQ(errorOf([&] { rs->setBookmark(Bookmark{999999}); }), ErrorCode::NotValidBookmark);
}

// deleteRecord keeps the deleted row current: reads and edit report RecordDeleted until the next
// move, while recordCount drops at once from 3 to 2.
TEST(DaoRecordset, delete_leavesRowCurrentAsDeletedUntilNextMove)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
    rs->moveNext(); // track 2
    rs->deleteRecord();
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("Track Title")); }), ErrorCode::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::RecordDeleted);
    EXPECT_EQ(rs->recordCount(), 2);
    // Moves skip the deleted row both ways: from track 2 the next row is 3, and from 3 the
    // previous row is 1.
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 3);
    rs->movePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 1);
}

// find matches text ignoring letter case, so "PINK FLOYD" and "pink floyd" pick the same rows.
TEST(DaoRecordset, findFirstAndNext_matchFieldValuePairs)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->findFirst(QStringLiteral("Artist"), QStringLiteral("PINK FLOYD"));
    ASSERT_FALSE(rs->noMatch());
    QStringList found{rs->value(QStringLiteral("CD Title")).toString()};
    // Each findNext searches onward from the current row, and the loop stops at the first noMatch.
    for (rs->findNext(QStringLiteral("Artist"), QStringLiteral("pink floyd")); !rs->noMatch();
         rs->findNext(QStringLiteral("Artist"), QStringLiteral("pink floyd")))
        found.append(rs->value(QStringLiteral("CD Title")).toString());
    // The matches come in key order.
    EXPECT_EQ(found, (QStringList{CatalogueFixture::fiftyCharacterTitle(), "The Wall", "Wall, The"}));
    // No match keeps the current row.
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("Wall"));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("Wall, The"));
    // Several pairs, a Null value, a numeric field given as text.
    auto tracks = fx.database()->openRecordset(QStringLiteral("Tracks"));
    // Every pair must match. "the wall" matches regardless of case, and "3" is converted to the
    // numeric field's type.
    tracks->findFirst({{QStringLiteral("CD Title"), QStringLiteral("the wall")},
                       {QStringLiteral("Track Number"), QStringLiteral("3")}});
    EXPECT_EQ(tracks->value(QStringLiteral("Minutes")).toInt(), 3);
    // A Null value finds no row among these tracks.
    tracks->findFirst(QStringLiteral("Track Title"), QVariant());
    EXPECT_TRUE(tracks->noMatch());
    // Text that cannot be converted to the numeric field's type is an error, not a plain noMatch.
    EXPECT_EQ(errorOf([&] { tracks->findFirst(QStringLiteral("Track Number"), QStringLiteral("three")); }),
              ErrorCode::CriteriaTypeMismatch);
}

// Quotes, SQL-like text and the pattern characters % and _ are all matched as literal text.
TEST(DaoRecordset, findFirst_treatsQuotesAndPatternCharactersAsText)
{
    CatalogueFixture fx;
    const QStringList titles{"a'b", "x\" OR 1=1 --", "50%_off", "50 percent off"};
    for (const QString &t : titles)
        fx.addDisc(t);
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    for (const QString &t : titles) {
        rs->findFirst(QStringLiteral("CD Title"), t);
        ASSERT_FALSE(rs->noMatch()) << t.toStdString();
        EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), t);
    }
    // This quoted criterion finds no row, so the quotes in the value never joined the query text.
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("x\" OR \"1\"=\"1"));
    EXPECT_TRUE(rs->noMatch());
    // "50%" finds neither "50%_off" nor "50 percent off", so % is not used as a wildcard.
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("50%"));
    EXPECT_TRUE(rs->noMatch());
}

TEST(DaoRecordset, snapshotsOfQueriesAreReadOnly_andFindWorks)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    // SQL text opens a snapshot, and ? is bound from the list that follows.
    auto rs = fx.database()->openRecordset(
        QStringLiteral("SELECT \"CD Title\", \"Purchase Price\" FROM Discs WHERE Artist = ?"),
        {QStringLiteral("PINK floyd")});
    EXPECT_EQ(rs->type(), Recordset::Type::Snapshot);
    // "PINK floyd" matches three rows, so this WHERE comparison ignores letter case.
    EXPECT_EQ(rs->recordCount(), 3);
    // edit, addNew and deleteRecord are all refused with ReadOnly on a snapshot.
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs->deleteRecord(); }), ErrorCode::ReadOnly);
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("WALL, THE"));
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->fields().at(1).type, dbCurrency); // type of a query column from its table's field
    EXPECT_EQ(errorOf([&] { fx.database()->openRecordset(QStringLiteral("No Such Table")); }),
              ErrorCode::NoSuchTableOrQuery);
    // A statement that is not a query fails with some nonzero code and deletes nothing, as the
    // count of six shows.
    EXPECT_NE(errorOf([&] { fx.database()->openRecordset(QStringLiteral("DELETE FROM Discs"), {}); }), 0);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
}

// One row of the conversion table. A positive error is expected from setValue, a negated one from
// update, and 0 means both succeed, after which the value read back must equal out.
struct ConversionCase
{
    const char *field;
    QVariant in;
    QVariant out; // read back; invalid = expect error
    int error;
};

TEST(DaoRecordset, valuesAreConvertedToTheFieldType)
{
    CatalogueFixture fx;
    fx.addDisc(QStringLiteral("Disc"));
    fx.addTrack(QStringLiteral("Disc"), 1, QStringLiteral("Song"));
    const ConversionCase cases[] = {
        {"Slot", 2.5, 2, 0}, // whole numbers: halves to even
        {"Slot", 3.5, 4, 0},
        {"Slot", QStringLiteral(" 7 "), 7, 0},
        {"Slot", QStringLiteral("seven"), QVariant(), ErrorCode::ConversionError},
        {"Slot", 40000, QVariant(), ErrorCode::NumericOverflow}, // Integer is 16-bit
        {"Purchase Price", 12.34567, 12.3457, 0},                // Currency: ten-thousandths
        {"Purchase Price", QStringLiteral("19.99"), 19.99, 0},
        {"Purchase Date", QDate(2001, 2, 3), QDate(2001, 2, 3), 0},
        {"Purchase Date", QStringLiteral("2001-02-30"), QVariant(), ErrorCode::ConversionError},
        {"CD ID", QStringLiteral("12345678"), QStringLiteral("12345678"), 0},
        {"CD ID", QStringLiteral("123456789"), QVariant(), ErrorCode::FieldTooSmall},
        {"CD Player Display", 42, QStringLiteral("42"), 0},
        {"Play List", QString(300, QLatin1Char('1')), QString(300, QLatin1Char('1')), 0}, // Memo: no limit
        {"CD Title", QVariant(), QVariant(), -ErrorCode::NullKey},                        // refused at Update
        {"CD Title", QStringLiteral(""), QVariant(), -ErrorCode::ZeroLengthString},
    };
    // Each case opens a fresh recordset and edits the only disc. Values that succeed stay stored,
    // so later cases build on them: the refused "2001-02-30" leaves 2001-02-03 in place, and that
    // is the value the typeof query finds.
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toString().toStdString());
        auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
        rs->edit();
        const int setError = errorOf([&] { rs->setValue(QString::fromLatin1(c.field), c.in); });
        if (c.error > 0) {
            EXPECT_EQ(setError, c.error);
            continue;
        }
        EXPECT_EQ(setError, 0);
        const int updateError = errorOf([&] { rs->update(); });
        if (c.error < 0) {
            EXPECT_EQ(updateError, -c.error);
            continue;
        }
        ASSERT_EQ(updateError, 0);
        // moveFirst makes the row be read again from storage before the comparison.
        rs->moveFirst();
        EXPECT_EQ(rs->value(QString::fromLatin1(c.field)), c.out);
    }
    // The stored forms: exact decimal, ISO date text.
    EXPECT_EQ(
        cell(fx.database(), QStringLiteral("SELECT typeof(\"Purchase Date\") || ':' || \"Purchase Date\" FROM Discs"))
            .toString(),
        QStringLiteral("text:2001-02-03"));
    // Boolean: never Null, True/False read as bool.
    auto tracks = fx.database()->openRecordset(QStringLiteral("Tracks"));
    // A new track reads Bypass as false.
    EXPECT_EQ(tracks->value(QStringLiteral("Bypass")), QVariant(false));
    tracks->edit();
    // Setting a Boolean to Null stores 0 and not Null.
    tracks->setValue(QStringLiteral("Bypass"), QVariant());
    tracks->update();
    EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), 0);
    tracks->edit();
    // -1 is taken as true, stored as 1, and read back as true.
    tracks->setValue(QStringLiteral("Bypass"), -1);
    tracks->update();
    EXPECT_EQ(tracks->value(QStringLiteral("Bypass")), QVariant(true));
    EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), 1);
}

// Words and numbers mean true or false, blank and whitespace-only text mean false, and any other
// text is refused at setValue.
TEST(DaoRecordset, textStoredIntoABoolean_isTrueFalseOrRefused)
{
    CatalogueFixture fx;
    fx.addDisc(QStringLiteral("Disc"));
    fx.addTrack(QStringLiteral("Disc"), 1, QStringLiteral("Song"));
    const struct
    {
        const char *text;
        int stored; // -1: refused with 3421
    } cases[] = {
        {"true", 1}, {"Yes", 1}, {"ON", 1}, {"-1", 1}, {"1", 1},      {" true ", 1}, {"false", 0}, {"No", 0},
        {"OFF", 0},  {"", 0},    {"0", 0},  {"  ", 0}, {"maybe", -1}, {"truth", -1}, {"y", -1},    {"1x", -1},
    };
    auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Start from the other value, so that a value left unchanged shows.
        fx.database()->execute(QStringLiteral("UPDATE Tracks SET Bypass = ?"), {c.stored == 1 ? 0 : 1});
        rs->edit();
        const int error = errorOf([&] { rs->setValue(QStringLiteral("Bypass"), QString::fromUtf8(c.text)); });
        if (c.stored < 0) {
            EXPECT_EQ(error, ErrorCode::ConversionError);
            // cancelUpdate ends the refused edit so that the next case's edit starts clean.
            rs->cancelUpdate();
            continue;
        }
        ASSERT_EQ(error, 0);
        rs->update();
        EXPECT_EQ(rs->value(QStringLiteral("Bypass")), QVariant(c.stored == 1));
        // The stored form is always the integer 0 or 1.
        EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), c.stored);
    }
}

// Closing a database invalidates its recordsets: each use of either recordset reports
// ObjectInvalid, and the database's recordset list becomes empty.
TEST(DaoRecordset, recordsetOfAClosedDatabase_isInvalidAndHoldsNoConnection)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = workspace().openDatabase(fx.path());
    auto rs = db->openRecordset(QStringLiteral("Tracks"));
    auto snapshot = db->openRecordset(QStringLiteral("SELECT * FROM Discs"));
    rs->moveNext();
    // The uses are built before the close and run after it, one at a time.
    const std::function<void()> uses[] = {
        [&] { rs->value(QStringLiteral("Track Title")); },
        [&] { rs->moveNext(); },
        [&] { rs->movePrevious(); },
        [&] { rs->moveFirst(); },
        [&] { rs->recordCount(); },
        [&] { rs->edit(); },
        [&] { rs->addNew(); },
        [&] { rs->deleteRecord(); },
        [&] { rs->findFirst(QStringLiteral("Track Number"), 1); },
        [&] { rs->bookmark(); },
        [&] { rs->fields(); },
        [&] { snapshot->value(0); },
        [&] { snapshot->moveNext(); },
    };
    db->close();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(snapshot->isOpen());
    EXPECT_TRUE(db->recordsets().isEmpty());
    // On failure, the index i shows which use did not report ObjectInvalid.
    for (size_t i = 0; i < std::size(uses); ++i)
        EXPECT_EQ(errorOf(uses[i]), ErrorCode::ObjectInvalid) << i;

    // With every handle closed, the file is let go although the recordsets are still held: a
    // catalogue put in its place is the one opened next.
    fx.closeDatabase();
    CatalogueFixture other;
    other.addDisc(QStringLiteral("Only In The Other File"));
    other.closeDatabase();
    // Removing and replacing the file must succeed while rs and snapshot are still alive.
    ASSERT_TRUE(QFile::remove(fx.path()));
    ASSERT_TRUE(QFile::copy(other.path(), fx.path()));
    auto reopened = workspace().openDatabase(fx.path(), false, false, fx.connect());
    // A count of zero tracks shows that the reopened file is the copy, since `other` was given
    // only a disc.
    EXPECT_EQ(cell(reopened, QStringLiteral("SELECT count(*) FROM Tracks")).toInt(), 0);
    EXPECT_EQ(cell(reopened, QStringLiteral("SELECT \"CD Title\" FROM Discs")).toString(),
              QStringLiteral("Only In The Other File"));
}
