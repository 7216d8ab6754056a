#pragma once

#include <QList>
#include <QString>

// Table of contents of a disc: track starts and the lead-out as absolute frame
// addresses (75 frames a second, the 150-frame lead-in included, so track 1
// normally starts at 150). Tracks are numbered 1 .. trackCount().
class DiscLayout
{
public:
    struct Track
    {
        int start = 0;
        bool audio = true;
    };

    QList<Track> tracks;
    int leadOut = 0;

    int trackCount() const { return int(tracks.size()); }
    bool hasTrack(int number) const { return number >= 1 && number <= trackCount(); }
    int trackStart(int number) const { return tracks.at(number - 1).start; }
    int trackEnd(int number) const;
    int trackLength(int number) const { return trackEnd(number) - trackStart(number); }
    bool isAudio(int number) const { return tracks.at(number - 1).audio; }
    int discStart() const { return tracks.isEmpty() ? 0 : tracks.first().start; }
    int discLength() const { return leadOut - discStart(); }

    // The track whose span holds the frame; track 1 before the first start,
    // the last track at and after the lead-out.
    int trackAt(int frame) const;

    // Checks the bounds every disc obeys: 1 to 99 tracks, starts at or after
    // the lead-in and rising, lead-out after the last start.
    bool validate(QString *error) const;

    bool operator==(const DiscLayout &other) const;
};

bool operator==(const DiscLayout::Track &a, const DiscLayout::Track &b);
