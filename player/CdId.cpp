/*
 * Builds the disc id from hex parts, each zero-padded to its width.
 */
#include "player/CdId.h"

namespace {

QString hex(long long value)
{
    return QString::number(value, 16).toUpper();
}

} // namespace

QString Zero_Pad(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char('0')) + text;
}

QString Compute_CD_ID(const QList<int> &trackStarts, int leadOut)
{
    if (trackStarts.isEmpty())
        return QString();
    long long checksum = 0;
    for (int start : trackStarts) {
        for (long long v = start / 75; v > 0; v /= 10)
            checksum += v % 10;
    }
    // Example: starts 150 and 15000 with lead-out 30000 give seconds 2, 200 and 400, checksum 4
    // and length 398, so "04018E02".
    const long long discSeconds = leadOut / 75 - trackStarts.first() / 75;
    return Zero_Pad(hex(checksum % 255), 2) + Zero_Pad(hex(discSeconds), 4) + Zero_Pad(hex(trackStarts.size()), 2);
}
