#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// A catalogue title as the player shows it: its Discs row.
struct DiscRecord
{
    QString title;
    QString artist;
    QString style;
    QVariant playList; // Null when the disc has no custom play list
};

// The player's variables beyond the drive's: what the disc reader found and
// where the player stands.
struct PlayerSession
{
    // The CurrentKey of a disc without a catalogue entry; it matches no title.
    static inline const QString UnlinkedKey = QStringLiteral("ZXZXZXZX");

    // The disc in the drive is an audio CD.
    bool AudioDisc = false;
    // The catalogue title linked to the disc shown; none while it is unlinked.
    std::optional<DiscRecord> linkedDisc;

    int CurrentTrack = -1;  // disc track of the entry last positioned; -1 none
    int PreviousTrack = -1; // the track the player came from; -1 none
    int TrackSeconds = 0;   // length of the current entry
    qint64 TrackStartMs = 0;
    qint64 TrackEndMs = 0;
    // "FF" while a fast-forward button is held, "Rewind" while a rewind button is held.
    QString SeekMode;
    // The next poll shows the current entry again.
    bool PlayerRefreshPending = false;
    // The remote player window is loaded.
    bool RemoteActive = false;
    // The track named by the command line ("" when none).
    QString CommandTrack;
};
