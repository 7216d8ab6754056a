#include "platform/desktop/SettingsStore.h"

#include <QSettings>

namespace {
QSettings openStore(const QString &appName)
{
    // Organisation only: the file is named after the application name itself.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, appName);
}

QString settingKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString SettingsStore::applicationName(int majorVersion)
{
    return QStringLiteral("Orvak %1").arg(majorVersion);
}

SettingsStore::SettingsStore(const QString &applicationName)
    : m_appName(applicationName)
{
}

QString SettingsStore::getSetting(const QString &section, const QString &key, const QString &defaultValue) const
{
    QSettings store = openStore(m_appName);
    const QVariant value = store.value(settingKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SettingsStore::saveSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings store = openStore(m_appName);
    store.setValue(settingKey(section, key), value);
    store.sync();
    // A format error is the reading of a damaged file, which the write has just replaced;
    // only an access error means the value did not reach the disc.
    if (store.status() == QSettings::AccessError) {
        m_error = QStringLiteral("The settings file %1 cannot be written.").arg(store.fileName());
        return false;
    }
    m_error.clear();
    return true;
}

QString SettingsStore::filePath() const
{
    return openStore(m_appName).fileName();
}
