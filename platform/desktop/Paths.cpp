/*
 * Resolves the data and share folders from environment variables with fallbacks. Only dataFolder
 * touches the disk, creating the folder. The file helpers join a name onto the configured path
 * without creating anything.
 */
#include "platform/desktop/Paths.h"

#include <QCoreApplication>
#include <QDir>

QString Paths::dataFolderPath()
{
    const QString home = qEnvironmentVariable("ORVAK_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // XDG asks to ignore a relative path here.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Orvak"));
}

QString Paths::dataFolder()
{
    const QString path = dataFolderPath();
    // mkpath also succeeds when the folder already exists. The empty result is kept only for a
    // folder that cannot be made.
    if (!QDir().mkpath(path))
        return QString();
    return path;
}

QString Paths::shareFolder()
{
    const QString share = qEnvironmentVariable("ORVAK_SHARE_DIR");
    if (!share.isEmpty())
        return QDir::cleanPath(share);
    // Without an application object the executable's folder is not available, so the working
    // folder stands in. The share folder is then resolved from there.
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/orvak"));
}

QString Paths::dataFile(const QString &name)
{
    return dataFolderPath() + QLatin1Char('/') + name;
}

QString Paths::shareFile(const QString &name)
{
    return shareFolder() + QLatin1Char('/') + name;
}
