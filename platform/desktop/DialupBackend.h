#pragma once

#include <QList>
#include <QString>

#include <optional>

// One dial-up connection that is up: a handle to hang it up by, and the name of its entry.
struct DialupConnection
{
    QString handle;
    QString entryName;
};

// What the dial-up hang-up needs from the system: whether a dial-up connection
// is up, the name of the user's default dial-up entry, the connections that are
// up, and hanging one of them up. Failures are answered with "no connection",
// an empty name, no list (std::nullopt) or false; nothing here shows a message.
class DialupBackend
{
public:
    virtual ~DialupBackend() = default;

    virtual bool isConnected() = 0;
    virtual QString defaultEntry() = 0;
    virtual std::optional<QList<DialupConnection>> activeConnections() = 0;
    virtual bool hangUp(const QString &handle) = 0;
};
