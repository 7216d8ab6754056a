#pragma once

#include "player/PlayerSession.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace dao {
class Database;
}

// A stored track of a catalogue title.
struct StoredTrack
{
    int number = 0;
    QString title;
    QVariant minutes; // Null when no length is stored
    QVariant seconds;
    bool bypass = false;
};

// The catalogue as the player reads it: the title linked to a disc, its
// tracks, and the tracks' Bypass. Values are bound, never put into SQL.
// Engine failures are thrown as dao::Error.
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
    std::shared_ptr<dao::Database> m_database;
};
