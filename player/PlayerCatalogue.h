#pragma once

#include "editing/store/CatalogueRows.h"
#include "editing/store/CatalogueStore.h"
#include "player/PlayerSession.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace dao {
class Database;
}

// The catalogue as the player reads it, through the catalogue store: the title
// linked to a disc, its tracks (StoredTrack), and the tracks' Bypass. Engine
// failures are thrown as dao::Error.
class PlayerCatalogue
{
public:
    explicit PlayerCatalogue(std::shared_ptr<dao::Database> database);

    // The title whose CD ID is exactly `cdId`; none for an empty id.
    std::optional<DiscRecord> discByCdId(const QString &cdId) const;
    // The stored tracks of a title, by track number.
    QList<StoredTrack> tracksOf(const QString &title) const;
    // Stores a track's Bypass; false when the track is not stored.
    bool storeBypass(const QString &title, int trackNumber, bool bypass);

private:
    mutable CatalogueStore m_store;
};
