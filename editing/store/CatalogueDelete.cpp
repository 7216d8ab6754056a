/*
 * Checks and carries out the deletion of catalogue entries of five kinds: discs, artists, music
 * styles, magazines and tracks. check refuses the two placeholder entries, reports an entry that
 * is no longer there, or returns the confirmation question. remove repeats the placeholder and
 * empty-key checks and then deletes inside one transaction. A track deletion renumbers the disc's
 * later tracks. A magazine deletion first releases its discs and afterwards clears the matching
 * Properties choice. A related-records error for an artist, style or magazine becomes an in-use
 * message instead of an exception.
 */
#include "editing/store/CatalogueDelete.h"

#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "platform/dao/TextFold.h"

#include <QList>

namespace {

using Kind = CatalogueDelete::Kind;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What each kind of entry is called in the texts, its table and key field.
struct KindTexts
{
    const char *table;
    const char *keyField;
    const char *noun; // "the artist "
};

// Tracks use the CD title as their key field; the track number narrows them in the queries that
// need it.
KindTexts textsOf(Kind kind)
{
    switch (kind) {
    case Kind::Disc: return {"Discs", "CD Title", "the CD "};
    case Kind::Artist: return {"Artists", "Artist", "the artist "};
    case Kind::MusicStyle: return {"Music Styles", "Music Style", "the music style "};
    case Kind::Magazine: return {"Magazines", "Magazine", "the magazine "};
    case Kind::Track: return {"Tracks", "CD Title", "the track "};
    }
    return {"", "", ""};
}

QString question(const CatalogueDelete::Entry &entry)
{
    // Tracks are named by their title in the texts; every other kind is named by its key.
    const QString name = entry.kind == Kind::Track ? entry.trackTitle : entry.key;
    const QString head =
        QStringLiteral("Do you want to delete ") + QLatin1String(textsOf(entry.kind).noun) + quoted(name);
    switch (entry.kind) {
    case Kind::Disc: return head + QStringLiteral(" (and all of its songs)?");
    case Kind::Magazine: return head + QStringLiteral(" and all of its assignments?");
    default: return head + QLatin1Char('?');
    }
}

QString deletedStatus(const CatalogueDelete::Entry &entry)
{
    QString noun = QLatin1String(textsOf(entry.kind).noun);
    // The noun's first letter is capitalised, giving for example "The artist "X" was deleted
    // successfully."
    noun[0] = noun[0].toUpper();
    const QString name = entry.kind == Kind::Track ? entry.trackTitle : entry.key;
    return noun + quoted(name) + QStringLiteral(" was deleted successfully.");
}

QString inUseMessage(const CatalogueDelete::Entry &entry)
{
    // Only artists, music styles and magazines have an in-use text, and remove asks for it only
    // for those kinds.
    const QString name = quoted(entry.key);
    switch (entry.kind) {
    case Kind::Artist:
        return QStringLiteral("Cannot delete the artist ") + name +
               QStringLiteral(" because the artist's CDs are still available in Orvak.");
    case Kind::MusicStyle:
        return QStringLiteral("Cannot delete the music style ") + name +
               QStringLiteral(" because CDs with that music style are still available in Orvak.");
    case Kind::Magazine:
        return QStringLiteral("Cannot delete the magazine ") + name +
               QStringLiteral(" because CDs are still assigned to it in Orvak.");
    default: return QString();
    }
}

// Table and field names contain spaces, so they are wrapped in brackets for the SQL.
QString quoteId(const char *name)
{
    return QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']');
}

} // namespace

CatalogueDelete::CatalogueDelete(std::function<std::shared_ptr<dao::Database>()> database)
    : m_database(std::move(database))
{
}

std::shared_ptr<dao::Database> CatalogueDelete::db() const
{
    auto database = m_database ? m_database() : nullptr;
    if (!database)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    return database;
}

bool CatalogueDelete::isPlaceholder(const Entry &entry)
{
    // The placeholder keys are compared through TextFold::equal, not with ==.
    if (entry.kind == Kind::Artist)
        return dao::TextFold::equal(entry.key, QStringLiteral("*Unknown Artist*"));
    if (entry.kind == Kind::MusicStyle)
        return dao::TextFold::equal(entry.key, QStringLiteral("*Unknown Style*"));
    return false;
}

bool CatalogueDelete::exists(const Entry &entry) const
{
    const KindTexts t = textsOf(entry.kind);
    QString sql = QStringLiteral("SELECT count(*) FROM ") + quoteId(t.table) + QStringLiteral(" WHERE ") +
                  quoteId(t.keyField) + QStringLiteral(" = ?");
    QVariantList parameters{entry.key};
    // For a track, the count is narrowed to the one track number on that CD.
    if (entry.kind == Kind::Track) {
        sql += QStringLiteral(" AND [Track Number] = ?");
        parameters.append(entry.trackNumber);
    }
    qint64 count = 0;
    db()->readRows(sql, parameters, [&](const dao::RowView &row) { count = row.integer(0); });
    return count > 0;
}

CatalogueDelete::Check CatalogueDelete::check(const Entry &entry) const
{
    if (isPlaceholder(entry))
        return {Step::Refused, QStringLiteral("You cannot delete ") + quoted(entry.key) + QLatin1Char('.')};
    // An empty key counts as gone without querying the database.
    if (entry.key.isEmpty() || !exists(entry))
        return {Step::Gone, QString()};
    return {Step::Ask, question(entry)};
}

CatalogueDelete::Outcome CatalogueDelete::remove(const Entry &entry)
{
    if (isPlaceholder(entry))
        return {Result::Refused, QStringLiteral("You cannot delete ") + quoted(entry.key) + QLatin1Char('.'), {}};
    if (entry.key.isEmpty())
        return {Result::Gone, {}, {}};
    auto database = db();
    dao::Database &d = *database;
    const KindTexts t = textsOf(entry.kind);
    // The outcome starts as Deleted. Branches inside the transaction overwrite it with Gone when
    // the entry turns out to be absent.
    Outcome out{Result::Deleted, {}, deletedStatus(entry)};
    try {
        store::inTransaction([&] {
            if (entry.kind == Kind::Track) {
                // The CD's tracks in track order; those after the deleted one move down by one,
                // lowest first, so no two ever share a number.
                QList<int> numbers;
                d.readRows(QStringLiteral("SELECT [Track Number] FROM [Tracks] WHERE [CD Title] = ?"
                                          " ORDER BY [Track Number]"),
                           {entry.key}, [&](const dao::RowView &row) { numbers.append(int(row.integer(0))); });
                // When the number is not among the CD's tracks, the lambda returns before any
                // write.
                if (!numbers.contains(entry.trackNumber)) {
                    out = {Result::Gone, {}, {}};
                    return;
                }
                // Each track statement passes 1 as the expected number of changed rows.
                store::executeChanging(d,
                                       QStringLiteral("DELETE FROM [Tracks] WHERE [CD Title] = ?"
                                                      " AND [Track Number] = ?"),
                                       {entry.key, entry.trackNumber}, 1, QStringLiteral("Tracks"));
                // The numbers come in ascending order. For example, deleting track 3 of 1 to 5
                // turns 4 into 3 and then 5 into 4, so no two tracks share a number at any step.
                for (int number : numbers) {
                    if (number <= entry.trackNumber)
                        continue;
                    store::executeChanging(d,
                                           QStringLiteral("UPDATE [Tracks] SET [Track Number] = ?"
                                                          " WHERE [CD Title] = ? AND [Track Number] = ?"),
                                           {number - 1, entry.key, number}, 1, QStringLiteral("Tracks"));
                }
                return;
            }
            if (entry.kind == Kind::Magazine) {
                // Its CDs leave it first; the delete and the forgotten choice go with them or not at all.
                qint64 assigned = 0;
                // The number of assigned discs is read first and passed as the expected row count
                // of the release, so a magazine with no discs expects 0.
                d.readRows(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [Magazine] = ?"), {entry.key},
                           [&](const dao::RowView &row) { assigned = row.integer(0); });
                store::executeChanging(d,
                                       QStringLiteral("UPDATE [Discs] SET [Magazine] = NULL, [Slot] = NULL"
                                                      " WHERE [Magazine] = ?"),
                                       {entry.key}, int(assigned), QStringLiteral("Discs"));
            }
            const int deleted = d.execute(QStringLiteral("DELETE FROM ") + quoteId(t.table) +
                                              QStringLiteral(" WHERE ") + quoteId(t.keyField) + QStringLiteral(" = ?"),
                                          {entry.key});
            // No deleted row means the entry is gone. More than one deleted row throws from inside
            // the transaction.
            if (deleted == 0) {
                out = {Result::Gone, {}, {}};
                return;
            }
            if (deleted != 1)
                throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QLatin1String(t.table));
            // The Properties Mag value is cleared only after the magazine row itself has been
            // deleted.
            if (entry.kind == Kind::Magazine)
                d.execute(QStringLiteral("UPDATE [Properties] SET [Mag] = NULL WHERE [Mag] = ?"), {entry.key});
        });
    } catch (const dao::Error &e) {
        // Errors for discs and tracks, and any error number other than related records, propagate
        // unchanged. Only a related-records error for an artist, style or magazine turns into
        // InUse.
        if (e.number() != dao::ErrorCode::RelatedRecordsExist || entry.kind == Kind::Disc || entry.kind == Kind::Track)
            throw;
        return {Result::InUse, inUseMessage(entry), {}};
    }
    return out;
}
