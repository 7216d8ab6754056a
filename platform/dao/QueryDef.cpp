/*
 * Holds a stored query's name and SQL with its database; opening rows passes the query's name, not
 * its SQL, to the database.
 */
#include "platform/dao/QueryDef.h"

#include "platform/dao/Database.h"

namespace dao {

QueryDef::QueryDef(std::shared_ptr<Database> database, QString name, QString sql)
    : m_database(std::move(database))
    , m_name(std::move(name))
    , m_sql(std::move(sql))
{
}

std::shared_ptr<Recordset> QueryDef::openRecordset() const
{
    return m_database->openRecordset(m_name);
}

} // namespace dao
