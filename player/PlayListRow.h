#pragma once

#include <QList>
#include <QString>

// One row of a player track list (lvwPlayList, lvwCddbList): the row text
// (the track number right-aligned in three characters on a stored-track row of
// the song list, "" otherwise), its check box, and the sub-items keyed "Slot",
// "Title" and "Time".
struct PlayListRow
{
    QString text;
    bool checked = false;
    QString slot;
    QString title;
    QString time; // "4:07 "; "" when no length is known

    bool operator==(const PlayListRow &) const = default;
};

namespace TrackTime {

// Minutes without leading zero, ":", two-digit seconds and one blank ("4:07 ").
QString text(int minutes, int seconds);
// A length in whole seconds as text() shows it.
QString fromSeconds(qint64 seconds);
// The seconds of a time text ("4:07 " gives 247, "12:30 " 750); -1 when the
// text is no such time (an empty text, for one).
int seconds(const QString &time);

} // namespace TrackTime
