/*
 * Converts between CD frame addresses (75 per second) and the text of the three cdaudio time
 * formats, both for printing positions and lengths and for parsing positions that commands give.
 * Parsing works in two stages: readFields splits and checks the colon-separated numbers, then
 * msfFrames turns minutes, seconds and frames into one frame count. Track-relative (tmsf) forms go
 * through the DiscLayout for each track's start frame.
 */
#include "platform/mci/MciTime.h"

#include <QStringList>

namespace {

QString twoDigits(qint64 value)
{
    // The width is a minimum, so 123 stays "123" rather than being cut to two digits.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Reads up to `count` colon-separated whole numbers; false for anything else.
bool readFields(const QString &text, int count, QList<qint64> *fields)
{
    // An empty text splits into one empty part, which the loop below refuses.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > count)
        return false;
    for (const QString &part : parts) {
        // Nine digits at most keep every field, and the arithmetic done on it later, far inside
        // qint64.
        if (part.isEmpty() || part.size() > 9)
            return false;
        for (QChar c : part) {
            // QChar::isDigit accepts digits of other scripts too; the range check keeps only ASCII
            // 0 to 9.
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        }
        fields->append(part.toLongLong());
    }
    return true;
}

bool msfFrames(const QList<qint64> &f, qsizetype from, qint64 *frames)
{
    // Missing trailing fields count as zero, so "3" read as msf is 3 minutes: (3 × 60 + 0) × 75 +
    // 0 = 13500 frames.
    const qint64 m = from < f.size() ? f.at(from) : 0;
    const qint64 s = from + 1 < f.size() ? f.at(from + 1) : 0;
    const qint64 fr = from + 2 < f.size() ? f.at(from + 2) : 0;
    if (s > 59 || fr > 74 || m > 999)
        return false;
    *frames = (m * 60 + s) * 75 + fr;
    return true;
}

} // namespace

QString MciTime::msf(qint64 frames)
{
    // Negative addresses print as 00:00:00.
    if (frames < 0)
        frames = 0;
    // For example, 4653 frames gives minutes 4653 / 75 / 60 = 1, seconds 62 % 60 = 2 and frames
    // 4653 % 75 = 3, printed as "01:02:03".
    return twoDigits(frames / 75 / 60) + QLatin1Char(':') + twoDigits(frames / 75 % 60) + QLatin1Char(':') +
           twoDigits(frames % 75);
}

QString MciTime::position(MciTimeFormat format, int frame, const DiscLayout &disc)
{
    switch (format) {
    case MciTimeFormat::Milliseconds: return QString::number(framesToMs(frame));
    case MciTimeFormat::Msf: return msf(frame);
    case MciTimeFormat::Tmsf: return positionOnTrack(disc.trackAt(frame), frame, disc);
    }
    return QString();
}

QString MciTime::positionOnTrack(int track, int frame, const DiscLayout &disc)
{
    // A track the disc does not have prints with a zero offset, and a frame before the track's
    // start is clamped to 00:00:00.
    const int offset = disc.hasTrack(track) ? frame - disc.trackStart(track) : 0;
    return twoDigits(track) + QLatin1Char(':') + msf(qMax(0, offset));
}

QString MciTime::length(MciTimeFormat format, int frames)
{
    if (format == MciTimeFormat::Milliseconds)
        return QString::number(framesToMs(frames));
    return msf(frames);
}

QString MciTime::trackStart(MciTimeFormat format, int track, const DiscLayout &disc)
{
    // A track's start is offset zero on that track by definition, so no lookup is needed.
    if (format == MciTimeFormat::Tmsf)
        return twoDigits(track) + QStringLiteral(":00:00:00");
    return position(format, disc.trackStart(track), disc);
}

MciError MciTime::parse(MciTimeFormat format, const QString &text, const DiscLayout &disc, int *frame)
{
    QList<qint64> f;
    switch (format) {
    case MciTimeFormat::Milliseconds: {
        if (!readFields(text, 1, &f))
            return MciError::BadPosition;
        // Rounding up turns 1 ms into (75 + 999) / 1000 = 1 frame.
        const qint64 frames = msToFrames(f.first());
        // Caps the result at 100 minutes (450000 frames) before the cast to int.
        if (frames > 100 * 60 * 75)
            return MciError::OutOfRange;
        *frame = int(frames);
        return MciError::None;
    }
    case MciTimeFormat::Msf: {
        qint64 frames = 0;
        if (!readFields(text, 3, &f) || !msfFrames(f, 0, &frames))
            return MciError::BadPosition;
        *frame = int(frames);
        return MciError::None;
    }
    case MciTimeFormat::Tmsf: {
        qint64 offset = 0;
        // The offset fields start after the track number, so "5" means track 5 at offset zero and
        // "05:01:00:00" means one minute into track 5.
        if (!readFields(text, 4, &f) || !msfFrames(f, 1, &offset))
            return MciError::BadPosition;
        // The track is checked before trackStart is asked for it.
        if (!disc.hasTrack(int(f.first())))
            return MciError::BadTrack;
        *frame = int(disc.trackStart(int(f.first())) + offset);
        return MciError::None;
    }
    }
    // Reached only for a format value outside the enumeration.
    return MciError::BadPosition;
}
