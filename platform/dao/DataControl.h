#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <memory>

namespace dao {

class Database;

// A data control: a database path and a record source (a table or stored query name),
// opened through the default workspace by path alone. Refresh opens or reopens its recordset;
// Recordset opens it on first use.
class DataControl
{
public:
    DataControl() = default;
    ~DataControl();
    DataControl(const DataControl &) = delete;
    DataControl &operator=(const DataControl &) = delete;

    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }
    void setRecordSource(const QString &source);
    QString recordSource() const { return m_recordSource; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool readOnly() const { return m_readOnly; }

    // Opens the database when it is not open (or its path changed) and the record source again;
    // the first row becomes current.
    void refresh();
    std::shared_ptr<Recordset> recordset();
    std::shared_ptr<Database> database();
    // The recordset's edit mode; dbEditNone while nothing is open.
    Recordset::EditMode editMode() const;
    // Closes the recordset and releases the database.
    void close();

private:
    QString m_databaseName;
    QString m_recordSource;
    bool m_readOnly = false;
    std::shared_ptr<Database> m_database;
    std::shared_ptr<Recordset> m_recordset;
};

} // namespace dao
