#pragma once

#include <QHash>
#include <QString>

// The installation's settings: install.ini in the share folder, read only.
// Plain INI: "[Section]" lines, "Key=Value" lines, lines starting with ';' or '#'
// are comments. Values are taken literally (no quoting, escapes or lists), so a
// password may hold any character but a line break. Section and key names match
// without regard to case.
//
// The database password is held in memory only; nothing here prints or logs it.
class InstallSettings
{
public:
    InstallSettings() = default;

    // Reads <share folder>/install.ini.
    static InstallSettings fromShareFolder();
    // Reads the given file. On failure isLoaded() is false and errorText() says why.
    static InstallSettings fromFile(const QString &path);

    bool isLoaded() const { return m_loaded; }
    QString errorText() const { return m_error; }
    QString filePath() const { return m_path; }

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // [Database] Password; empty when not set.
    QString databasePassword() const;

private:
    static QString makeKey(const QString &section, const QString &key);

    QString m_path;
    QString m_error;
    bool m_loaded = false;
    QHash<QString, QString> m_values;
};
