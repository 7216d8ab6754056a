/*
 * Formats and parses the "m:ss " track times of the player lists: text builds the form,
 * fromSeconds converts whole seconds, and seconds reads the form back.
 */
#include "player/PlayListText.h"

#include "player/PlayListRow.h"

#include <QRegularExpression>

namespace TrackTime {

QString text(int minutes, int seconds)
{
    return QString::number(minutes) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ');
}

QString fromSeconds(qint64 seconds)
{
    // Integer division splits the length: 247 gives 4 and 7, so the result is "4:07 ".
    return text(int(seconds / 60), int(seconds % 60));
}

int seconds(const QString &time)
{
    // Leading blanks and one trailing blank are accepted. The seconds must be two digits, so "4:7"
    // gives -1.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+):(\\d\\d) ?$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

} // namespace TrackTime
