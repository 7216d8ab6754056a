/*
 * Doubles every '&' so an outside name shows literally in a caption.
 */
#include "core/CaptionText.h"

QString captionText(const QString &outside)
{
    QString caption = outside;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}
