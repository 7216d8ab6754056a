/*
 * Reads the catalogue for the Edit screens and writes a track's bypass flag. The key lists are
 * built by replacing a saved query named "Sort CDs" with fresh SQL on every call and reading it;
 * single entries are found by searching their table on the key field; tracks and CD IDs are read
 * with parameterised SQL through readRows. Each call asks the provider for the database again, and
 * db() throws when there is none. m_listDb keeps the database used by the last key list.
 */
#include "editing/store/CatalogueStore.h"

#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RowView.h"

namespace {

// The Edit list of one kind: its columns, table and order.
struct ListQuery
{
    // The three parts are joined with the caller's where clause placed, verbatim, between the FROM
    // and ORDER BY parts.
    const char *select;
    const char *from;
    const char *orderBy;
};

ListQuery listQuery(CatalogueStore::Kind kind)
{
    switch (kind) {
    case CatalogueStore::Kind::Disc:
        return {"SELECT [Discs].[CD Title], [Discs].[Artist], [Discs].[Music Style], [Discs].[Magazine], "
                "[Discs].[Slot]",
                " FROM [Discs]", " ORDER BY [Discs].[CD Title] ASC;"};
    case CatalogueStore::Kind::Artist:
        return {"SELECT [Artists].[Artist]", " FROM [Artists]", " ORDER BY [Artists].[Artist] ASC;"};
    case CatalogueStore::Kind::MusicStyle:
        return {"SELECT [Music Styles].[Music Style]", " FROM [Music Styles]",
                " ORDER BY [Music Styles].[Music Style] ASC;"};
    case CatalogueStore::Kind::Magazine:
        return {"SELECT [Magazines].[Magazine]", " FROM [Magazines]", " ORDER BY [Magazines].[Magazine] ASC;"};
    }
    return {};
}

QVariant orNull(const dao::RowView &row, int column)
{
    // A null column stays a null QVariant; any other value becomes an int.
    return row.isNull(column) ? QVariant() : QVariant(int(row.integer(column)));
}

StoredTrack trackOf(const dao::RowView &row)
{
    StoredTrack track;
    // Columns are read by position, so they follow the SELECT lists in tracksOf and track: number,
    // title, minutes, seconds, bypass.
    track.number = int(row.integer(0));
    track.title = row.text(1).toString();
    track.minutes = orNull(row, 2);
    track.seconds = orNull(row, 3);
    // Any non-zero stored value counts as bypassed.
    track.bypass = row.integer(4) != 0;
    return track;
}

// The row of a table whose key field holds `key`, letter case ignored; nullptr when none.
std::shared_ptr<dao::Recordset> findRow(dao::Database &db, const QString &table, const QString &field,
                                        const QString &key)
{
    auto rs = db.openRecordset(table);
    rs->findFirst(field, key);
    // The recordset is returned still on the found row, so callers read its fields straight away.
    return rs->noMatch() ? nullptr : rs;
}

} // namespace

CatalogueStore::CatalogueStore(DatabaseProvider database)
    : m_database(std::move(database))
{
}

std::shared_ptr<dao::Database> CatalogueStore::db()
{
    auto database = m_database ? m_database() : nullptr;
    if (!database)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    return database;
}

std::optional<QStringList> CatalogueStore::entryKeys(Kind kind, const QString &whereClause)
{
    const ListQuery query = listQuery(kind);
    const QString sql =
        QLatin1String(query.select) + QLatin1String(query.from) + whereClause + QLatin1String(query.orderBy);
    QStringList keys;
    try {
        // Kept in a member, so this database stays referenced after the call returns.
        m_listDb = db();
        try {
            // The saved query is dropped first and then created again, so it always holds this
            // call's SQL.
            m_listDb->deleteQueryDef(QStringLiteral("Sort CDs"));
        } catch (const dao::Error &) {
            // It need not exist.
        }
        m_listDb->createQueryDef(QStringLiteral("Sort CDs"), sql);
        auto rs = m_listDb->openRecordset(QStringLiteral("Sort CDs"));
        // Column 0 is the key of each kind; for CDs it is the CD Title.
        for (; !rs->eof(); rs->moveNext())
            keys.append(rs->value(0).toString());
        rs->close();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return keys;
}

namespace {

// Keys come in the order the table yields them, since no ORDER BY is given.
QStringList keysOf(dao::Database &db, const QString &table, const QString &field)
{
    QStringList keys;
    auto rs = db.openRecordset(table);
    for (; !rs->eof(); rs->moveNext())
        keys.append(rs->value(field).toString());
    return keys;
}

} // namespace

QStringList CatalogueStore::artistKeys()
{
    return keysOf(*db(), QStringLiteral("Artists"), QStringLiteral("Artist"));
}

QStringList CatalogueStore::musicStyleKeys()
{
    return keysOf(*db(), QStringLiteral("Music Styles"), QStringLiteral("Music Style"));
}

std::optional<DiscRow> CatalogueStore::disc(const QString &title)
{
    auto rs = findRow(*db(), QStringLiteral("Discs"), QStringLiteral("CD Title"), title);
    if (!rs)
        return std::nullopt;
    DiscRow disc;
    disc.title = rs->value(QStringLiteral("CD Title")).toString();
    disc.artist = rs->value(QStringLiteral("Artist")).toString();
    disc.style = rs->value(QStringLiteral("Music Style")).toString();
    // The optional fields are kept as raw QVariants, so a stored null reaches the caller as a
    // null.
    disc.display = rs->value(QStringLiteral("CD Player Display"));
    disc.price = rs->value(QStringLiteral("Purchase Price"));
    disc.date = rs->value(QStringLiteral("Purchase Date"));
    disc.magazine = rs->value(QStringLiteral("Magazine"));
    disc.slot = rs->value(QStringLiteral("Slot"));
    disc.cdId = rs->value(QStringLiteral("CD ID"));
    disc.playList = rs->value(QStringLiteral("Play List"));
    return disc;
}

std::optional<ArtistRow> CatalogueStore::artist(const QString &key)
{
    auto rs = findRow(*db(), QStringLiteral("Artists"), QStringLiteral("Artist"), key);
    if (!rs)
        return std::nullopt;
    return ArtistRow{rs->value(QStringLiteral("Artist")).toString(),
                     rs->value(QStringLiteral("Display Artist")).toString(), rs->value(QStringLiteral("First Name")),
                     rs->value(QStringLiteral("Last Name")), rs->value(QStringLiteral("Group"))};
}

std::optional<QString> CatalogueStore::musicStyle(const QString &key)
{
    auto rs = findRow(*db(), QStringLiteral("Music Styles"), QStringLiteral("Music Style"), key);
    if (!rs)
        return std::nullopt;
    return rs->value(QStringLiteral("Music Style")).toString();
}

std::optional<MagazineRow> CatalogueStore::magazine(const QString &name)
{
    auto rs = findRow(*db(), QStringLiteral("Magazines"), QStringLiteral("Magazine"), name);
    if (!rs)
        return std::nullopt;
    return MagazineRow{rs->value(QStringLiteral("Magazine")).toString(), rs->value(QStringLiteral("Slots"))};
}

QList<StoredTrack> CatalogueStore::tracksOf(const QString &title)
{
    QList<StoredTrack> tracks;
    // An unknown title gives an empty list; tracks come in ascending track number.
    db()->readRows(QStringLiteral("SELECT \"Track Number\", \"Track Title\", \"Minutes\", \"Seconds\", \"Bypass\" "
                                  "FROM \"Tracks\" WHERE \"CD Title\" = ? ORDER BY \"Track Number\""),
                   {title}, [&](const dao::RowView &row) { tracks.append(trackOf(row)); });
    return tracks;
}

std::optional<StoredTrack> CatalogueStore::track(const QString &title, int number)
{
    std::optional<StoredTrack> found;
    // found holds the last row the callback received and stays nullopt when the CD has no such
    // track.
    db()->readRows(QStringLiteral("SELECT \"Track Number\", \"Track Title\", \"Minutes\", \"Seconds\", \"Bypass\" "
                                  "FROM \"Tracks\" WHERE \"CD Title\" = ? AND \"Track Number\" = ?"),
                   {title, number}, [&](const dao::RowView &row) { found = trackOf(row); });
    return found;
}

std::optional<DiscRow> CatalogueStore::discByCdId(const QString &cdId)
{
    // An empty ID returns nullopt without querying.
    if (cdId.isEmpty())
        return std::nullopt;
    std::optional<DiscRow> found;
    // When several CDs share an ID, the ORDER BY with LIMIT 1 picks the title that sorts first.
    db()->readRows(QStringLiteral("SELECT \"CD Title\", \"Artist\", \"Music Style\", \"Play List\" FROM \"Discs\" "
                                  "WHERE \"CD ID\" = ? ORDER BY \"CD Title\" LIMIT 1"),
                   {cdId}, [&](const dao::RowView &row) {
                       DiscRow disc;
                       disc.title = row.text(0).toString();
                       disc.artist = row.text(1).toString();
                       disc.style = row.text(2).toString();
                       // A null Play List stays null, so "no custom play list" differs from an
                       // empty text.
                       disc.playList = row.isNull(3) ? QVariant() : QVariant(row.text(3).toString());
                       disc.cdId = cdId;
                       found = disc;
                   });
    return found;
}

bool CatalogueStore::storeBypass(const QString &title, int trackNumber, bool bypass)
{
    auto database = db();
    int changed = 0;
    store::inTransaction([&] {
        changed = database->execute(
            QStringLiteral("UPDATE \"Tracks\" SET \"Bypass\" = ? WHERE \"CD Title\" = ? AND \"Track Number\" = ?"),
            {bypass ? 1 : 0, title, trackNumber});
    });
    // True only when exactly one row reports a change, so a missing CD or track number gives
    // false.
    return changed == 1;
}
