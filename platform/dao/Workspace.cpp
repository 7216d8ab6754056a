/*
 * Manages the open databases and a transaction depth that every cached connection follows.
 * openDatabase takes the shared connection for a path, checks exclusive use and the password,
 * raises the connection to the current depth and keeps a weak reference to the new Database.
 * beginTrans, commitTrans and rollback move all connections one level together. createDatabase
 * builds a new file under a temporary name and publishes it with a hard link.
 */
#include "platform/dao/Workspace.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/dao/SchemaEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace dao {

QString Workspace::passwordOf(const QString &connect)
{
    // The connect string is split on ';' into key=value parts. The first PWD key, matched without
    // letter case, gives everything after its '=', which may be empty.
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return QString();
}

std::shared_ptr<Database> Workspace::openDatabase(const QString &path, bool exclusive, bool readOnly,
                                                  const QString &connect)
{
    const QString password = passwordOf(connect);
    // withPassword looks only for "PWD=", so "PWD=" with nothing after it still counts as giving a
    // password and is checked.
    const bool withPassword = connect.contains(QLatin1String("PWD="), Qt::CaseInsensitive);
    auto connection = detail::Connection::acquire(path);
    // An exclusively opened connection refuses every further open, and an exclusive open is
    // refused while the connection already has handles.
    if (connection->exclusive || (exclusive && connection->handles > 0))
        throw Error::make(ErrorCode::FileInUse, path);
    // On a protected file, a given password must verify; without one, the open succeeds only if a
    // handle opened with a password is still open.
    if (connection->hasPassword) {
        if (withPassword) {
            if (!PasswordVerifier::check(connection->handle(), password))
                throw Error::make(ErrorCode::NotValidPassword);
        } else if (connection->passwordHandles == 0) {
            throw Error::make(ErrorCode::NotValidPassword);
        }
    }
    if (exclusive) {
        sqlite3 *db = connection->handle();
        // Exclusive locking mode keeps the lock after a transaction ends, so this empty exclusive
        // transaction takes and holds the file lock. If the lock cannot be taken, normal mode is
        // restored and FileInUse is thrown.
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // After returning to normal mode, SQLite releases the exclusive lock only on the next
            // access, which this read provides.
            sqlite3_exec(db, "PRAGMA locking_mode=NORMAL; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                         nullptr);
            throw Error::make(ErrorCode::FileInUse, path);
        }
    }
    // A database opened inside a workspace transaction joins it at the same depth, so a later
    // commit or rollback covers it too.
    while (connection->txDepth < m_depth)
        connection->beginLevel();
    auto database =
        std::make_shared<Database>(connection, path, readOnly, exclusive, withPassword && connection->hasPassword);
    // Expired weak references are pruned on each open, so the list does not keep growing.
    std::erase_if(m_databases, [](const std::weak_ptr<Database> &w) { return w.expired(); });
    m_databases.push_back(database);
    return database;
}

namespace {
// The name a file takes while it is being created, before it is published under its own.
const QString CreatingSuffix = QStringLiteral(".creating-");
} // namespace

void Workspace::removeUnfinishedCreations(const QString &path)
{
    const QFileInfo info(path);
    // Leftover temporary files from an interrupted createDatabase have names that start with the
    // file name followed by CreatingSuffix.
    const QString prefix = info.fileName() + CreatingSuffix;
    const QDir dir = info.dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix))
            QFile::remove(dir.filePath(name));
    }
}

void Workspace::createDatabase(const QString &path, const QString &sqlScript, const QString &password)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.dir().exists())
        throw Error::make(ErrorCode::InvalidPath, path);
    if (info.exists())
        throw Error::make(ErrorCode::DatabaseExists, path);
    // A random eight-digit hex suffix keeps two creations of the same path from sharing a
    // temporary name.
    const QString temp = path + CreatingSuffix +
                         QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray tempName = QFile::encodeName(temp);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(tempName.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails, so the handle is closed and
        // any partly created file removed.
        sqlite3_close_v2(db);
        QFile::remove(temp);
        throw Error::make(ErrorCode::InvalidPath, path);
    }
    sqlite3_extended_result_codes(db, 1);
    detail::Connection::registerFunctions(db);
    try {
        detail::Connection connection(db, temp); // closes db when it goes
        connection.execRaw("PRAGMA foreign_keys=ON");
        // The script, the case triggers and the password are written in one transaction; on any
        // failure the temporary file is removed and the error passed on.
        connection.execRaw("BEGIN");
        connection.exec(sqlScript);
        detail::SchemaEditor(connection).addCaseCascadeTriggers();
        if (!password.isEmpty())
            PasswordVerifier::store(db, password);
        connection.execRaw("COMMIT");
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // Publish the finished file under its name, never replacing a file that appeared meanwhile.
    if (::link(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        QFile::remove(temp);
        throw Error::make(error == EEXIST ? ErrorCode::DatabaseExists : ErrorCode::InvalidPath, path);
    }
    QFile::remove(temp);
}

void Workspace::beginTrans()
{
    // Every connection is brought to at least one level above the current depth before the depth
    // grows.
    for (const auto &c : detail::Connection::all())
        while (c->txDepth <= m_depth)
            c->beginLevel();
    ++m_depth;
}

void Workspace::commitTrans()
{
    if (m_depth == 0)
        throw Error::make(ErrorCode::NoTransaction);
    // Only connections at or above the depth being ended commit a level; openDatabase raises any
    // connection opened later to that depth.
    for (const auto &c : detail::Connection::all())
        if (c->txDepth >= m_depth)
            c->commitLevel();
    --m_depth;
}

void Workspace::rollback()
{
    if (m_depth == 0)
        throw Error::make(ErrorCode::NoTransaction);
    for (const auto &c : detail::Connection::all())
        if (c->txDepth >= m_depth)
            c->rollbackLevel();
    --m_depth;
}

QList<std::shared_ptr<Database>> Workspace::databases() const
{
    QList<std::shared_ptr<Database>> out;
    for (const auto &w : m_databases)
        if (auto d = w.lock(); d && d->isOpen())
            out.append(d);
    return out;
}

void Workspace::closeAll()
{
    // Open transaction levels are rolled back one by one before the databases close, so nothing
    // uncommitted is kept.
    while (m_depth > 0)
        rollback();
    for (const auto &d : databases())
        d->close();
    m_databases.clear();
}

} // namespace dao
