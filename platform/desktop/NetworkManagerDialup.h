#pragma once

#include "platform/desktop/DialupBackend.h"

#include <QDBusConnection>

#include <memory>

// Dial-up through NetworkManager on the system bus. A dial-up connection is an
// active connection of type modem (gsm, cdma), PPPoE, or Bluetooth dial-up
// networking; its entry name is the connection's id; hanging up deactivates it.
// The default entry is the id of the first such connection. Every D-Bus call
// gives up after two seconds and then counts as failed.
class NetworkManagerDialup : public DialupBackend
{
public:
    explicit NetworkManagerDialup(const QDBusConnection &bus = QDBusConnection::systemBus());

    // NetworkManager when a system bus with NetworkManager on it is there, else NoDialup.
    static std::unique_ptr<DialupBackend> createForSystem();

    static constexpr int callTimeoutMs = 2000;

    bool isConnected() override;
    QString defaultEntry() override;
    std::optional<QList<DialupConnection>> activeConnections() override;
    bool hangUp(const QString &handle) override;

private:
    std::optional<QVariant> property(const QString &path, const QString &interface, const QString &name);
    bool isDialupConnection(const QString &activePath, const QString &type);

    QDBusConnection m_bus;
};
