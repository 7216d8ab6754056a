/*
 * Parses a small INI file in one pass into a hash keyed by folded section and key names. fromFile
 * always returns an object. On a read failure it carries the path and the error and stays
 * unloaded; otherwise each Key=Value line is stored under the last section seen.
 */
#include "platform/desktop/InstallSettings.h"

#include "platform/desktop/Paths.h"

#include <QFile>

InstallSettings InstallSettings::fromShareFolder()
{
    return fromFile(Paths::shareFile(QStringLiteral("install.ini")));
}

InstallSettings InstallSettings::fromFile(const QString &path)
{
    InstallSettings settings;
    settings.m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        settings.m_error =
            QStringLiteral("The installation settings %1 cannot be read: %2").arg(path, file.errorString());
        return settings;
    }
    // Keys that come before any section header are stored under the empty section.
    QString section;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A header sets the section for the lines after it; "[ Database ]" is the same section
            // as "[Database]".
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=', or with nothing before it, are skipped. Only the first '=' splits, so
        // "Password=a=b" gives a=b.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Blanks at the ends of a value are layout, not content.
        const QString value = line.mid(eq + 1).trimmed();
        // A blank key is dropped, and a later duplicate key overwrites the earlier one.
        if (!key.isEmpty())
            settings.m_values.insert(makeKey(section, key), value);
    }
    settings.m_loaded = true;
    return settings;
}

QString InstallSettings::makeKey(const QString &section, const QString &key)
{
    // Case folding makes lookups ignore case. The '\n' separator cannot occur in a name, since
    // lines were split on it, so two different section and key pairs never share a hash key.
    return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}

bool InstallSettings::contains(const QString &section, const QString &key) const
{
    return m_values.contains(makeKey(section, key));
}

QString InstallSettings::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_values.value(makeKey(section, key), defaultValue);
}

QString InstallSettings::databasePassword() const
{
    return value(QStringLiteral("Database"), QStringLiteral("Password"));
}
