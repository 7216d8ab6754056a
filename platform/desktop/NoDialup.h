#pragma once

#include "platform/desktop/DialupBackend.h"

// The backend for a system without a dial-up service: never connected.
class NoDialup : public DialupBackend
{
public:
    bool isConnected() override { return false; }
    QString defaultEntry() override { return QString(); }
    std::optional<QList<DialupConnection>> activeConnections() override { return QList<DialupConnection>(); }
    bool hangUp(const QString &) override { return false; }
};
