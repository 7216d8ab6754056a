#include "DaoTestSupport.h"

#include "tests/fixtures/CatalogueFixture.h"

#include "platform/dao/Connection.h"

#include <QDate>
#include <QFile>
#include <sqlite3.h>

using namespace dao;

namespace {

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

TEST(DaoRecordset, tableRecordset_walksRowsInKeyOrder)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
    EXPECT_EQ(rs->type(), Recordset::Type::Keyset);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(column(rs, QStringLiteral("Track Number")), (QStringList{"1", "2", "3"}));
    auto discs = fx.database()->openRecordset(QStringLiteral("Discs"));
    EXPECT_EQ(column(discs, QStringLiteral("CD Title")).mid(0, 3), (QStringList{"Abbey Road", "Help", "Help!"}));
}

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

    auto styles = fx.database()->openRecordset(QStringLiteral("Music Styles"));
    EXPECT_FALSE(styles->bof());
    styles->moveNext();
    EXPECT_TRUE(styles->eof());
    EXPECT_EQ(errorOf([&] { styles->moveNext(); }), ErrorCode::NoCurrentRecord);
    styles->movePrevious();
    EXPECT_EQ(styles->value(QStringLiteral("Music Style")).toString(), QStringLiteral("*Unknown Style*"));
    styles->movePrevious();
    EXPECT_TRUE(styles->bof());
    EXPECT_EQ(errorOf([&] { styles->value(0); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { styles->value(QStringLiteral("No Such Field")); }), ErrorCode::ItemNotFound);
}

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
    EXPECT_EQ(fx.database()->execute(QStringLiteral("UPDATE Discs SET \"CD Player Display\" = 'x'")), 6);
    workspace().commitTrans();
    fx.database()->createQueryDef(QStringLiteral("Q"), QStringLiteral("SELECT 1"));
    EXPECT_EQ(rs->value(QStringLiteral("CD Player Display")).toString(), QStringLiteral("x")); // read fresh
}

TEST(DaoRecordset, valuesAreReadFreshAfterAWriteThroughAnotherHandle)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = workspace().openDatabase(fx.path())->openRecordset(QStringLiteral("Tracks"));
    EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), QStringLiteral("In The Flesh?"));
    auto writer = fx.database()->openRecordset(QStringLiteral("Tracks"));
    writer->edit();
    writer->setValue(QStringLiteral("Track Title"), QStringLiteral("In the Flesh"));
    writer->update();
    EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), QStringLiteral("In the Flesh"));
    // A row deleted elsewhere reads as deleted.
    fx.database()->execute(QStringLiteral("DELETE FROM Tracks WHERE \"Track Number\" = 1"));
    EXPECT_EQ(errorOf([&] { rs->value(0); }), ErrorCode::RecordDeleted);
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 2);
}

TEST(DaoRecordset, failedUpdate_keepsPendingRowForCancelUpdate)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->addNew();
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("HELP"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::DuplicateKey);
    EXPECT_EQ(rs->editMode(), Recordset::dbEditAdd);
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("HELP"));
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("Help Again"));
    rs->cancelUpdate();
    EXPECT_EQ(rs->editMode(), Recordset::dbEditNone);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
    EXPECT_EQ(errorOf([&] { rs->cancelUpdate(); }), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->setValue(0, QStringLiteral("x")); }), ErrorCode::UpdateWithoutEdit);
}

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
    EXPECT_EQ(rs->recordCount(), 7);
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("Animals"));
    const Bookmark mark = rs->bookmark();
    rs->moveFirst();
    rs->setBookmark(mark);
    EXPECT_EQ(rs->value(QStringLiteral("Artist")).toString(), QStringLiteral("Pink Floyd"));
    EXPECT_EQ(errorOf([&] { rs->setBookmark(Bookmark{999999}); }), ErrorCode::NotValidBookmark);
}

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
    rs->moveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 3);
    rs->movePrevious();
    EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), 1);
}

TEST(DaoRecordset, findFirstAndNext_matchFieldValuePairs)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->findFirst(QStringLiteral("Artist"), QStringLiteral("PINK FLOYD"));
    ASSERT_FALSE(rs->noMatch());
    QStringList found{rs->value(QStringLiteral("CD Title")).toString()};
    for (rs->findNext(QStringLiteral("Artist"), QStringLiteral("pink floyd")); !rs->noMatch();
         rs->findNext(QStringLiteral("Artist"), QStringLiteral("pink floyd")))
        found.append(rs->value(QStringLiteral("CD Title")).toString());
    EXPECT_EQ(found, (QStringList{CatalogueFixture::fiftyCharacterTitle(), "The Wall", "Wall, The"}));
    // No match keeps the current row.
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("Wall"));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QStringLiteral("Wall, The"));
    // Several pairs, a Null value, a numeric field given as text.
    auto tracks = fx.database()->openRecordset(QStringLiteral("Tracks"));
    tracks->findFirst({{QStringLiteral("CD Title"), QStringLiteral("the wall")},
                       {QStringLiteral("Track Number"), QStringLiteral("3")}});
    EXPECT_EQ(tracks->value(QStringLiteral("Minutes")).toInt(), 3);
    tracks->findFirst(QStringLiteral("Track Title"), QVariant());
    EXPECT_TRUE(tracks->noMatch());
    EXPECT_EQ(errorOf([&] { tracks->findFirst(QStringLiteral("Track Number"), QStringLiteral("three")); }),
              ErrorCode::CriteriaTypeMismatch);
}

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
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("x\" OR \"1\"=\"1"));
    EXPECT_TRUE(rs->noMatch());
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("50%"));
    EXPECT_TRUE(rs->noMatch());
}

TEST(DaoRecordset, snapshotsOfQueriesAreReadOnly_andFindWorks)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(
        QStringLiteral("SELECT \"CD Title\", \"Purchase Price\" FROM Discs WHERE Artist = ?"),
        {QStringLiteral("PINK floyd")});
    EXPECT_EQ(rs->type(), Recordset::Type::Snapshot);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs->deleteRecord(); }), ErrorCode::ReadOnly);
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("WALL, THE"));
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->fields().at(1).type, dbCurrency); // type of a query column from its table's field
    EXPECT_EQ(errorOf([&] { fx.database()->openRecordset(QStringLiteral("No Such Table")); }),
              ErrorCode::NoSuchTableOrQuery);
    EXPECT_NE(errorOf([&] { fx.database()->openRecordset(QStringLiteral("DELETE FROM Discs"), {}); }), 0);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
}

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
    EXPECT_EQ(tracks->value(QStringLiteral("Bypass")), QVariant(false));
    tracks->edit();
    tracks->setValue(QStringLiteral("Bypass"), QVariant());
    tracks->update();
    EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), 0);
    tracks->edit();
    tracks->setValue(QStringLiteral("Bypass"), -1);
    tracks->update();
    EXPECT_EQ(tracks->value(QStringLiteral("Bypass")), QVariant(true));
    EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), 1);
}

namespace {

enum class Change
{
    None,
    Delete,
    Insert,
    Rekey,
    Retitle
};
enum class Walk
{
    Forward,
    Backward
};

struct WalkChangeCase
{
    const char *name;
    Walk walk;
    Change change;
};

// 300 tracks on three discs whose titles sort differently with and without letter case, stored
// in an order unlike key order; track numbers are even, so odd ones fall between them.
void addLongWalkRows(CatalogueFixture &fx)
{
    for (const QString &disc :
         {QStringLiteral("beta disc"), QStringLiteral("Alpha disc"), QStringLiteral("GAMMA disc")}) {
        fx.addDisc(disc);
        fx.database()->execute(
            QStringLiteral("INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\", Minutes) "
                           "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i - 1 FROM n WHERE i > 1) "
                           "SELECT ?1, 2 * i, ?1 || ' song ' || i, i % 10 FROM n"),
            {disc});
    }
}

} // namespace

TEST(DaoRecordset, longWalk_changesThroughAnotherHandleMidWalk_keepKeysetAndFreshValues)
{
    // Positions changed, spread so that some of them open the blocks a walk reads ahead.
    const QList<int> changed{40, 63, 64, 65, 69, 70, 128, 150, 191, 192, 193, 197, 230, 255, 256, 299};
    const WalkChangeCase cases[] = {
        {"nothing changed, fields first read mid-walk", Walk::Forward, Change::None},
        {"rows deleted ahead", Walk::Forward, Change::Delete},
        {"rows inserted between the ones ahead", Walk::Forward, Change::Insert},
        {"rows ahead given another key", Walk::Forward, Change::Rekey},
        {"values ahead changed", Walk::Forward, Change::Retitle},
        {"backward, nothing changed", Walk::Backward, Change::None},
        {"backward, rows deleted ahead", Walk::Backward, Change::Delete},
        {"backward, rows inserted between the ones ahead", Walk::Backward, Change::Insert},
        {"backward, rows ahead given another key", Walk::Backward, Change::Rekey},
    };
    for (const WalkChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFixture fx;
        addLongWalkRows(fx);
        auto other = workspace().openDatabase(fx.path());
        const int rows = fx.count(QStringLiteral("Tracks"));
        ASSERT_EQ(rows, 300);
        // The keyset as of the open, in key order (letter case ignored).
        QList<qint64> keyset;
        {
            auto ids = fx.database()->openRecordset(
                QStringLiteral("SELECT rowid FROM Tracks ORDER BY \"CD Title\" COLLATE NOCASE, \"Track Number\""));
            for (; !ids->eof(); ids->moveNext())
                keyset.append(ids->value(0).toLongLong());
        }
        auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
        const bool forward = c.walk == Walk::Forward;
        const auto positionAt = [&](int step) { return forward ? step : rows - 1 - step; };
        forward ? rs->moveFirst() : rs->moveLast();
        QList<qint64> visited;
        for (int step = 0; step < rows; ++step, forward ? rs->moveNext() : rs->movePrevious()) {
            ASSERT_FALSE(forward ? rs->eof() : rs->bof());
            const qint64 id = rs->bookmark().id;
            visited.append(id);
            if (step == 5) {
                for (int p : changed) {
                    const qint64 target = keyset.at(positionAt(p));
                    switch (c.change) {
                    case Change::None: break;
                    case Change::Delete:
                        other->execute(QStringLiteral("DELETE FROM Tracks WHERE rowid = ?"), {target});
                        break;
                    case Change::Insert:
                        other->execute(
                            QStringLiteral(
                                "INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\", Minutes) "
                                "SELECT \"CD Title\", \"Track Number\" + 1, 'new', 1 FROM Tracks WHERE rowid = ?"),
                            {target});
                        break;
                    case Change::Rekey:
                        other->execute(
                            QStringLiteral(
                                "UPDATE Tracks SET \"Track Number\" = \"Track Number\" + 1001 WHERE rowid = ?"),
                            {target});
                        break;
                    case Change::Retitle:
                        other->execute(
                            QStringLiteral(
                                "UPDATE Tracks SET \"Track Title\" = 'changed', Minutes = 11 WHERE rowid = ?"),
                            {target});
                        break;
                    }
                }
            }
            // The row's values as stored now, read by its id.
            const QVariant title =
                cell(other, QStringLiteral("SELECT \"Track Title\" FROM Tracks WHERE rowid = ?"), {id});
            const QVariant number =
                cell(other, QStringLiteral("SELECT \"Track Number\" FROM Tracks WHERE rowid = ?"), {id});
            const QVariant minutes = cell(other, QStringLiteral("SELECT Minutes FROM Tracks WHERE rowid = ?"), {id});
            if (!number.isValid()) {
                EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("Track Title")); }), ErrorCode::RecordDeleted) << step;
                continue;
            }
            EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), title.toString()) << step;
            if (step >= 100) { // fields first asked for in the middle of the walk
                EXPECT_EQ(rs->value(QStringLiteral("Minutes")).toInt(), minutes.toInt()) << step;
                EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), number.toInt()) << step;
            }
        }
        EXPECT_TRUE(forward ? rs->eof() : rs->bof());
        QList<qint64> expected = keyset;
        if (!forward)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(rs->recordCount(), rows);
    }
}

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
            rs->cancelUpdate();
            continue;
        }
        ASSERT_EQ(error, 0);
        rs->update();
        EXPECT_EQ(rs->value(QStringLiteral("Bypass")), QVariant(c.stored == 1));
        EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT Bypass FROM Tracks")).toLongLong(), c.stored);
    }
}

TEST(DaoRecordset, recordsetOfAClosedDatabase_isInvalidAndHoldsNoConnection)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = workspace().openDatabase(fx.path());
    auto rs = db->openRecordset(QStringLiteral("Tracks"));
    auto snapshot = db->openRecordset(QStringLiteral("SELECT * FROM Discs"));
    rs->moveNext();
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
    for (size_t i = 0; i < std::size(uses); ++i)
        EXPECT_EQ(errorOf(uses[i]), ErrorCode::ObjectInvalid) << i;

    // With every handle closed, the file is let go although the recordsets are still held: a
    // catalogue put in its place is the one opened next.
    fx.closeDatabase();
    CatalogueFixture other;
    other.addDisc(QStringLiteral("Only In The Other File"));
    other.closeDatabase();
    ASSERT_TRUE(QFile::remove(fx.path()));
    ASSERT_TRUE(QFile::copy(other.path(), fx.path()));
    auto reopened = workspace().openDatabase(fx.path(), false, false, fx.connect());
    EXPECT_EQ(cell(reopened, QStringLiteral("SELECT count(*) FROM Tracks")).toInt(), 0);
    EXPECT_EQ(cell(reopened, QStringLiteral("SELECT \"CD Title\" FROM Discs")).toString(),
              QStringLiteral("Only In The Other File"));
}

namespace {

// Tracks on discs of very different lengths (1 to 301 tracks), so that runs of one CD Title
// begin and end inside blocks and cross the edges of blocks of every size; titles differ in
// letter case from their key order, and the rows are stored in an order unlike key order.
int addUnevenDiscs(CatalogueFixture &fx)
{
    const int lengths[] = {1, 63, 2, 65, 130, 7, 301, 64, 1, 256, 129, 33, 3, 200, 1, 90};
    int rows = 0;
    int n = 0;
    for (int length : lengths) {
        const QString disc =
            (n % 2 ? QStringLiteral("disc %1") : QStringLiteral("DISC %1")).arg(100 - n, 3, 10, QLatin1Char('0'));
        ++n;
        fx.addDisc(disc);
        fx.database()->execute(
            QStringLiteral("INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\", Minutes) "
                           "WITH RECURSIVE n(i) AS (SELECT ?2 UNION ALL SELECT i - 1 FROM n WHERE i > 1) "
                           "SELECT ?1, i, ?1 || ' #' || i, i % 60 FROM n"),
            {disc, length});
        rows += length;
    }
    return rows;
}

// Statements that run on a native connection while an object lives.
class StatementCounter
{
public:
    explicit StatementCounter(sqlite3 *db)
        : m_db(db)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    static int onTrace(unsigned, void *self, void *, void *)
    {
        ++static_cast<StatementCounter *>(self)->m_count;
        return 0;
    }
    sqlite3 *m_db;
    int m_count = 0;
};

} // namespace

TEST(DaoRecordset, compoundKeyWalk_visitsEveryRowOnceInOrder_acrossBlocks)
{
    CatalogueFixture fx;
    const int rows = addUnevenDiscs(fx);
    QList<qint64> keyset; // key order, letter case ignored
    QStringList titles;
    {
        auto ids = fx.database()->openRecordset(QStringLiteral(
            "SELECT rowid, \"Track Title\" FROM Tracks ORDER BY \"CD Title\" COLLATE NOCASE, \"Track Number\""));
        for (; !ids->eof(); ids->moveNext()) {
            keyset.append(ids->value(0).toLongLong());
            titles.append(ids->value(1).toString());
        }
    }
    ASSERT_EQ(keyset.size(), rows);
    const auto walk = [&](const std::shared_ptr<Recordset> &rs, bool forward, int limit) {
        QList<qint64> ids;
        QStringList seen;
        for (int n = 0; n < limit && !(forward ? rs->eof() : rs->bof());
             ++n, forward ? rs->moveNext() : rs->movePrevious()) {
            ids.append(rs->bookmark().id);
            seen.append(rs->value(QStringLiteral("Track Title")).toString());
        }
        return std::make_pair(ids, seen);
    };
    QList<qint64> backward = keyset;
    std::reverse(backward.begin(), backward.end());
    QStringList backwardTitles = titles;
    std::reverse(backwardTitles.begin(), backwardTitles.end());
    auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
    {
        SCOPED_TRACE("forward");
        StatementCounter statements(fx.database()->connection().handle());
        rs->moveFirst();
        const auto [ids, seen] = walk(rs, true, rows + 1);
        EXPECT_EQ(ids, keyset);
        EXPECT_EQ(seen, titles);
        // An unchanged table is read in a few blocks, each a range of the key.
        EXPECT_LE(statements.count(), 16);
    }
    {
        SCOPED_TRACE("backward");
        StatementCounter statements(fx.database()->connection().handle());
        rs->moveLast();
        const auto [ids, seen] = walk(rs, false, rows + 1);
        EXPECT_EQ(ids, backward);
        EXPECT_EQ(seen, backwardTitles);
        EXPECT_LE(statements.count(), 16);
    }
    // After a jump to a bookmark the walk goes on from there, both ways.
    for (int position : {1, 62, 63, 64, 65, 127, 128, 700, rows - 2}) {
        SCOPED_TRACE(position);
        rs->setBookmark(Bookmark{keyset.at(position)});
        const auto [ahead, aheadTitles] = walk(rs, true, 400);
        EXPECT_EQ(ahead, keyset.mid(position, 400));
        EXPECT_EQ(aheadTitles, titles.mid(position, 400));
        rs->setBookmark(Bookmark{keyset.at(position)});
        const auto [behind, behindTitles] = walk(rs, false, 400);
        const int from = rows - 1 - position;
        EXPECT_EQ(behind, backward.mid(from, 400));
        EXPECT_EQ(behindTitles, backwardTitles.mid(from, 400));
    }
}

TEST(DaoRecordset, walkStartedBeforeAChange_keepsTheKeysetOfItsOpen)
{
    // A walk reads its keyset as it goes; whatever happens after the open, the rows it visits
    // are those of the open (plus the rows it adds itself, at the end).
    enum class Event
    {
        InsertElsewhere,
        AddNewHere,
        RolledBack,
        CountAndLast,
        RecordsetGone
    };
    const struct
    {
        const char *name;
        Event event;
    } cases[] = {
        {"a row added through another handle", Event::InsertElsewhere},
        {"a row added through the walking recordset", Event::AddNewHere},
        {"rows added in a transaction rolled back", Event::RolledBack},
        {"record count and MoveLast mid-walk", Event::CountAndLast},
        {"another recordset dropped mid-walk, then a write", Event::RecordsetGone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFixture fx;
        const int rows = addUnevenDiscs(fx);
        QList<qint64> keyset;
        {
            auto ids = fx.database()->openRecordset(
                QStringLiteral("SELECT rowid FROM Tracks ORDER BY \"CD Title\" COLLATE NOCASE, \"Track Number\""));
            for (; !ids->eof(); ids->moveNext())
                keyset.append(ids->value(0).toLongLong());
        }
        auto other = workspace().openDatabase(fx.path());
        auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
        auto dropped = other->openRecordset(QStringLiteral("Tracks"));
        dropped->moveNext();
        const QString insert = QStringLiteral("INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\") "
                                              "VALUES ('DISC 100', 500, 'late')");
        QList<qint64> visited;
        QList<qint64> expected = keyset;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            visited.append(rs->bookmark().id);
            (void)rs->value(QStringLiteral("Track Title"));
            if (visited.size() != 100)
                continue;
            switch (c.event) {
            case Event::InsertElsewhere: other->execute(insert); break;
            case Event::AddNewHere: {
                rs->addNew();
                rs->setValue(QStringLiteral("CD Title"), QStringLiteral("DISC 100"));
                rs->setValue(QStringLiteral("Track Number"), 600);
                rs->update();
                expected.append(rs->lastModified().id);
                break;
            }
            case Event::RolledBack:
                workspace().beginTrans();
                other->execute(insert);
                workspace().rollback();
                break;
            case Event::CountAndLast: {
                EXPECT_EQ(rs->recordCount(), rows);
                const Bookmark here = rs->bookmark();
                rs->moveLast();
                EXPECT_EQ(rs->bookmark().id, keyset.last());
                rs->setBookmark(here);
                break;
            }
            case Event::RecordsetGone:
                dropped.reset();
                other->execute(insert);
                break;
            }
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(rs->recordCount(), expected.size());
    }
}
