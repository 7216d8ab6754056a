/*
 * Answers questions about a table of contents by index arithmetic over the track list, where track
 * n sits at index n-1, and checks the bounds every disc must keep before a layout is used.
 */
#include "platform/mci/DiscLayout.h"

int DiscLayout::trackEnd(int number) const
{
    // Track n ends where track n+1 starts, and that track is held at index n; the last track ends
    // at the lead-out. With 3 tracks, trackEnd(2) gives tracks[2].start and trackEnd(3) gives
    // leadOut.
    return number < trackCount() ? tracks.at(number).start : leadOut;
}

int DiscLayout::trackAt(int frame) const
{
    // Scans in rising order and stops at the first start past the frame. With starts 150 and
    // 20000, frame 19999 gives 1 and frame 25000 gives 2. A frame before 150 keeps the default of
    // 1.
    int found = 1;
    for (int i = 0; i < trackCount(); ++i) {
        if (tracks.at(i).start <= frame)
            found = i + 1;
        else
            break;
    }
    return found;
}

bool DiscLayout::validate(QString *error) const
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (tracks.isEmpty())
        return fail(QStringLiteral("the disc has no tracks"));
    if (tracks.size() > 99)
        return fail(QStringLiteral("the disc has %1 tracks; a disc holds at most 99").arg(tracks.size()));
    if (tracks.first().start < 150)
        return fail(QStringLiteral("track 1 starts before the lead-in ends"));
    for (int i = 1; i < trackCount(); ++i) {
        // The rise must be strict, so two tracks starting on the same frame fail as well.
        if (tracks.at(i).start <= tracks.at(i - 1).start)
            return fail(QStringLiteral("track %1 does not start after track %2").arg(i + 1).arg(i));
    }
    if (leadOut <= tracks.last().start)
        return fail(QStringLiteral("the lead-out does not lie after the start of the last track"));
    return true;
}

bool operator==(const DiscLayout::Track &a, const DiscLayout::Track &b)
{
    return a.start == b.start && a.audio == b.audio;
}

bool DiscLayout::operator==(const DiscLayout &other) const
{
    return tracks == other.tracks && leadOut == other.leadOut;
}
