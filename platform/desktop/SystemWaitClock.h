#pragma once

#include "platform/desktop/WaitClock.h"

#include <QElapsedTimer>

// The real clock: QElapsedTimer (monotonic), and a nested event loop that ends
// when the slice is over.
class SystemWaitClock : public WaitClock
{
public:
    SystemWaitClock();

    qint64 nowMs() const override;
    void passWhileHandlingEvents(qint64 sliceMs) override;

private:
    QElapsedTimer m_timer;
};
