/*
 * Tests Database::readRows, which runs a SELECT, a stored query or a table name with bound
 * parameters and hands a RowView for each row to a callback, returning the number of rows. The
 * tests cover row order and values, the storage type of each column, and Null kept apart from
 * empty text. They check that statements which write, or whose parameters do not fit, are refused
 * before any callback runs. They also check that a read ended early, by an engine error or by a
 * throwing callback, leaves nothing open; this is checked with a raw sqlite3 connection and a
 * second handle on the same file.
 */
#include "DaoTestSupport.h"

#include "platform/dao/RowView.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

using namespace dao;

namespace {

// A table of the test's own, without the catalogue's collation, so that a plain SQLite
// connection can write to it too. Row 3 has a Null label, row 4 an empty one.
void addReadings(const std::shared_ptr<Database> &db)
{
    // n is given explicitly, so rows are 1 to 5. amount is n*1.5; row 2 gets 3, which
    // QString::number prints as "3", and row 4 gets 6.
    db->execute(QStringLiteral("CREATE TABLE Readings (n INTEGER PRIMARY KEY, label TEXT, amount REAL)"));
    const QVariantList labels{QStringLiteral("one"), QStringLiteral("Motörhead ✓"), QVariant(), QString(""),
                              QStringLiteral("five")};
    for (int n = 1; n <= labels.size(); ++n)
        db->execute(QStringLiteral("INSERT INTO Readings VALUES (?, ?, ?)"),
                    {n, labels.at(n - 1).isNull() ? QVariant() : QVariant(labels.at(n - 1).toString()), n * 1.5});
}

// Each row as "n|label|amount"; a Null label reads "<null>".
QStringList readAll(const std::shared_ptr<Database> &db, const QString &source, const QVariantList &parameters,
                    int *count = nullptr)
{
    QStringList out;
    // The label is read first and the other columns after it, in reverse column order.
    const int n = db->readRows(source, parameters, [&](const RowView &row) {
        const QStringView label = row.text(1); // kept while the other columns are read
        const QString amount = QString::number(row.real(2));
        const QString key = QString::number(row.integer(0));
        // Null is told apart from empty through QStringView::isNull, so row 4 prints as "4||6" and
        // row 3 as "<null>".
        out.append(key + QLatin1Char('|') + (label.isNull() ? QStringLiteral("<null>") : label.toString()) +
                   QLatin1Char('|') + amount);
    });
    if (count)
        *count = n;
    return out;
}

// Writes through a native connection of its own, which waits for no lock: a statement the
// layer left open on the file makes it fail.
int writeFromOutside(const QString &path)
{
    sqlite3 *db = nullptr;
    // Opened without the create flag, so an absent file fails rather than making a new one. The
    // return code of whichever step failed is returned; sqlite3_close accepts a null handle.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "INSERT INTO Readings (label) VALUES ('outside')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

} // namespace

TEST(DaoRowReader, readsRowsInOrderWithBoundValues)
{
    CatalogueFixture fx;
    auto db = fx.database();
    addReadings(db);
    // A stored query, looked up below in lower case.
    db->createQueryDef(QStringLiteral("Late Readings"), QStringLiteral("SELECT * FROM Readings WHERE n > 3"));
    // Row 4 has an empty label and an amount of 4*1.5 = 6.
    const QString four = QStringLiteral("4||6");
    const QString five = QStringLiteral("5|five|7.5");
    const struct
    {
        const char *source;
        QVariantList parameters;
        QStringList rows;
    } cases[] = {
        {"SELECT n, label, amount FROM Readings WHERE n BETWEEN ? AND ? ORDER BY n DESC",
         {2, 4},
         {four, QStringLiteral("3|<null>|4.5"), QStringLiteral("2|Motörhead ✓|3")}},
        {"SELECT n, label, amount FROM Readings WHERE label = ? ORDER BY n", {QStringLiteral("five")}, {five}},
        {"SELECT n, label, amount FROM Readings WHERE n > ?", {99}, {}},
        {"late readings", {}, {four, five}}, // a stored query by name, letter case ignored
        {"Readings",
         {},
         {QStringLiteral("1|one|1.5"), QStringLiteral("2|Motörhead ✓|3"), QStringLiteral("3|<null>|4.5"), four, five}},
    };
    for (const auto &c : cases) {
        // Starts at -1, so the check fails unless readAll stored the value readRows returned.
        int count = -1;
        EXPECT_EQ(readAll(db, QString::fromUtf8(c.source), c.parameters, &count), c.rows) << c.source;
        EXPECT_EQ(count, c.rows.size()) << c.source;
    }

    // Storage forms, and Null apart from an empty text.
    QVariantList values;
    // Rows 3 and 4 yield three values each, six in all; value(i) keeps the type each column was
    // stored with.
    db->readRows(QStringLiteral("SELECT n, label, amount FROM Readings WHERE n IN (3, 4) ORDER BY n"), {},
                 [&](const RowView &row) {
                     EXPECT_EQ(row.columnCount(), 3);
                     EXPECT_EQ(row.columnName(1), QStringLiteral("label"));
                     EXPECT_EQ(row.isNull(1), row.text(1).isNull());
                     values << row.value(0) << row.value(1) << row.value(2);
                 });
    ASSERT_EQ(values.size(), 6);
    // Index 0 is row 3's integer key, 1 its Null label, 2 its real amount, and 4 row 4's empty but
    // not Null label.
    EXPECT_EQ(values.at(0).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(values.at(1).isNull());
    EXPECT_EQ(values.at(2).typeId(), QMetaType::Double);
    EXPECT_FALSE(values.at(4).isNull());
    EXPECT_EQ(values.at(4).toString(), QString());
}

TEST(DaoRowReader, refusesStatementsThatWriteOrDoNotFit)
{
    CatalogueFixture fx;
    auto db = fx.database();
    addReadings(db);
    const struct
    {
        const char *sql;
        QVariantList parameters;
        int error;
    } cases[] = {
        {"INSERT INTO Readings (label) VALUES ('x')", {}, ErrorCode::InvalidArgument},
        {"INSERT INTO Readings (label) VALUES ('x') RETURNING n", {}, ErrorCode::InvalidArgument},
        {"UPDATE Readings SET label = ? WHERE n = 1", {QStringLiteral("x")}, ErrorCode::InvalidArgument},
        {"DELETE FROM Readings", {}, ErrorCode::InvalidArgument},
        {"CREATE TABLE Other (a)", {}, ErrorCode::InvalidArgument},
        {"BEGIN", {}, ErrorCode::InvalidArgument},
        {"SELECT * FROM Readings WHERE n = ?", {}, ErrorCode::InvalidArgument},
        {"SELECT * FROM Readings WHERE n = ?", {1, 2}, ErrorCode::InvalidArgument},
        {"Readings", {1}, ErrorCode::InvalidArgument},
        {"SELECT 1; DELETE FROM Readings", {}, ErrorCode::SyntaxError},
        {"SELEC * FROM Readings", {}, ErrorCode::SyntaxError},
        {"SELECT * FROM NoSuchTable", {}, ErrorCode::NoSuchTableOrQuery},
    };
    for (const auto &c : cases) {
        int calls = 0;
        EXPECT_EQ(
            errorOf([&] { db->readRows(QString::fromUtf8(c.sql), c.parameters, [&](const RowView &) { ++calls; }); }),
            c.error)
            << c.sql;
        // No case may reach the callback, so each refusal comes before the first row.
        EXPECT_EQ(calls, 0) << c.sql;
    }
    // IS NOT also counts the Null label, so all 5 original rows match and none was changed to 'x'.
    EXPECT_EQ(cell(db, QStringLiteral("SELECT count(*) FROM Readings WHERE label IS NOT 'x'")).toInt(), 5);
    EXPECT_EQ(db->tableNames().contains(QStringLiteral("Other")), false);

    db->close();
    // After close, readRows fails with ObjectInvalid rather than running.
    EXPECT_EQ(errorOf([&] { db->readRows(QStringLiteral("Readings"), {}, [](const RowView &) {}); }),
              ErrorCode::ObjectInvalid);
}

TEST(DaoRowReader, aReadEndedEarly_leavesNoStatementOpen)
{
    CatalogueFixture fx;
    auto db = fx.database();
    addReadings(db);
    // A second handle on the same file; the check after each case drops a table through it.
    auto other = workspace().openDatabase(fx.path());
    // Row 3 fails in the engine (the absolute value of the smallest integer overflows).
    const QString failsAtThree = QStringLiteral(
        "SELECT n, CASE WHEN n < 3 THEN n ELSE abs(2 - 9223372036854775807 - n) END FROM Readings ORDER BY n");
    const QString plain = QStringLiteral("SELECT n FROM Readings ORDER BY n");
    const struct
    {
        const char *name;
        QString sql;
        bool throwFromCallback;
        // Set to -1 before each run, so a read that throws nothing fails the check.
        int error; // 0: not a dao::Error
    } cases[] = {
        {"engine error mid-read", failsAtThree, false, ErrorCode::SyntaxError},
        {"callback throws", plain, true, 0},
    };
    for (const auto &c : cases) {
        QList<qint64> seen;
        int error = -1;
        try {
            db->readRows(c.sql, {}, [&](const RowView &row) {
                seen.append(row.integer(0));
                // Throws after the second row, so both cases stop with rows 1 and 2 delivered.
                if (c.throwFromCallback && seen.size() == 2)
                    throw std::runtime_error("stop");
            });
        } catch (const Error &e) {
            error = e.number();
        } catch (const std::runtime_error &) {
            error = 0;
        }
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(seen, (QList<qint64>{1, 2})) << c.name;
        // Right after: a plain connection writes without waiting, and another handle on the
        // shared connection may drop a table (refused while any statement is still stepping).
        EXPECT_EQ(writeFromOutside(fx.path()), SQLITE_OK) << c.name;
        // The table is created and dropped in the same step, so its name is free for the next
        // case.
        EXPECT_EQ(errorOf([&] {
                      other->execute(QStringLiteral("CREATE TABLE Scratch (a)"));
                      other->execute(QStringLiteral("DROP TABLE Scratch"));
                  }),
                  0)
            << c.name;
    }
    // Five seeded rows plus one outside insert per case, over two cases.
    EXPECT_EQ(fx.count(QStringLiteral("Readings")), 7);
}
