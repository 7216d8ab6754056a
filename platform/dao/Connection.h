#pragma once

#include "platform/dao/Statement.h"
#include "platform/dao/TableInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao::detail {

// The one native SQLite connection of this process to one file (by canonical path), shared by
// every handle on that file and closed with the last of them. It registers the UNICASE
// collation and the folding LIKE, turns foreign keys on, caches prepared statements and the
// table definitions, and maps SQLite failures to the old engine's numbers.
class Connection
{
public:
    static constexpr const char *Collation = "UNICASE";

    // The connection to an existing file, shared when one is open already. Never creates a file.
    static std::shared_ptr<Connection> acquire(const QString &path);
    // Every connection open in this process.
    static QList<std::shared_ptr<Connection>> all();
    // Makes the collation and LIKE known to a native connection.
    static void registerFunctions(sqlite3 *db);

    Connection(sqlite3 *db, QString path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }

    // Handle bookkeeping for the password rule and exclusive opens.
    int handles = 0;
    int passwordHandles = 0;
    bool exclusive = false;
    bool hasPassword = false;

    Statement prepare(const QString &sql);     // cached; reset after use
    Statement prepareOnce(const QString &sql); // not cached; finalized after use
    void exec(const QString &sql);             // statements without rows; throws the mapped error
    void execRaw(const char *sql);

    // Table definitions; nullptr when name is no table of the user (views and private tables
    // are none). Names compare without regard to letter case.
    std::shared_ptr<const TableInfo> table(const QString &name);
    QStringList tableNames();
    QStringList viewNames();
    QString viewSql(const QString &name);    // the stored query's SELECT text; empty when none
    QString objectName(const QString &name); // the stored spelling of a table or view; empty when none

    // Keysets still being read as their recordsets walk (see Recordset). Each is read whole
    // before anything can change a row through this connection: beforeChange() runs the
    // completions, and every statement that may write calls it first.
    void addPendingKeyset(const void *owner, std::function<void()> complete);
    void removePendingKeyset(const void *owner);
    void beforeChange();

    // Forget cached statements and definitions after the schema changed.
    void schemaChanged();
    // Changes whenever a row or the schema changes through this connection.
    quint64 generation() const;

    // Transaction nesting of the default workspace, applied to this connection.
    int txDepth = 0;
    void beginLevel();
    void commitLevel();
    void rollbackLevel();

    // Throws the engine error for an SQLite failure code.
    [[noreturn]] void raise(int rc, const QString &context = QString());

private:
    sqlite3 *m_db;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables; // key: case-folded name
    quint64 m_schemaGeneration = 0;
    std::vector<std::pair<const void *, std::function<void()>>> m_pendingKeysets;
};

} // namespace dao::detail
