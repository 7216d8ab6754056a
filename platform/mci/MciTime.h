#pragma once

#include "platform/mci/DiscLayout.h"
#include "platform/mci/MciError.h"

#include <QString>
#include <QtGlobal>

enum class MciTimeFormat
{
    Msf,
    Tmsf,
    Milliseconds
};

// Conversions between frame addresses and the texts of the cdaudio time formats.
// Milliseconds round down from frames and frames round up from milliseconds, so
// a frame address survives the trip through milliseconds unchanged.
class MciTime
{
public:
    static qint64 framesToMs(qint64 frames) { return frames * 1000 / 75; }
    static qint64 msToFrames(qint64 ms) { return (ms * 75 + 999) / 1000; }

    // mm:ss:ff, two digits at least in every field.
    static QString msf(qint64 frames);

    static QString position(MciTimeFormat format, int frame, const DiscLayout &disc);
    // tmsf counted from the start of the given track.
    static QString positionOnTrack(int track, int frame, const DiscLayout &disc);
    static QString length(MciTimeFormat format, int frames);
    static QString trackStart(MciTimeFormat format, int track, const DiscLayout &disc);

    // Reads a position written in the format; in tmsf a bare number is the start
    // of that track. Range against the disc is the caller's check.
    static MciError parse(MciTimeFormat format, const QString &text, const DiscLayout &disc, int *frame);
};
