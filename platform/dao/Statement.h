#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace dao::detail {

class Connection;

// A prepared statement borrowed from a connection's cache for one use. It is reset when
// this object goes, so no statement stays open between calls of the engine layer.
class Statement
{
public:
    Statement(Connection *connection, sqlite3_stmt *stmt, bool owned);
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;
    ~Statement();

    void bind(int index, const QVariant &value); // 1-based
    void bindAll(const QVariantList &values);
    // Steps once: true for a row, false when done; a failure throws the mapped engine error.
    bool step();
    // Steps until done and returns the rows changed.
    int run();

    int columnCount() const;
    QVariant column(int i) const; // storage form: Null, qint64, double, QString, QByteArray
    qint64 columnInt(int i) const;
    sqlite3_stmt *raw() const { return m_stmt; }

private:
    Connection *m_connection;
    sqlite3_stmt *m_stmt;
    bool m_owned;
};

} // namespace dao::detail
