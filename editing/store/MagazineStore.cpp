/*
 * Backs the Magazine Assignment window. It lists magazines and the discs in their slots, keeps the
 * last chosen magazine in Properties, and moves discs between slots. Each write goes through the
 * local inTransaction wrapper, which runs store::inTransaction and returns the lambda's result,
 * and through changeOneRow, which demands exactly one changed row per statement. Updates name the
 * disc by title and, where it matters, by the magazine and slot it is expected to hold, so a disc
 * that moved after it was read makes the count differ and the whole transaction roll back.
 */
#include "editing/store/MagazineStore.h"

#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/RowView.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString SortMagazineList = QStringLiteral("Sort Magazine List");

// Runs the write in one transaction (store::inTransaction) and hands back what it found.
template<typename Write>
auto inTransaction(Write write)
{
    // The result is held in an optional because it is filled only inside the transaction's lambda
    // and its type need not be default-constructible; if the transaction throws, the dereference
    // below is never reached.
    std::optional<decltype(write())> result;
    store::inTransaction([&] { result.emplace(write()); });
    return std::move(*result);
}

// One statement that must change exactly one row; anything else throws 3021 naming
// the row, and the transaction around it leaves the catalogue as it was.
void changeOneRow(dao::Database &db, const QString &sql, const QVariantList &parameters, const QString &row)
{
    store::executeChanging(db, sql, parameters, 1, row);
}

QVariant nullValue()
{
    // A Null QVariant that carries the string type, used where a column is written as Null rather
    // than as text.
    return QVariant(QMetaType(QMetaType::QString));
}

QStringList titlesIn(dao::Database &db, const QString &magazine, int slot)
{
    QStringList titles;
    db.readRows(QStringLiteral("SELECT [CD Title] FROM [Discs] WHERE [Magazine] = ? AND [Slot] = ?"), {magazine, slot},
                [&](const dao::RowView &row) { titles << row.value(0).toString(); });
    return titles;
}

} // namespace

MagazineStore::MagazineStore(std::shared_ptr<dao::Database> database)
    : m_database(std::move(database))
{
}

QStringList MagazineStore::magazines()
{
    // The stored query is the catalogue's record of the window's list; failing to
    // write it (a read-only file) still leaves the list to read.
    try {
        // The query is deleted only when it is present, so the create below does not meet an old
        // copy.
        if (m_database->queryDefNames().contains(SortMagazineList, Qt::CaseInsensitive))
            m_database->deleteQueryDef(SortMagazineList);
        m_database->createQueryDef(SortMagazineList, QStringLiteral("SELECT [Magazines].[Magazine]") +
                                                         QStringLiteral(" FROM [Magazines]") +
                                                         QStringLiteral(" ORDER BY [Magazines].[Magazine] ASC;"));
    } catch (const dao::Error &) {
    }
    QStringList names;
    // This is checked again because the create may have failed; without the stored query, the same
    // ordered SELECT runs directly.
    const bool stored = m_database->queryDefNames().contains(SortMagazineList, Qt::CaseInsensitive);
    m_database->readRows(stored ? SortMagazineList
                                : QStringLiteral("SELECT [Magazine] FROM [Magazines] ORDER BY [Magazine] ASC"),
                         {}, [&](const dao::RowView &row) { names << row.value(0).toString(); });
    return names;
}

std::optional<int> MagazineStore::slotCount(const QString &magazine) const
{
    std::optional<int> slotTotal;
    m_database->readRows(QStringLiteral("SELECT [Slots] FROM [Magazines] WHERE [Magazine] = ?"), {magazine},
                         [&](const dao::RowView &row) { slotTotal = int(row.value(0).toDouble()); });
    return slotTotal;
}

QStringList MagazineStore::slotTitles(const QString &magazine, int slotTotal) const
{
    // One empty string per slot, and none for a negative total.
    QStringList titles(qMax(slotTotal, 0));
    m_database->readRows(
        QStringLiteral("SELECT [CD Title], [Slot] FROM [Discs] WHERE [Magazine] = ? AND [Slot] IS NOT NULL"),
        {magazine}, [&](const dao::RowView &row) {
            // Slot 3 fills index 2. Slots below 1 or above slotTotal are skipped, and a later disc
            // in the same slot replaces an earlier one.
            const int slot = int(std::trunc(row.value(1).toDouble()));
            if (slot >= 1 && slot <= slotTotal)
                titles[slot - 1] = row.value(0).toString();
        });
    return titles;
}

QString MagazineStore::chosenMagazine() const
{
    QString mag;
    m_database->readRows(QStringLiteral("SELECT [Mag] FROM [Properties]"), {},
                         [&](const dao::RowView &row) { mag = row.value(0).toString(); });
    return mag;
}

void MagazineStore::storeChosenMagazine(const QString &magazine)
{
    inTransaction([&] {
        // The statement has no WHERE, so it passes only when [Properties] holds exactly one row;
        // an empty name is stored as Null.
        changeOneRow(*m_database, QStringLiteral("UPDATE [Properties] SET [Mag] = ?"),
                     {magazine.isEmpty() ? nullValue() : QVariant(magazine)}, QStringLiteral("Properties"));
        // The wrapper keeps its result in std::optional, which cannot hold void, so the lambda
        // returns an int that is ignored.
        return 0;
    });
}

std::optional<DiscPlace> MagazineStore::placeOf(const QString &title) const
{
    std::optional<DiscPlace> place;
    m_database->readRows(QStringLiteral("SELECT [Magazine], [Slot] FROM [Discs] WHERE [CD Title] = ?"), {title},
                         [&](const dao::RowView &row) {
                             place = DiscPlace{};
                             // A disc without a magazine keeps the empty place; a Null slot in a
                             // magazine reads as 0.
                             if (!row.value(0).isNull()) {
                                 place->magazine = row.value(0).toString();
                                 place->slot = row.value(1).isNull() ? 0 : int(row.value(1).toDouble());
                             }
                         });
    return place;
}

std::optional<std::pair<QString, QString>> MagazineStore::artistAndStyle(const QString &title) const
{
    std::optional<std::pair<QString, QString>> found;
    m_database->readRows(QStringLiteral("SELECT [Artist], [Music Style] FROM [Discs] WHERE [CD Title] = ?"), {title},
                         [&](const dao::RowView &row) {
                             found = std::pair{row.value(0).toString(), row.value(1).toString()};
                         });
    return found;
}

std::optional<SlotAssignment> MagazineStore::assign(const QString &title, const QString &magazine, int slot)
{
    return inTransaction([&]() -> std::optional<SlotAssignment> {
        std::optional<SlotAssignment> done;
        m_database->readRows(QStringLiteral("SELECT [CD Title], [Magazine], [Slot] FROM [Discs] WHERE [CD Title] = ?"),
                             {title}, [&](const dao::RowView &row) {
                                 done = SlotAssignment{};
                                 done->title = row.value(0).toString();
                                 if (!row.value(1).isNull())
                                     done->previous =
                                         DiscPlace{row.value(1).toString(),
                                                   row.value(2).isNull() ? 0 : int(row.value(2).toDouble())};
                             });
        if (!done)
            return std::nullopt;
        // The disc that holds the slot as stored now, not as a list last showed it.
        for (const QString &other : titlesIn(*m_database, magazine, slot)) {
            // The disc itself is skipped, with letter case ignored, so dropping it on the slot it
            // already holds displaces nothing.
            if (other.compare(done->title, Qt::CaseInsensitive) == 0)
                continue;
            // The WHERE repeats the magazine and slot, so the row changes only if that disc still
            // holds the slot.
            changeOneRow(*m_database,
                         QStringLiteral("UPDATE [Discs] SET [Magazine] = NULL, [Slot] = NULL "
                                        "WHERE [CD Title] = ? AND [Magazine] = ? AND [Slot] = ?"),
                         {other, magazine, slot}, other);
            done->displaced << other;
        }
        changeOneRow(*m_database, QStringLiteral("UPDATE [Discs] SET [Magazine] = ?, [Slot] = ? WHERE [CD Title] = ?"),
                     {magazine, slot, done->title}, done->title);
        return done;
    });
}

bool MagazineStore::unassign(const QString &title)
{
    return inTransaction([&] {
        // The lookup runs inside the transaction, so a missing title returns false with nothing
        // written.
        if (!placeOf(title))
            return false;
        changeOneRow(*m_database,
                     QStringLiteral("UPDATE [Discs] SET [Magazine] = NULL, [Slot] = NULL WHERE [CD Title] = ?"),
                     {title}, title);
        return true;
    });
}

QStringList MagazineStore::clear(const QString &magazine)
{
    return inTransaction([&] {
        QStringList titles;
        m_database->readRows(QStringLiteral("SELECT [CD Title] FROM [Discs] WHERE [Magazine] = ?"), {magazine},
                             [&](const dao::RowView &row) { titles << row.value(0).toString(); });
        // Each update names the magazine again, so a disc that left it after the read makes the
        // count fail.
        for (const QString &title : std::as_const(titles))
            changeOneRow(*m_database,
                         QStringLiteral("UPDATE [Discs] SET [Magazine] = NULL, [Slot] = NULL "
                                        "WHERE [CD Title] = ? AND [Magazine] = ?"),
                         {title, magazine}, title);
        return titles;
    });
}

SlotSwap MagazineStore::swapWithPrevious(const QString &magazine, int slot)
{
    return inTransaction([&] {
        // Both slots are read before either moves; reading the upper slot after the first move
        // would pick up the discs just moved into it.
        const QStringList lower = titlesIn(*m_database, magazine, slot);
        const QStringList upper = titlesIn(*m_database, magazine, slot - 1);
        const auto move = [&](const QStringList &titles, int from, int to) {
            for (const QString &title : titles)
                changeOneRow(*m_database,
                             QStringLiteral("UPDATE [Discs] SET [Slot] = ? WHERE [CD Title] = ? "
                                            "AND [Magazine] = ? AND [Slot] = ?"),
                             {to, title, magazine, from}, title);
        };
        move(lower, slot, slot - 1);
        move(upper, slot - 1, slot);
        // After the exchange, slot - 1 holds what slot held, so upper gets the first former lower
        // title and lower gets the first former upper one; value(0) gives "" for an empty slot.
        return SlotSwap{lower.value(0), upper.value(0)};
    });
}
