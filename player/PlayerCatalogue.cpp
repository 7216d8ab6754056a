#include "player/PlayerCatalogue.h"

#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"

PlayerCatalogue::PlayerCatalogue(std::shared_ptr<dao::Database> database)
    : m_database(std::move(database))
{
}

std::optional<DiscRecord> PlayerCatalogue::discByCdId(const QString &cdId) const
{
    if (cdId.isEmpty())
        return std::nullopt;
    std::optional<DiscRecord> found;
    m_database->readRows(
        QStringLiteral("SELECT \"CD Title\", \"Artist\", \"Music Style\", \"Play List\" FROM \"Discs\" "
                       "WHERE \"CD ID\" = ? ORDER BY \"CD Title\" LIMIT 1"),
        {cdId}, [&](const dao::RowView &row) {
            DiscRecord disc;
            disc.title = row.text(0).toString();
            disc.artist = row.text(1).toString();
            disc.style = row.text(2).toString();
            disc.playList = row.isNull(3) ? QVariant() : QVariant(row.text(3).toString());
            found = disc;
        });
    return found;
}

QList<StoredTrack> PlayerCatalogue::tracksOf(const QString &title) const
{
    QList<StoredTrack> tracks;
    m_database->readRows(
        QStringLiteral("SELECT \"Track Number\", \"Track Title\", \"Minutes\", \"Seconds\", \"Bypass\" "
                       "FROM \"Tracks\" WHERE \"CD Title\" = ? ORDER BY \"Track Number\""),
        {title}, [&](const dao::RowView &row) {
            StoredTrack track;
            track.number = int(row.integer(0));
            track.title = row.text(1).toString();
            track.minutes = row.isNull(2) ? QVariant() : QVariant(int(row.integer(2)));
            track.seconds = row.isNull(3) ? QVariant() : QVariant(int(row.integer(3)));
            track.bypass = row.integer(4) != 0;
            tracks.append(track);
        });
    return tracks;
}

bool PlayerCatalogue::storeBypass(const QString &title, int trackNumber, bool bypass)
{
    const int changed = m_database->execute(
        QStringLiteral("UPDATE \"Tracks\" SET \"Bypass\" = ? WHERE \"CD Title\" = ? AND \"Track Number\" = ?"),
        {bypass ? 1 : 0, title, trackNumber});
    return changed == 1;
}
