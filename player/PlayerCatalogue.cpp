/*
 * Reads the catalogue for the player through a CatalogueStore and turns its disc rows into
 * DiscRecord values.
 */
#include "player/PlayerCatalogue.h"

#include "platform/dao/Database.h"

// The store receives a function that returns the shared database. The lambda holds its own copy of
// the pointer, so the database lives as long as the store keeps that function.
PlayerCatalogue::PlayerCatalogue(std::shared_ptr<dao::Database> database)
    : m_store([database = std::move(database)] { return database; })
{
}

std::optional<DiscRecord> PlayerCatalogue::discByCdId(const QString &cdId) const
{
    const std::optional<DiscRow> row = m_store.discByCdId(cdId);
    // When no row matches, there is no record, and the caller treats the disc as unlinked.
    if (!row)
        return std::nullopt;
    return DiscRecord{row->title, row->artist, row->style, row->playList};
}

QList<StoredTrack> PlayerCatalogue::tracksOf(const QString &title) const
{
    return m_store.tracksOf(title);
}

bool PlayerCatalogue::storeBypass(const QString &title, int trackNumber, bool bypass)
{
    return m_store.storeBypass(title, trackNumber, bypass);
}
