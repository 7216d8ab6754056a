#pragma once

#include <QList>
#include <QString>

// The CD ID of a disc: the freedb (CDDB1) disc id, eight upper-case hex digits,
// computed from the track starts and the lead-out as absolute frame addresses
// (75 a second, the two-second lead-in included). Seconds are whole seconds of
// those addresses; the checksum is the sum of the decimal digits of every
// track's start second, modulo 255.
QString Compute_CD_ID(const QList<int> &trackStarts, int leadOut);

// `text` preceded by as many "0" as it lacks to `width` characters; a longer
// text is returned unchanged.
QString Zero_Pad(const QString &text, int width);
