#pragma once

#include "core/TocEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// A disc as the online service describes it.
struct OnlineDisc
{
    QString title;
    QString artist;
    QString genre;           // the music style's name; "" when the service gave none
    QStringList trackTitles; // by track number - 1; "" where the service has no title
};

// The disc in the drive as it stood when a lookup started: what the merge
// writes is this disc's, whatever the drive or the screens show by the time it
// runs.
struct DiscSnapshot
{
    QString cdId;
    QList<TocEntry> toc; // track n is row n - 1
    int trackCount = 0;
    QString linkedTitle; // the catalogue title linked to the disc; "" when unlinked
    QString artist;      // the artist and music style the screen showed for it
    QString style;
};
