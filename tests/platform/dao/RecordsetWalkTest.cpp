// Long walks of a keyset recordset: blocks read ahead across compound keys, and
// changes made through other handles while a walk is under way.
#include "DaoTestSupport.h"

#include "tests/fixtures/CatalogueFixture.h"

#include "platform/dao/Connection.h"

#include <sqlite3.h>

using namespace dao;

namespace {

// The kind of change made through the second handle, at step 5, to the rows at the listed
// positions.
enum class Change
{
    None,
    Delete,
    Insert,
    Rekey,
    Retitle
};
// Which way a walk goes: from moveFirst toward EOF, or from moveLast toward BOF.
enum class Walk
{
    Forward,
    Backward
};

// One walk case, named for SCOPED_TRACE.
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
    // Ignoring case, the discs sort Alpha, beta, GAMMA. Case-sensitive order would put GAMMA
    // before beta.
    for (const QString &disc :
         {QStringLiteral("beta disc"), QStringLiteral("Alpha disc"), QStringLiteral("GAMMA disc")}) {
        fx.addDisc(disc);
        // i runs from 100 down to 1, so each disc gets track numbers 200, 198, … 2, inserted
        // highest first. Minutes is i % 10.
        fx.database()->execute(
            QStringLiteral("INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\", Minutes) "
                           "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i - 1 FROM n WHERE i > 1) "
                           "SELECT ?1, 2 * i, ?1 || ' song ' || i, i % 10 FROM n"),
            {disc});
    }
}

} // namespace

// A walk keeps the keyset it had when it was opened, and still reads fresh values, while another
// handle deletes, inserts, rekeys or retitles rows ahead of it.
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
        // The second handle, which makes the changes and reads the stored values used as the
        // reference.
        auto other = workspace().openDatabase(fx.path());
        const int rows = fx.count(QStringLiteral("Tracks"));
        ASSERT_EQ(rows, 300);
        // The keyset as of the open, in key order (letter case ignored).
        QList<qint64> keyset;
        {
            // The expected keyset: rowids ordered by CD Title ignoring case, then by Track Number.
            auto ids = fx.database()->openRecordset(
                QStringLiteral("SELECT rowid FROM Tracks ORDER BY \"CD Title\" COLLATE NOCASE, \"Track Number\""));
            for (; !ids->eof(); ids->moveNext())
                keyset.append(ids->value(0).toLongLong());
        }
        auto rs = fx.database()->openRecordset(QStringLiteral("Tracks"));
        const bool forward = c.walk == Walk::Forward;
        // Maps a step to its index in the keyset. Forward, step p is index p; backward, it is 299
        // − p. Changes made at step 5 to positions from 40 on therefore always land ahead of the
        // walk.
        const auto positionAt = [&](int step) { return forward ? step : rows - 1 - step; };
        forward ? rs->moveFirst() : rs->moveLast();
        QList<qint64> visited;
        for (int step = 0; step < rows; ++step, forward ? rs->moveNext() : rs->movePrevious()) {
            ASSERT_FALSE(forward ? rs->eof() : rs->bof());
            const qint64 id = rs->bookmark().id;
            visited.append(id);
            // At step 5, inserted rows get odd track numbers between existing ones, and rekeyed
            // rows move past track 200. Neither kind of change may alter the order of the rows
            // visited.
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
            // A row deleted elsewhere is still visited in its place, but reading it reports
            // RecordDeleted.
            if (!number.isValid()) {
                EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("Track Title")); }), ErrorCode::RecordDeleted) << step;
                continue;
            }
            EXPECT_EQ(rs->value(QStringLiteral("Track Title")).toString(), title.toString()) << step;
            // Minutes and Track Number are first asked for at step 100, after reading ahead has
            // begun, and must still be current.
            if (step >= 100) { // fields first asked for in the middle of the walk
                EXPECT_EQ(rs->value(QStringLiteral("Minutes")).toInt(), minutes.toInt()) << step;
                EXPECT_EQ(rs->value(QStringLiteral("Track Number")).toInt(), number.toInt()) << step;
            }
        }
        EXPECT_TRUE(forward ? rs->eof() : rs->bof());
        QList<qint64> expected = keyset;
        if (!forward)
            std::reverse(expected.begin(), expected.end());
        // Inserted rows are never visited, and deleted or rekeyed rows keep their original place.
        EXPECT_EQ(visited, expected);
        // The count stays 300 in every case, even after deletes made through the other handle.
        EXPECT_EQ(rs->recordCount(), rows);
    }
}

namespace {

// Tracks on discs of very different lengths (1 to 301 tracks), so that runs of one CD Title
// begin and end inside blocks and cross the edges of blocks of every size; titles differ in
// letter case from their key order, and the rows are stored in an order unlike key order.
int addUnevenDiscs(CatalogueFixture &fx)
{
    // Lengths sit on both sides of 64, 128 and 256, so that disc boundaries fall at many offsets.
    // In all, 1346 rows.
    const int lengths[] = {1, 63, 2, 65, 130, 7, 301, 64, 1, 256, 129, 33, 3, 200, 1, 90};
    int rows = 0;
    int n = 0;
    for (int length : lengths) {
        // n counts up from 0, giving "DISC 100", "disc 099", "DISC 098" and so on. Discs are
        // stored in descending name order, and the letter case alternates.
        const QString disc =
            (n % 2 ? QStringLiteral("disc %1") : QStringLiteral("DISC %1")).arg(100 - n, 3, 10, QLatin1Char('0'));
        ++n;
        fx.addDisc(disc);
        // Tracks run from length down to 1, so within a disc they are stored in descending order.
        // Minutes is i % 60.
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
    // Registers onTrace with SQLITE_TRACE_STMT, so that each statement that starts running on this
    // connection is counted.
    explicit StatementCounter(sqlite3 *db)
        : m_db(db)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    // A mask of 0 removes the callback, so it can no longer reach this object after destruction.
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
    // Records the id and title of up to limit rows, moving after each one, and stops early at EOF
    // or BOF.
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
        // Counts the statements on the fixture handle's native connection during the forward walk
        // only.
        StatementCounter statements(fx.database()->connection().handle());
        rs->moveFirst();
        // A limit of rows + 1 makes the walk end on EOF rather than on the limit, so an extra row
        // would show.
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
        // mid stops at the end of the list, so near the end fewer than 400 rows are expected.
        EXPECT_EQ(ahead, keyset.mid(position, 400));
        EXPECT_EQ(aheadTitles, titles.mid(position, 400));
        rs->setBookmark(Bookmark{keyset.at(position)});
        const auto [behind, behindTitles] = walk(rs, false, 400);
        // The same row's index in the reversed list.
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
        // A recordset on the other handle with a current row, dropped in the RecordsetGone case.
        auto dropped = other->openRecordset(QStringLiteral("Tracks"));
        dropped->moveNext();
        // Adds the key ('DISC 100', 500). The row is not in the keyset, so it must never be
        // visited.
        const QString insert = QStringLiteral("INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\") "
                                              "VALUES ('DISC 100', 500, 'late')");
        QList<qint64> visited;
        QList<qint64> expected = keyset;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            visited.append(rs->bookmark().id);
            (void)rs->value(QStringLiteral("Track Title"));
            // The event happens once, just after the 100th row.
            if (visited.size() != 100)
                continue;
            switch (c.event) {
            case Event::InsertElsewhere: other->execute(insert); break;
            case Event::AddNewHere: {
                rs->addNew();
                rs->setValue(QStringLiteral("CD Title"), QStringLiteral("DISC 100"));
                rs->setValue(QStringLiteral("Track Number"), 600);
                rs->update();
                // A row added through the walking recordset is expected once, after all the rows
                // of the keyset.
                expected.append(rs->lastModified().id);
                break;
            }
            case Event::RolledBack:
                workspace().beginTrans();
                other->execute(insert);
                // The rollback undoes the insert, and the walk goes on over the unchanged keyset.
                workspace().rollback();
                break;
            case Event::CountAndLast: {
                // Mid-walk, the count is the full keyset, and moveLast reaches its last row. The
                // bookmark then returns the walk to the 100th row, so it continues from there.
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
        // The count matches the rows visited: the full keyset, plus one in the AddNewHere case.
        EXPECT_EQ(rs->recordCount(), expected.size());
    }
}
