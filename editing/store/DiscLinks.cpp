/*
 * Reads and writes the CD ID link between catalogued titles and the disc in the drive. titles()
 * lists through a stored query that it rebuilds on each call. unlink and link each run in one
 * store::inTransaction, look the title up by key first and then write with store::executeChanging,
 * so a row count other than the one expected throws and rolls the whole change back. Writes use
 * the title as the catalogue stores it, taken from that first lookup, not the caller's text.
 */
#include "editing/store/DiscLinks.h"

#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RowView.h"

namespace {

const QString SortCds = QStringLiteral("Sort CDs");
const QString Discs = QStringLiteral("Discs");

// A Null value reads as an empty string, so a Null title or artist shows as blank.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

DiscLinks::DiscLinks(std::shared_ptr<dao::Database> database)
    : m_db(std::move(database))
{
}

QString DiscLinks::listSql()
{
    return QStringLiteral("SELECT [Discs].[CD Title],") + QStringLiteral(" [Discs].[Artist], [Discs].[CD ID]") +
           QStringLiteral(" FROM [Discs]") + QStringLiteral(" ORDER BY [Discs].[CD Title] ASC;");
}

QList<DiscLinks::Title> DiscLinks::titles()
{
    // Replacing the stored query ignores its own failures (a missing query is
    // normal); opening it does not.
    try {
        // Deleting first lets the create below make the query afresh from the current SQL; a
        // failed delete, such as when no query exists yet, is skipped.
        m_db->deleteQueryDef(SortCds);
    } catch (const dao::Error &) {
    }
    try {
        m_db->createQueryDef(SortCds, listSql());
    } catch (const dao::Error &) {
    }
    QList<Title> rows;
    // Column 2 is the CD ID; the list only needs to know whether it is Null.
    m_db->readRows(SortCds, {}, [&rows](const dao::RowView &row) {
        rows.append({textOf(row.value(0)), textOf(row.value(1)), !row.value(2).isNull()});
    });
    return rows;
}

std::optional<bool> DiscLinks::isLinked(const QString &title)
{
    auto rs = m_db->openRecordset(QStringLiteral("SELECT \"CD ID\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {title});
    // No row means the title is gone (nothing), which differs from a row whose CD ID is Null
    // (false).
    if (rs->eof())
        return std::nullopt;
    return !rs->value(0).isNull();
}

DiscLinks::Outcome DiscLinks::unlink(const QString &title)
{
    Outcome outcome;
    store::inTransaction([&] {
        auto rs =
            m_db->openRecordset(QStringLiteral("SELECT \"CD Title\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {title});
        if (rs->eof()) {
            outcome.result = Result::TitleGone;
            // Returning from the lambda ends the transaction with nothing written.
            return;
        }
        const QString stored = textOf(rs->value(0));
        rs->close();
        store::executeChanging(*m_db, QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = NULL WHERE \"CD Title\" = ?"),
                               {stored}, 1, Discs);
        // The unlinked title itself is reported, in its stored spelling.
        outcome.unlinkedTitles.append(stored);
    });
    return outcome;
}

DiscLinks::Outcome DiscLinks::link(const QString &title, const QString &cdId, const QList<TrackLength> &tracks)
{
    Outcome outcome;
    store::inTransaction([&] {
        auto found =
            m_db->openRecordset(QStringLiteral("SELECT \"CD Title\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {title});
        if (found->eof()) {
            outcome.result = Result::TitleGone;
            return;
        }
        const QString stored = textOf(found->value(0));
        found->close();

        auto holders = m_db->openRecordset(
            QStringLiteral("SELECT \"CD Title\" FROM \"Discs\" WHERE \"CD ID\" = ? AND \"CD Title\" <> ?"),
            {cdId, stored});
        // Every other title holding this CD ID is recorded before the update, and their number
        // becomes the update's expected row count: with two holders, the update must change
        // exactly 2 rows.
        for (; !holders->eof(); holders->moveNext())
            outcome.unlinkedTitles.append(textOf(holders->value(0)));
        holders->close();
        store::executeChanging(
            *m_db, QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = NULL WHERE \"CD ID\" = ? AND \"CD Title\" <> ?"),
            {cdId, stored}, int(outcome.unlinkedTitles.size()), Discs);
        store::executeChanging(*m_db, QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ? WHERE \"CD Title\" = ?"),
                               {cdId, stored}, 1, Discs);

        auto existing =
            m_db->openRecordset(QStringLiteral("SELECT COUNT(*) FROM \"Tracks\" WHERE \"CD Title\" = ?"), {stored});
        // An existing track list is kept as it is; tracks are added only to a title that has none.
        const bool hasTracks = existing->value(0).toInt() > 0;
        existing->close();
        if (hasTracks)
            return;
        // Track numbers start at 1: with three lengths the rows are "Track 1" to "Track 3", and
        // tracksAdded ends at 3.
        for (int n = 1; n <= tracks.size(); ++n) {
            const TrackLength &length = tracks.at(n - 1);
            store::executeChanging(
                *m_db,
                QStringLiteral("INSERT INTO \"Tracks\" (\"CD Title\", \"Track Number\", \"Track Title\", "
                               "\"Minutes\", \"Seconds\", \"Bypass\") VALUES (?, ?, ?, ?, ?, ?)"),
                {stored, n, QStringLiteral("Track %1").arg(n), length.minutes, length.seconds, false}, 1,
                QStringLiteral("Tracks"));
            ++outcome.tracksAdded;
        }
    });
    return outcome;
}
