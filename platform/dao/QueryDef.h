#pragma once

#include <QString>
#include <memory>

namespace dao {

class Database;
class Recordset;

// A stored query: a named SELECT kept in the file.
class QueryDef
{
public:
    QueryDef(std::shared_ptr<Database> database, QString name, QString sql);

    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    // A read-only snapshot of the query's rows.
    std::shared_ptr<Recordset> openRecordset() const;

private:
    std::shared_ptr<Database> m_database;
    QString m_name;
    QString m_sql;
};

} // namespace dao
