#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The stored custom play list of a disc ("Play List": track numbers, each
// followed by a comma). Every whole number between the commas is a track, in
// order, repeats kept; empty and non-numeric parts are left out, so "3,1,7"
// without its trailing comma gives 3, 1, 7 and "x," gives nothing.
QList<int> parsePlayList(const QString &text);
// The stored form of the tracks: "3,1,7,"; Null for no tracks, never "".
QVariant playListValue(const QList<int> &tracks);
