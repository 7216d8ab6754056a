#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace dao {
class Database;
}

// The order of a CD's tracks: a track moves one place up or down by exchanging its
// number with the track next to it in track order. Both rows are checked before
// anything is written, and the exchange is one transaction, so a failure leaves the
// CD's numbers as they were. The CD's custom play list is left as it is.
//
// A database failure throws the layer's numbered error after the rollback.
class TrackOrder
{
public:
    explicit TrackOrder(std::function<std::shared_ptr<dao::Database>()> database);

    // Exchanges the track numbered `number` with the track above it. Returns the number
    // the moved track has now, or 0 when nothing moved (the first track, or no such
    // track on the CD).
    int moveUp(const QString &cdTitle, int number);
    // The same with the track below it.
    int moveDown(const QString &cdTitle, int number);

private:
    // Exchanges the numbers of two tracks of the CD; false when either is gone.
    bool exchange(const QString &cdTitle, int upper, int lower);
    // The number next to `number` in track order (below: the next lower); 0 when there
    // is none or `number` is not on the CD.
    int neighbour(const QString &cdTitle, int number, bool below);

    std::function<std::shared_ptr<dao::Database>()> m_database;
};
