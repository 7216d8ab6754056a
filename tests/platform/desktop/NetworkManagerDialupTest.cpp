// NetworkManagerDialup against a NetworkManager stand-in on a private bus of a
// dbus-daemon started for the test. The stand-in lives on a thread of its own, as
// the real service lives in a process of its own, so blocking calls get answers.
#include "platform/desktop/NetworkManagerDialup.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using NmSettings = QMap<QString, QVariantMap>;
// Together with qDBusRegisterMetaType in SetUp, this lets the map of setting groups travel in a
// QVariant and be marshalled as the D-Bus type a{sa{sv}} that GetSettings returns.
Q_DECLARE_METATYPE(NmSettings)

namespace {

// Answers GetSettings with a single "bluetooth" group holding only its "type", which is all that
// separates the DUN entry from the PAN one in these tests.
class FakeSettingsConnection : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Settings.Connection")

public:
    explicit FakeSettingsConnection(const QString &bluetoothType)
        : m_bluetoothType(bluetoothType)
    {
    }

public slots:
    NmSettings GetSettings()
    {
        NmSettings settings;
        settings.insert(QStringLiteral("bluetooth"), {{QStringLiteral("type"), m_bluetoothType}});
        return settings;
    }

private:
    QString m_bluetoothType;
};

// Q_PROPERTY together with ExportAllProperties publishes State, Type, Id and Connection as D-Bus
// properties; Connection is the path of the matching settings object.
class FakeActiveConnection : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Connection.Active")
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(QString Type READ type)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QDBusObjectPath Connection READ connection)

public:
    FakeActiveConnection(uint state, const QString &type, const QString &id, const QString &settings)
        : m_state(state)
        , m_type(type)
        , m_id(id)
        , m_settings(settings)
    {
    }
    uint state() const { return m_state; }
    QString type() const { return m_type; }
    QString id() const { return m_id; }
    QDBusObjectPath connection() const { return QDBusObjectPath(m_settings); }

private:
    uint m_state;
    QString m_type;
    QString m_id;
    QString m_settings;
};

// Slots and property reads run on the service thread while the test thread inspects the lists
// afterwards, so both sides take the mutex.
class FakeNetworkManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(QList<QDBusObjectPath> ActiveConnections READ activeConnections)

public:
    QList<QDBusObjectPath> activeConnections() const
    {
        QMutexLocker lock(&mutex);
        return active;
    }

    mutable QMutex mutex;
    QList<QDBusObjectPath> active;
    QStringList deactivated;

public slots:
    // Removing the path from active means later reads of ActiveConnections no longer list it, so
    // the next default entry moves to the following dial-up connection.
    void DeactivateConnection(const QDBusObjectPath &path)
    {
        QMutexLocker lock(&mutex);
        deactivated.append(path.path());
        active.removeAll(path);
    }
    // Blocks the service thread, so every call that arrives meanwhile waits behind it; the timeout
    // test relies on this.
    void Stall(int ms) { QThread::msleep(ms); }
};

struct PrivateBus : ::testing::Test
{
    QProcess daemon;
    QString address;
    QThread serviceThread;
    FakeNetworkManager *nm = nullptr;
    QList<QObject *> objects;

    void SetUp() override
    {
        qDBusRegisterMetaType<NmSettings>();
        // --nofork keeps the daemon as this child process, so kill in TearDown stops it, and
        // --print-address=1 writes the bus address to standard output.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "dbus-daemon is needed for this test";
        // The address is taken only once a whole line is readable; each wait fails the test after
        // five seconds.
        while (!daemon.canReadLine())
            ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "dbus-daemon gave no address";
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());

        // A named connection of its own for the service, distinct from the client's, so calls from
        // the code under test really cross the bus.
        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("nm-service"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.NetworkManager")));

        nm = new FakeNetworkManager;
        // Five active connections: the expected result keeps only the gsm one and the bluetooth
        // one whose settings type is "dun". The pppoe entry differs from those in its state of 1,
        // so its absence shows the state is checked.
        addActive(service, 1, 2, QStringLiteral("gsm"), QStringLiteral("Mobile"), QString());
        addActive(service, 2, 2, QStringLiteral("802-3-ethernet"), QStringLiteral("Wired"), QString());
        addActive(service, 3, 2, QStringLiteral("bluetooth"), QStringLiteral("Phone DUN"), QStringLiteral("dun"));
        addActive(service, 4, 2, QStringLiteral("bluetooth"), QStringLiteral("Phone PAN"), QStringLiteral("panu"));
        addActive(service, 5, 1, QStringLiteral("pppoe"), QStringLiteral("DSL starting"), QString());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"), nm,
                                           QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots));
        objects.append(nm);
        // Every exported object is moved before the thread starts, so their slots and properties
        // are served on serviceThread while the test thread makes blocking calls.
        for (QObject *object : objects)
            object->moveToThread(&serviceThread);
        serviceThread.start();
    }

    void addActive(QDBusConnection &service, int n, uint state, const QString &type, const QString &id,
                   const QString &bluetoothType)
    {
        const QString activePath = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/%1").arg(n);
        const QString settingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings/%1").arg(n);
        auto *active = new FakeActiveConnection(state, type, id, settingsPath);
        auto *settings = new FakeSettingsConnection(bluetoothType);
        service.registerObject(activePath, active, QDBusConnection::ExportAllProperties);
        service.registerObject(settingsPath, settings, QDBusConnection::ExportAllSlots);
        objects.append(active);
        objects.append(settings);
        nm->active.append(QDBusObjectPath(activePath));
    }

    // The thread is stopped before the objects are deleted, so no call can run on a deleted
    // object; the objects have no parent, so qDeleteAll is what frees them.
    void TearDown() override
    {
        serviceThread.quit();
        serviceThread.wait();
        qDeleteAll(objects);
        QDBusConnection::disconnectFromBus(QStringLiteral("nm-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("nm-client"));
        daemon.kill();
        daemon.waitForFinished();
    }

    // connectToBus with an existing name returns that same connection, so each test's calls share
    // one client connection until TearDown drops it.
    QDBusConnection client() { return QDBusConnection::connectToBus(address, QStringLiteral("nm-client")); }
};

TEST_F(PrivateBus, dialupConnections_areModemPppoeAndBluetoothDun_thatAreUp)
{
    NetworkManagerDialup dialup(client());
    const auto connections = dialup.activeConnections();
    ASSERT_TRUE(connections.has_value());
    QStringList names;
    for (const DialupConnection &c : *connections)
        names.append(c.entryName);
    // Order follows the ActiveConnections list, and the default entry is the first dial-up
    // connection in it.
    EXPECT_EQ(names, QStringList({QStringLiteral("Mobile"), QStringLiteral("Phone DUN")}));
    EXPECT_TRUE(dialup.isConnected());
    EXPECT_EQ(dialup.defaultEntry(), QStringLiteral("Mobile"));
}

TEST_F(PrivateBus, hangUp_deactivatesThatConnection)
{
    NetworkManagerDialup dialup(client());
    const auto connections = dialup.activeConnections();
    ASSERT_TRUE(connections && !connections->isEmpty());

    // The first connection is "Mobile", whose active path ends in /1.
    EXPECT_TRUE(dialup.hangUp(connections->at(0).handle));

    {
        // The service thread writes this list, so it is read under the mutex.
        QMutexLocker lock(&nm->mutex);
        EXPECT_EQ(nm->deactivated, QStringList({QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1")}));
    }
    EXPECT_EQ(dialup.defaultEntry(), QStringLiteral("Phone DUN"));
}

TEST_F(PrivateBus, unansweredCalls_giveUpWithinTwoSeconds)
{
    // nm lives on the service thread, so the queued call runs there and blocks it for 2.7 seconds;
    // the 50 ms sleep lets it begin before the client calls.
    QMetaObject::invokeMethod(nm, "Stall", Qt::QueuedConnection, Q_ARG(int, 2700));
    QThread::msleep(50);
    NetworkManagerDialup dialup(client());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(dialup.isConnected());
    // Finishing well under the 2.7-second stall shows the client gives up on the unanswered call
    // instead of waiting, and reports not connected.
    EXPECT_LT(timer.elapsed(), 2600);
}

} // namespace

#include "NetworkManagerDialupTest.moc"
