/*
 * Creates the catalogue from the template script only when no file exists at the path. The whole
 * SQL text and the password go to the default workspace in one createDatabase call.
 */
#include "core/CatalogueInstaller.h"

#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <QFileInfo>

CatalogueInstaller::CatalogueInstaller(QString templatePath, QString password)
    : m_templatePath(std::move(templatePath))
    , m_password(std::move(password))
{
}

bool CatalogueInstaller::installIfMissing(const QString &databasePath) const
{
    // This runs before the existence test, so leftovers of an interrupted creation are gone before
    // a new creation starts.
    dao::Workspace::removeUnfinishedCreations(databasePath);
    if (QFileInfo::exists(databasePath))
        return false;
    QFile script(m_templatePath);
    if (!script.open(QIODevice::ReadOnly))
        throw dao::Error(
            dao::ErrorCode::FileNotFound,
            QStringLiteral("The catalogue template '%1' cannot be read: %2").arg(m_templatePath, script.errorString()));
    const QString sql = QString::fromUtf8(script.readAll());
    dao::Engine::instance().defaultWorkspace().createDatabase(databasePath, sql, m_password);
    return true;
}
