#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>

struct sqlite3_stmt;

namespace dao {

namespace detail {
class Connection;
}
class Database;

// The current row of Database::readRows. It reads the statement's columns in place, so it
// is valid only inside the callback it is handed to, and a text view only until the row
// ends. Column numbers start at 0; a number past the last reads as Null.
class RowView
{
public:
    int columnCount() const;
    QString columnName(int column) const;

    bool isNull(int column) const;
    qint64 integer(int column) const; // Null: 0
    double real(int column) const;    // Null: 0.0
    // The value as UTF-16 text, without a copy. Null gives a null view (isNull() true);
    // an empty text gives an empty view that is not null.
    QStringView text(int column) const;
    // The value as SQLite's own UTF-8 text, without a copy or a conversion; Null and empty
    // as for text(). Read a column either as text() or as utf8() within one row, not both.
    QByteArrayView utf8(int column) const;
    // The value in its storage form: Null, qint64, double, QString or QByteArray (a copy).
    QVariant value(int column) const;

private:
    friend class Database;
    RowView(detail::Connection *connection, sqlite3_stmt *stmt)
        : m_connection(connection)
        , m_stmt(stmt)
    {
    }

    detail::Connection *m_connection;
    sqlite3_stmt *m_stmt;
};

} // namespace dao
