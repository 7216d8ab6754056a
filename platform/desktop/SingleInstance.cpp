#include "platform/desktop/SingleInstance.h"

#include "platform/desktop/Paths.h"

#include <QDir>
#include <QFileInfo>

SingleInstance::SingleInstance(const QString &lockFilePath)
    : m_path(lockFilePath)
{
    if (m_path.isEmpty()) {
        const QString folder = Paths::dataFolder();
        m_path = (folder.isEmpty() ? Paths::dataFolderPath() : folder) + QStringLiteral("/orvak.lock");
    }
}

SingleInstance::~SingleInstance()
{
    if (m_lock && m_first)
        m_lock->unlock();
}

bool SingleInstance::tryAcquire()
{
    if (m_first)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_path);
    // A running instance never refreshes its lock, so age alone must not make it stale;
    // QLockFile still takes over a lock whose process no longer exists.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
    // Held by another instance only when the lock names a process; a lock file that
    // cannot be read (a folder in its place, say) is no instance.
    qint64 pid = 0;
    QString host, application;
    m_heldByAnother = !m_first && m_lock->error() == QLockFile::LockFailedError &&
                      m_lock->getLockInfo(&pid, &host, &application) && pid > 0;
    if (!m_first) {
        switch (m_lock->error()) {
        case QLockFile::LockFailedError:
            m_error = m_heldByAnother ? QStringLiteral("Another instance of the program is running.")
                                      : QStringLiteral("The lock file %1 cannot be used.").arg(m_path);
            break;
        case QLockFile::PermissionError:
            m_error = QStringLiteral("The lock file %1 cannot be created.").arg(m_path);
            break;
        default: m_error = QStringLiteral("The lock file %1 cannot be used.").arg(m_path); break;
        }
    } else {
        m_error.clear();
    }
    return m_first;
}
