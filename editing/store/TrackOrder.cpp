/*
 * Moves a CD's track one place in number order by exchanging its number with its neighbour's.
 * neighbour reads the numbers in ascending order, so gaps are skipped: with 1, 2 and 5, moving 2
 * down exchanges it with 5. exchange checks inside a transaction that both rows exist and
 * renumbers them in three keyed steps, each required to change one row.
 */
#include "editing/store/TrackOrder.h"

#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"

#include <QList>

namespace {

const QString renumber = QStringLiteral("UPDATE [Tracks] SET [Track Number] = ? WHERE [CD Title] = ?"
                                        " AND [Track Number] = ?");

} // namespace

TrackOrder::TrackOrder(std::function<std::shared_ptr<dao::Database>()> database)
    : m_database(std::move(database))
{
}

int TrackOrder::neighbour(const QString &cdTitle, int number, bool below)
{
    // A missing database source or a null database throws 3021 naming the catalogue before
    // anything is read.
    auto db = m_database ? m_database() : nullptr;
    if (!db)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    QList<int> numbers;
    db->readRows(QStringLiteral("SELECT [Track Number] FROM [Tracks] WHERE [CD Title] = ? ORDER BY [Track Number]"),
                 {cdTitle}, [&](const dao::RowView &row) { numbers.append(int(row.integer(0))); });
    const qsizetype at = numbers.indexOf(number);
    // A number not on the CD gives 0, and so does a step past the first or last place.
    if (at < 0)
        return 0;
    const qsizetype next = below ? at - 1 : at + 1;
    return next >= 0 && next < numbers.size() ? numbers.at(next) : 0;
}

int TrackOrder::moveUp(const QString &cdTitle, int number)
{
    const int above = neighbour(cdTitle, number, true);
    if (above == 0 || !exchange(cdTitle, above, number))
        return 0;
    return above;
}

int TrackOrder::moveDown(const QString &cdTitle, int number)
{
    const int below = neighbour(cdTitle, number, false);
    if (below == 0 || !exchange(cdTitle, number, below))
        return 0;
    return below;
}

bool TrackOrder::exchange(const QString &cdTitle, int upper, int lower)
{
    auto db = m_database();
    bool made = false;
    store::inTransaction([&] {
        qint64 both = 0;
        db->readRows(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = ?"
                                    " AND [Track Number] IN (?, ?)"),
                     {cdTitle, upper, lower}, [&](const dao::RowView &row) { both = row.integer(0); });
        // When either track is gone, nothing is written and the empty transaction commits, so the
        // caller gets false.
        if (both != 2)
            return;
        // The lower track waits at its negative number while the upper one takes its place.
        store::executeChanging(*db, renumber, {-lower, cdTitle, lower}, 1, QStringLiteral("Tracks"));
        // Worked through for upper 2 and lower 3: 3 becomes -3, 2 becomes 3, then -3 becomes 2,
        // and at no step do two rows of the CD share a number.
        store::executeChanging(*db, renumber, {lower, cdTitle, upper}, 1, QStringLiteral("Tracks"));
        store::executeChanging(*db, renumber, {upper, cdTitle, -lower}, 1, QStringLiteral("Tracks"));
        made = true;
    });
    return made;
}
