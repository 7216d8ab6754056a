/*
 * Opens a recordset on demand from a database path and a record source, opening the database
 * through the default workspace whenever the held one is missing or closed. recordset() and
 * database() refresh lazily, and close() drops both.
 */
#include "platform/dao/DataControl.h"

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

namespace dao {

DataControl::~DataControl()
{
    close();
}

// A new path closes what is open so the next use opens the new file; the same path keeps it.
void DataControl::setDatabaseName(const QString &path)
{
    if (path != m_databaseName) {
        close();
        m_databaseName = path;
    }
}

void DataControl::setRecordSource(const QString &source)
{
    m_recordSource = source;
}

void DataControl::refresh()
{
    // The old recordset is closed before the source is checked, so an empty source still leaves
    // nothing open.
    if (m_recordset)
        m_recordset->close();
    m_recordset.reset();
    if (m_recordSource.isEmpty())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("record source"));
    if (!m_database || !m_database->isOpen())
        m_database = Engine::instance().defaultWorkspace().openDatabase(m_databaseName, false, m_readOnly);
    m_recordset = m_database->openRecordset(m_recordSource);
}

std::shared_ptr<Recordset> DataControl::recordset()
{
    if (!m_recordset || !m_recordset->isOpen())
        refresh();
    return m_recordset;
}

std::shared_ptr<Database> DataControl::database()
{
    if (!m_database || !m_database->isOpen())
        recordset();
    return m_database;
}

Recordset::EditMode DataControl::editMode() const
{
    return m_recordset && m_recordset->isOpen() ? m_recordset->editMode() : Recordset::dbEditNone;
}

void DataControl::close()
{
    if (m_recordset)
        m_recordset->close();
    m_recordset.reset();
    m_database.reset();
}

} // namespace dao
