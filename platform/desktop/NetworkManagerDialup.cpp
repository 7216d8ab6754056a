/*
 * Finds dial-up connections through NetworkManager over D-Bus, using blocking calls that each end
 * after callTimeoutMs. activeConnections reads the manager's ActiveConnections list, then reads
 * each path's State, Type and Id with the Properties Get method, and keeps the activated ones that
 * isDialupConnection accepts. A Bluetooth connection needs a further GetSettings call on its
 * settings object. isConnected and defaultEntry rebuild that list on every call, and hangUp hands
 * a connection's path to DeactivateConnection. createForSystem picks this backend or NoDialup
 * once, from whether the service is registered.
 */
#include "platform/desktop/NetworkManagerDialup.h"

#include "platform/desktop/NoDialup.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {
const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString nmInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString settingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

constexpr uint activeStateActivated = 2;

// A property can arrive either as a typed list or as an undecoded QDBusArgument. A typed list is
// returned as it is, an argument is streamed into a list, and any other type gives an empty list.
QList<QDBusObjectPath> toPathList(const QVariant &value)
{
    if (value.canConvert<QList<QDBusObjectPath>>() && value.userType() != qMetaTypeId<QDBusArgument>())
        return value.value<QList<QDBusObjectPath>>();
    QList<QDBusObjectPath> paths;
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument arg = value.value<QDBusArgument>();
        arg >> paths;
    }
    return paths;
}
} // namespace

NetworkManagerDialup::NetworkManagerDialup(const QDBusConnection &bus)
    : m_bus(bus)
{
}

std::unique_ptr<DialupBackend> NetworkManagerDialup::createForSystem()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected() && bus.interface()) {
        // An invalid reply, such as one that timed out, is treated like an absent service, so the
        // program falls back to NoDialup.
        const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(nmService);
        if (registered.isValid() && registered.value())
            return std::make_unique<NetworkManagerDialup>(bus);
    }
    return std::make_unique<NoDialup>();
}

std::optional<QVariant> NetworkManagerDialup::property(const QString &path, const QString &interface,
                                                       const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(nmService, path, propertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, callTimeoutMs);
    // An error reply or a timeout gives nullopt, so callers can skip the connection instead of
    // reading an empty value.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

bool NetworkManagerDialup::isDialupConnection(const QString &activePath, const QString &type)
{
    if (type == QLatin1String("gsm") || type == QLatin1String("cdma") || type == QLatin1String("pppoe"))
        return true;
    if (type != QLatin1String("bluetooth"))
        return false;
    // A Bluetooth connection is dial-up only when its settings say "dun" (not "panu").
    const auto settingsPath = property(activePath, activeInterface, QStringLiteral("Connection"));
    if (!settingsPath)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(nmService, settingsPath->value<QDBusObjectPath>().path(),
                                                       settingsInterface, QStringLiteral("GetSettings"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // GetSettings answers with groups of key/value maps, which are streamed here into a group-name
    // to map table.
    QMap<QString, QVariantMap> settings;
    const QVariant first = reply.arguments().constFirst();
    if (first.userType() != qMetaTypeId<QDBusArgument>())
        return false;
    first.value<QDBusArgument>() >> settings;
    // A missing "bluetooth" group or "type" key gives an empty string, which counts as not
    // dial-up.
    return settings.value(QStringLiteral("bluetooth")).value(QStringLiteral("type")).toString() == QLatin1String("dun");
}

std::optional<QList<DialupConnection>> NetworkManagerDialup::activeConnections()
{
    // nullopt here means the state cannot be told, which is different from an empty list meaning
    // no dial-up is active.
    if (!m_bus.isConnected())
        return std::nullopt;
    const auto active = property(nmPath, nmInterface, QStringLiteral("ActiveConnections"));
    if (!active)
        return std::nullopt;
    QList<DialupConnection> result;
    for (const QDBusObjectPath &path : toPathList(*active)) {
        const auto state = property(path.path(), activeInterface, QStringLiteral("State"));
        const auto type = property(path.path(), activeInterface, QStringLiteral("Type"));
        const auto id = property(path.path(), activeInterface, QStringLiteral("Id"));
        // A connection missing any of its three properties, or one not yet activated, is left out.
        if (!state || !type || !id || state->toUInt() != activeStateActivated)
            continue;
        if (isDialupConnection(path.path(), type->toString()))
            result.append({path.path(), id->toString()});
    }
    return result;
}

bool NetworkManagerDialup::isConnected()
{
    const auto connections = activeConnections();
    // A failed query counts as not connected.
    return connections && !connections->isEmpty();
}

QString NetworkManagerDialup::defaultEntry()
{
    const auto connections = activeConnections();
    if (!connections || connections->isEmpty())
        return QString();
    // The first match, in the order NetworkManager lists its active connections.
    return connections->constFirst().entryName;
}

bool NetworkManagerDialup::hangUp(const QString &handle)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(nmService, nmPath, nmInterface, QStringLiteral("DeactivateConnection"));
    call << QVariant::fromValue(QDBusObjectPath(handle));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, callTimeoutMs);
    // Only the reply type is checked: an error reply or a timeout gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}
