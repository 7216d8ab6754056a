/*
 * Converts a disc's custom play list between its stored text and a list of track numbers, in both
 * directions.
 */
#include "core/PlayListText.h"

#include <QStringList>

QList<int> parsePlayList(const QString &text)
{
    QList<int> tracks;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        // Zero and negative numbers are dropped as well, so "0,-2,5," gives only 5.
        if (ok && number > 0)
            tracks.append(number);
    }
    return tracks;
}

QVariant playListValue(const QList<int> &tracks)
{
    if (tracks.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    QString text;
    for (int track : tracks)
        text += QString::number(track) + QLatin1Char(',');
    return text;
}
