#pragma once

#include <QString>
#include <QVariant>

// Rows of the catalogue as the store hands them out: plain values, read by key.

// A row of Discs. Optional fields are Null when nothing is stored.
struct DiscRow
{
    QString title;
    QString artist;
    QString style;
    QVariant display;  // CD Player Display
    QVariant price;    // Purchase Price
    QVariant date;     // Purchase Date
    QVariant magazine; // Null when the disc is in no magazine
    QVariant slot;
    QVariant cdId;     // CD ID
    QVariant playList; // Play List: Null when the disc has no custom play list
};

// A row of Artists: a person (first and last name) or a group.
struct ArtistRow
{
    QString key;     // Artist
    QString display; // Display Artist
    QVariant first;  // First Name
    QVariant last;   // Last Name
    QVariant group;  // Group: Null for a person
};

// A row of Magazines.
struct MagazineRow
{
    QString name;
    QVariant slotCount;
};

// A stored track of a catalogue title.
struct StoredTrack
{
    int number = 0;
    QString title;
    QVariant minutes; // Null when no length is stored
    QVariant seconds;
    bool bypass = false;
};
