#pragma once

#include <QString>

// The per-user application settings store: an INI file per application name
// ("Orvak 2" -> $XDG_CONFIG_HOME/Orvak 2.ini), sections and keys with text values.
// Tests move it with QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir).
class SettingsStore
{
public:
    // "Orvak " followed by the major version.
    static QString applicationName(int majorVersion);

    explicit SettingsStore(const QString &applicationName);

    QString applicationName() const { return m_appName; }

    // The stored text, or defaultValue when the key is absent.
    QString getSetting(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Writes the value and flushes it to disk; false (with errorText()) when it cannot be written.
    bool saveSetting(const QString &section, const QString &key, const QString &value);

    QString filePath() const;
    QString errorText() const { return m_error; }

private:
    QString m_appName;
    QString m_error;
};
