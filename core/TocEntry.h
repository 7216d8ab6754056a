#pragma once

#include <QtGlobal>

// One row of a disc's table of contents: a track's start and length in frames
// (75 to the second). The row after the last track holds the lead-out in start.
struct TocEntry
{
    int trackNumber = 0;
    qint64 startFrames = 0;
    qint64 lengthFrames = 0;
    bool isAudio = true;
};
