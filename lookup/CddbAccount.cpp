/*
 * Holds one CDDB client and the identity it presents, with loading and saving left to injected
 * functions. Each time the identity is set, the client's settings are rebuilt from it and the
 * client version, and identityChanged is emitted.
 */
#include "lookup/CddbAccount.h"

#include "core/VersionText.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/SettingsStore.h"

CddbAccount::CddbAccount(Load load, Store store, const QString &clientVersion, QObject *parent)
    : QObject(parent)
    , m_load(std::move(load))
    , m_store(std::move(store))
    , m_version(clientVersion)
{
    setObjectName(QStringLiteral("CddbAccount"));
    // Until loadIdentity runs, the client works from a default identity.
    m_client.setSettings(m_identity.clientSettings(m_version));
}

CddbAccount *CddbAccount::onUserSettings(QObject *parent)
{
    const QString appName = SettingsStore::applicationName(applicationMajorVersion());
    return new CddbAccount(
        [appName] { return CddbIdentity::load(SettingsStore(appName), InstallSettings::fromShareFolder()); },
        [appName](const CddbIdentity &identity) {
            SettingsStore store(appName);
            return identity.save(store);
        },
        applicationVersionText(), parent);
}

void CddbAccount::loadIdentity()
{
    // Without a load function the identity is reset to a default one.
    m_identity = m_load ? m_load() : CddbIdentity();
    m_client.setSettings(m_identity.clientSettings(m_version));
    emit identityChanged();
}

bool CddbAccount::storeIdentity(const CddbIdentity &identity)
{
    m_identity = identity;
    m_client.setSettings(m_identity.clientSettings(m_version));
    emit identityChanged();
    // Without a store function the new identity is still in use, but false is returned.
    return m_store ? m_store(identity) : false;
}
