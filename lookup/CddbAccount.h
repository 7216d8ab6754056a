#pragma once

#include "platform/cddb/CddbClient.h"
#include "platform/cddb/CddbIdentity.h"

#include <QObject>

#include <functional>

// The program's one CDDB client and the user's identity towards the server. The
// main window's start-up step that identified the client loads the identity
// from the settings into the client; the identity dialog stores a changed one.
class CddbAccount : public QObject
{
    Q_OBJECT
public:
    using Load = std::function<CddbIdentity()>;
    using Store = std::function<bool(const CddbIdentity &)>;

    CddbAccount(Load load, Store store, const QString &clientVersion, QObject *parent = nullptr);

    // The account on the user's settings and the installation's install.ini; its
    // identity is read when loadIdentity runs.
    static CddbAccount *onUserSettings(QObject *parent);

    // Reads the identity and hands the client its settings.
    void loadIdentity();
    // Keeps the identity in the settings and hands it to the client; false when
    // the settings cannot be written (the client gets it all the same).
    bool storeIdentity(const CddbIdentity &identity);

    const CddbIdentity &identity() const { return m_identity; }
    bool isRegistered() const { return m_identity.isRegistered(); }
    CddbClient &client() { return m_client; }

signals:
    void identityChanged();

private:
    Load m_load;
    Store m_store;
    QString m_version;
    CddbIdentity m_identity;
    CddbClient m_client;
};
