/*
 * Wraps a shared Connection and keeps its counters (handles, password handles, the exclusive flag)
 * in step with this handle: the constructor raises them and close lowers them once. Every
 * operation goes through connection() or sharedConnection(), which throw ObjectInvalid after
 * close. Recordsets opened here are held as weak pointers and closed with the handle, and calls
 * that change the schema make the connection forget its caches.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RowView.h"
#include "platform/dao/TableDef.h"

#include <sqlite3.h>

namespace dao {

using detail::quoteId;

Database::Database(std::shared_ptr<detail::Connection> connection, QString name, bool readOnly, bool exclusive,
                   bool withPassword)
    : m_connection(std::move(connection))
    , m_name(std::move(name))
    , m_readOnly(readOnly)
    , m_exclusive(exclusive)
    , m_withPassword(withPassword)
{
    ++m_connection->handles;
    if (m_withPassword)
        ++m_connection->passwordHandles;
    if (m_exclusive)
        m_connection->exclusive = true;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (!m_connection)
        return;
    for (const auto &w : m_recordsets)
        if (auto rs = w.lock())
            rs->close();
    m_recordsets.clear();
    --m_connection->handles;
    if (m_withPassword)
        --m_connection->passwordHandles;
    if (m_exclusive) {
        m_connection->exclusive = false;
        sqlite3_exec(m_connection->handle(), "PRAGMA locking_mode=NORMAL; SELECT count(*) FROM sqlite_master", nullptr,
                     nullptr, nullptr);
    }
    m_connection.reset();
}

detail::Connection &Database::connection() const
{
    if (!m_connection)
        throw Error::make(ErrorCode::ObjectInvalid);
    return *m_connection;
}

std::shared_ptr<detail::Connection> Database::sharedConnection() const
{
    if (!m_connection)
        throw Error::make(ErrorCode::ObjectInvalid);
    return m_connection;
}

// Refuses both a handle opened read-only and a file SQLite itself opened read-only;
// sqlite3_db_readonly gives 1 only for the latter.
void Database::checkWritable() const
{
    if (!m_connection)
        throw Error::make(ErrorCode::ObjectInvalid);
    if (m_readOnly || sqlite3_db_readonly(m_connection->handle(), "main") == 1)
        throw Error::make(ErrorCode::ReadOnly);
}

QStringList Database::tableNames() const
{
    return connection().tableNames();
}

TableDef Database::tableDef(const QString &name)
{
    auto info = connection().table(name);
    if (!info)
        throw Error::make(ErrorCode::ItemNotFound, name);
    // The TableDef carries the stored spelling, not the caller's.
    return TableDef(shared_from_this(), info->name);
}

QStringList Database::queryDefNames() const
{
    return connection().viewNames();
}

QueryDef Database::queryDef(const QString &name)
{
    auto &c = connection();
    const QString stored = c.objectName(name);
    if (stored.isEmpty() || !c.viewNames().contains(stored))
        throw Error::make(ErrorCode::ItemNotFound, name);
    return QueryDef(shared_from_this(), stored, c.viewSql(stored));
}

// Checks run in order: closed handle, read-only, empty name, then any table or view of that name
// in any letter case. Trailing semicolons are chopped so the text can follow AS.
QueryDef Database::createQueryDef(const QString &name, const QString &sql)
{
    auto &c = connection();
    checkWritable();
    if (name.trimmed().isEmpty())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("query name"));
    if (!c.objectName(name).isEmpty())
        throw Error::make(ErrorCode::ObjectExists, name);
    QString select = sql.trimmed();
    while (select.endsWith(QLatin1Char(';')))
        select.chop(1);
    {
        // The text must be one SELECT: anything else is refused before it reaches the schema.
        detail::Statement st = c.prepareOnce(select);
        // Preparing compiles without running; prepareOnce already refuses a second statement, and
        // this refuses a writing one or one with ? parameters, which cannot be a view body.
        if (!sqlite3_stmt_readonly(st.raw()) || sqlite3_bind_parameter_count(st.raw()) > 0)
            throw Error::make(ErrorCode::InvalidArgument,
                              QStringLiteral("a stored query needs a SELECT without parameters"));
    }
    c.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteId(name), select));
    c.schemaChanged();
    return QueryDef(shared_from_this(), name, select);
}

void Database::deleteQueryDef(const QString &name)
{
    auto &c = connection();
    checkWritable();
    const QString stored = c.objectName(name);
    if (stored.isEmpty() || !c.viewNames().contains(stored))
        throw Error::make(ErrorCode::ItemNotFound, name);
    c.exec(QStringLiteral("DROP VIEW %1").arg(quoteId(stored)));
    c.schemaChanged();
}

// A user table opens as a table recordset; any other stored name, such as a view, opens as a
// snapshot of SELECT * from it; text beginning with SELECT runs as given; anything else is
// NoSuchTableOrQuery.
std::shared_ptr<Recordset> Database::openRecordset(const QString &source)
{
    auto &c = connection();
    std::shared_ptr<Recordset> rs;
    if (auto table = c.table(source)) {
        rs = Recordset::openTable(shared_from_this(), table);
    } else {
        const QString stored = c.objectName(source);
        if (!stored.isEmpty())
            rs = Recordset::openSnapshot(shared_from_this(), stored,
                                         QStringLiteral("SELECT * FROM %1").arg(quoteId(stored)), {});
        else if (source.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            rs = Recordset::openSnapshot(shared_from_this(), source, source, {});
        else
            throw Error::make(ErrorCode::NoSuchTableOrQuery, source);
    }
    m_recordsets.push_back(rs);
    return rs;
}

std::shared_ptr<Recordset> Database::openRecordset(const QString &sql, const QVariantList &parameters)
{
    connection();
    auto rs = Recordset::openSnapshot(shared_from_this(), sql, sql, parameters);
    m_recordsets.push_back(rs);
    return rs;
}

// A stored name is read as SELECT * from it, any other text as SQL; one RowView over the statement
// is passed for every row, and the count of rows read is returned.
int Database::readRows(const QString &source, const QVariantList &parameters,
                       const std::function<void(const RowView &)> &onRow)
{
    // Held for the whole read: onRow may close this handle.
    const std::shared_ptr<detail::Connection> c = sharedConnection();
    const QString stored = c->objectName(source);
    detail::Statement st =
        c->prepareOnce(stored.isEmpty() ? source : QStringLiteral("SELECT * FROM %1").arg(quoteId(stored)));
    // BEGIN, COMMIT and the like count as read-only to SQLite but return no columns.
    if (!sqlite3_stmt_readonly(st.raw()) || st.columnCount() == 0)
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("reading rows needs a SELECT"));
    // An exact match is needed: a query with two ? takes a list of two values.
    if (sqlite3_bind_parameter_count(st.raw()) != parameters.size())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("parameter count"));
    st.bindAll(parameters);
    const RowView row(c.get(), st.raw());
    int count = 0;
    while (st.step()) {
        ++count;
        onRow(row);
    }
    return count;
}

// Only writing statements need a writable handle, so a SELECT runs on a read-only one. A schema
// change is spotted from the first six characters of the trimmed text: CREATE, DROP followed by a
// space or ALTER followed by a space, in any case.
int Database::execute(const QString &sql, const QVariantList &parameters)
{
    auto &c = connection();
    detail::Statement st = c.prepareOnce(sql);
    const bool writes = !sqlite3_stmt_readonly(st.raw());
    if (writes)
        checkWritable();
    st.bindAll(parameters);
    const int changed = st.run();
    const QString head = sql.trimmed().left(6).toUpper();
    if (head == QLatin1String("CREATE") || head == QLatin1String("DROP ") || head == QLatin1String("ALTER "))
        c.schemaChanged();
    return changed;
}

// Closed or expired recordsets are skipped but stay in the list until close.
QList<std::shared_ptr<Recordset>> Database::recordsets() const
{
    QList<std::shared_ptr<Recordset>> out;
    for (const auto &w : m_recordsets)
        if (auto rs = w.lock(); rs && rs->isOpen())
            out.append(rs);
    return out;
}

} // namespace dao
