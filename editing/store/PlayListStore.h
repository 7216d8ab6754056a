#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace dao {
class Database;
}

// One entry of a custom play list: its place in the stored list (1-based), its
// track number, and the track's title and time text when the disc has such a
// track stored ("" and false when not).
struct PlayListEntry
{
    int position = 0;
    int track = 0;
    bool stored = false;
    QString title;
    QString time; // "3:07 ", "" when no length is stored
};

// The custom play list of one disc, by its CD title, as the play-list window
// edits it. Every change reads the stored list again, changes it by position and
// writes it back by the disc's key in one transaction, checking that the row
// changed; an empty list is stored as Null. Engine failures are thrown as
// dao::Error; a disc that is gone throws 3021.
class PlayListStore
{
public:
    PlayListStore(std::shared_ptr<dao::Database> database, QString title);

    const QString &title() const { return m_title; }

    // The stored tracks in play order.
    QList<int> tracks() const;
    // Every stored entry, also those whose track has no row.
    QList<PlayListEntry> entries() const;

    void append(int track);
    // Replaces the entry at position (1-based); false when there is none.
    bool replace(int position, int track);
    // Removes the entry at position; false when there is none.
    bool remove(int position);
    // Exchanges the entries at two positions; false when either is missing.
    bool swap(int first, int second);
    void clear();

private:
    template<typename Change>
    bool change(Change change);

    std::shared_ptr<dao::Database> m_database;
    QString m_title;
};
