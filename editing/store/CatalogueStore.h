#pragma once

#include "editing/store/CatalogueRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace dao {
class Database;
}

// The catalogue store: the reads, writes, key rules, merges and delete rules of
// discs, artists, music styles, magazines and tracks, without a window. Screens,
// the player and the online merge call it; they hold no SQL of their own. This
// library links Qt Core, the database layer and core, never Qt Widgets (the build
// stops when it does).
//
//   CatalogueStore      reads by key and the lists the screens show
//   CatalogueEditor     the Edit screens' save routines (validation, messages)
//   ArtistStyleRules    the key rules of artists and music styles, find-or-add
//   MagazineStore       discs' places in magazines, as the assignment windows change them
//   PlayListStore       a disc's custom play list, by position
//   StoreWrites.h       the building blocks every write uses
//
// Adding an operation:
// - Take the database from the provider the class was given, once per operation.
// - A write runs inside one store::inTransaction: everything or nothing.
// - It finds its rows again by key right before it writes (store::rowByKey, a
//   WHERE on the key with bound values), never by where a data control or a list
//   stands, and checks that the rows it meant to change changed
//   (store::executeChanging, or 3021 from rowByKey); a count that differs throws,
//   and the transaction rolls back.
// - Values are bound, never put into SQL text.
// - Failures are the database layer's numbered dao::Error: callers recognise the
//   expected ones by number (3022 duplicate key, 3200 a row still referred to,
//   3021 the row is gone) and show the rest at their edge. A refusal of what was
//   typed is an outcome with its message, not an exception.
// - Its test goes in tests/editing/store, against a catalogue fixture, no window.
class CatalogueStore
{
public:
    using DatabaseProvider = std::function<std::shared_ptr<dao::Database>()>;

    // The kinds of entry the Edit lists show.
    enum class Kind
    {
        Disc,
        Artist,
        MusicStyle,
        Magazine
    };

    explicit CatalogueStore(DatabaseProvider database);

    // The keys of every entry of a kind in key order, filtered by a Find filter
    // ("" or "WHERE [Discs].[Artist] LIKE ..."; its literals quoted by the engine).
    // The list's query is kept as the stored query "Sort CDs". Nothing when the
    // filter does not fit this kind's table or the engine fails.
    std::optional<QStringList> entryKeys(Kind kind, const QString &whereClause);
    // The artists' and music styles' keys in key order, for the CD page's choices.
    QStringList artistKeys();
    QStringList musicStyleKeys();

    // One entry by its key (letter case ignored); nothing when there is none.
    std::optional<DiscRow> disc(const QString &title);
    std::optional<ArtistRow> artist(const QString &key);
    std::optional<QString> musicStyle(const QString &key);
    std::optional<MagazineRow> magazine(const QString &name);

    // The stored tracks of a title by track number, and one of them.
    QList<StoredTrack> tracksOf(const QString &title);
    std::optional<StoredTrack> track(const QString &title, int number);

    // The title whose CD ID is exactly `cdId` (the first by title); none for an empty id.
    std::optional<DiscRow> discByCdId(const QString &cdId);
    // Stores a track's Bypass in one transaction; false when the track is not stored.
    bool storeBypass(const QString &title, int trackNumber, bool bypass);

private:
    std::shared_ptr<dao::Database> db();

    DatabaseProvider m_database;
    // The database the list's stored query was made in: kept while the list shows it.
    std::shared_ptr<dao::Database> m_listDb;
};
