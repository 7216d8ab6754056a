#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace dao {

class Database;

// A session of the engine: opens databases and runs transactions over them.
// Transactions nest (each BeginTrans needs its CommitTrans or Rollback) and cover every
// database file open in the process, since each file has one connection.
class Workspace
{
public:
    Workspace() = default;
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    // Opens an existing catalogue file; never creates one (missing: 3024, bad folder: 3044).
    // connect is "" or ";PWD=<password>". A file with a password opens with the right password
    // (wrong: 3031), or by path alone only while a handle opened with the password is open on it
    // in this process (otherwise 3031). exclusive: no other handle may use the file while this
    // one is open (3045). readOnly: writes through this handle fail with 3027.
    std::shared_ptr<Database> openDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                                           const QString &connect = QString());

    // Creates a database file from an SQL script and gives it the password (none when empty).
    // Fails with 3204 when the file exists; nothing is left behind when the script fails.
    void createDatabase(const QString &path, const QString &sqlScript, const QString &password);
    // Removes what a creation of this file that was cut off part-way (a killed process)
    // left beside it. Only for a caller that knows no other process is creating the file.
    static void removeUnfinishedCreations(const QString &path);

    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Databases opened through this workspace and still open.
    QList<std::shared_ptr<Database>> databases() const;
    // Closes them all (with their recordsets); an open transaction is rolled back first.
    void closeAll();

    // The password part of a connect string; empty when it has none.
    static QString passwordOf(const QString &connect);

private:
    mutable std::vector<std::weak_ptr<Database>> m_databases;
    int m_depth = 0;
};

} // namespace dao
