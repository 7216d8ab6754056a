/*
 * Reads the statement's current row through SQLite's column accessors, so each result reflects
 * whatever row the statement is on at the time of the call. text and utf8 return views into
 * SQLite's own buffers and tell a Null apart from an empty text and from a failed conversion.
 * value copies a column into a QVariant chosen by its storage class.
 */
#include "platform/dao/RowView.h"

#include "platform/dao/Connection.h"

#include <sqlite3.h>

namespace dao {

int RowView::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString RowView::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool RowView::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 RowView::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double RowView::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QStringView RowView::text(int column) const
{
    // The pointer stays valid until the statement steps on, as long as this column is not
    // read again in another form (the byte count asked for is that of the same UTF-16 form).
    const void *text = sqlite3_column_text16(m_stmt, column);
    if (text)
        return QStringView(static_cast<const char16_t *>(text),
                           qsizetype(sqlite3_column_bytes16(m_stmt, column)) / qsizetype(sizeof(char16_t)));
    // A null pointer means either a Null column or a failed conversion, and the column type tells
    // which.
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return QStringView();
    // Running out of memory is raised through the connection; any other failure yields an empty
    // view that is not null.
    if (sqlite3_errcode(m_connection->handle()) == SQLITE_NOMEM)
        m_connection->raise(SQLITE_NOMEM);
    return QStringView(u"", 0);
}

QByteArrayView RowView::utf8(int column) const
{
    const unsigned char *text = sqlite3_column_text(m_stmt, column);
    if (text)
        return QByteArrayView(reinterpret_cast<const char *>(text), qsizetype(sqlite3_column_bytes(m_stmt, column)));
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return QByteArrayView();
    if (sqlite3_errcode(m_connection->handle()) == SQLITE_NOMEM)
        m_connection->raise(SQLITE_NOMEM);
    return QByteArrayView("", 0);
}

QVariant RowView::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB:
        // The blob is copied, so the variant outlives the row.
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    default: return QVariant(text(column).toString()); // the same UTF-16 form text() hands out
    }
}

} // namespace dao
