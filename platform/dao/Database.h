#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace dao {

namespace detail {
class Connection;
}
class QueryDef;
class Recordset;
class RowView;
class TableDef;

// An open database handle. Handles on one file share its native connection.
class Database : public std::enable_shared_from_this<Database>
{
public:
    Database(std::shared_ptr<detail::Connection> connection, QString name, bool readOnly, bool exclusive,
             bool withPassword);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return m_name; }
    bool isOpen() const { return m_connection != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    // Closes the handle and every recordset opened through it.
    void close();

    // Table definitions of the user's tables (never the engine's private tables).
    QStringList tableNames() const;
    TableDef tableDef(const QString &name); // missing: 3265

    // Stored queries.
    QStringList queryDefNames() const;
    QueryDef queryDef(const QString &name);                           // missing: 3265
    QueryDef createQueryDef(const QString &name, const QString &sql); // name in use: 3012
    void deleteQueryDef(const QString &name);                         // missing: 3265

    // A keyset recordset on a table (updatable), or a read-only snapshot of a stored query or
    // of an SQL SELECT. Unknown name: 3078.
    std::shared_ptr<Recordset> openRecordset(const QString &source);
    // A read-only snapshot of an SQL SELECT with its ? parameters bound to values.
    std::shared_ptr<Recordset> openRecordset(const QString &sql, const QVariantList &parameters);

    // Reads the rows of a SELECT once, forward, handing each to onRow in turn; returns the
    // number of rows. source is a table or stored query by name, or the SQL of one SELECT with
    // its ? parameters bound to values. Nothing is copied on the way: the row is read in place.
    // The statement is closed when this returns or throws (also when onRow throws), so it
    // never blocks a writer afterwards. A statement that would write, or returns no rows, or
    // a parameter count that does not match: 3001.
    int readRows(const QString &source, const QVariantList &parameters,
                 const std::function<void(const RowView &)> &onRow);

    // Runs one SQL statement with bound parameters; returns the rows it changed.
    int execute(const QString &sql, const QVariantList &parameters = QVariantList());

    // Recordsets opened through this handle and still open.
    QList<std::shared_ptr<Recordset>> recordsets() const;

    // For the engine layer's own classes.
    detail::Connection &connection() const; // closed: 3420
    std::shared_ptr<detail::Connection> sharedConnection() const;
    void checkWritable() const; // read-only: 3027

private:
    friend class Workspace;
    std::shared_ptr<detail::Connection> m_connection;
    QString m_name;
    bool m_readOnly;
    bool m_exclusive;
    bool m_withPassword;
    mutable std::vector<std::weak_ptr<Recordset>> m_recordsets;
};

} // namespace dao
