/*
 * Wraps one prepared SQLite statement for a single use. The constructor notifies the connection
 * before any statement that can write. bind and bindAll set parameters, step or run execute the
 * statement, and column and columnInt read the current row. An owned statement is finalized when
 * the object goes, while a borrowed one is reset and its bindings cleared so the connection can
 * hand it out again.
 */
#include "platform/dao/Statement.h"

#include "platform/dao/Connection.h"

#include <sqlite3.h>

namespace dao::detail {

Statement::Statement(Connection *connection, sqlite3_stmt *stmt, bool owned)
    : m_connection(connection)
    , m_stmt(stmt)
    , m_owned(owned)
{
    // beforeChange runs only for statements that can write. If it throws, an owned statement is
    // finalized here, because the destructor does not run for an object whose constructor threw.
    if (!sqlite3_stmt_readonly(m_stmt)) {
        try {
            m_connection->beforeChange();
        } catch (...) {
            if (m_owned)
                sqlite3_finalize(m_stmt);
            throw;
        }
    }
}

Statement::Statement(Statement &&other) noexcept
    : m_connection(other.m_connection)
    , m_stmt(other.m_stmt)
    , m_owned(other.m_owned)
{
    // Clearing the source's pointer makes its destructor return early, so the statement is reset
    // or finalized only once.
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (!m_stmt)
        return;
    if (m_owned) {
        sqlite3_finalize(m_stmt);
    } else {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

void Statement::bind(int index, const QVariant &v)
{
    if (v.isNull()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    switch (v.typeId()) {
    // A Boolean binds as 1 or 0, the same form SqlText::literal writes.
    case QMetaType::Bool: sqlite3_bind_int64(m_stmt, index, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: sqlite3_bind_int64(m_stmt, index, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(m_stmt, index, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is freed at the
        // end of this block.
        sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void Statement::bindAll(const QVariantList &values)
{
    // SQLite parameters are 1-based, so the list's first value goes to ?1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before raising leaves the statement reusable after the error.
    sqlite3_reset(m_stmt);
    m_connection->raise(rc);
}

int Statement::run()
{
    while (step()) {
    }
    // sqlite3_changes reports the rows changed by the connection's most recent insert, update or
    // delete, so it is read as soon as stepping ends.
    return sqlite3_changes(m_connection->handle());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QVariant Statement::column(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i)));
    // Any other type is SQLITE_TEXT, read as UTF-8 with its byte count so that embedded zero
    // characters are kept.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    }
}

qint64 Statement::columnInt(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

} // namespace dao::detail
