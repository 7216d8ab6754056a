/*
 * Gives a view of one table's definition by name. Each query looks up the connection's current
 * TableInfo again, so the next call sees any schema change, and no table info is held between
 * calls. Each field change first checks that the database is writable, then goes through a
 * SchemaEditor on the same connection.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/SchemaEditor.h"

namespace dao {

TableDef::TableDef(std::shared_ptr<Database> database, QString name)
    : m_database(std::move(database))
    , m_name(std::move(name))
{
}

namespace {
// A table missing from the connection's schema becomes an ItemNotFound error naming the table.
std::shared_ptr<const detail::TableInfo> infoOf(Database &db, const QString &name)
{
    auto info = db.connection().table(name);
    if (!info)
        throw Error::make(ErrorCode::ItemNotFound, name);
    return info;
}
} // namespace

int TableDef::fieldCount() const
{
    return int(infoOf(*m_database, m_name)->fields.size());
}

QList<Field> TableDef::fields() const
{
    return infoOf(*m_database, m_name)->fields;
}

bool TableDef::hasField(const QString &name) const
{
    return infoOf(*m_database, m_name)->indexOf(name) >= 0;
}

Field TableDef::field(const QString &name) const
{
    auto info = infoOf(*m_database, m_name);
    const int i = info->indexOf(name);
    // The lookup ignores letter case through indexOf; no match throws ItemNotFound with the
    // field's name.
    if (i < 0)
        throw Error::make(ErrorCode::ItemNotFound, name);
    return info->fields.at(i);
}

QStringList TableDef::keyFields() const
{
    auto info = infoOf(*m_database, m_name);
    QStringList out;
    // keyColumns holds field indexes in key order, mapped here to names; a table without a key
    // gives an empty list.
    for (int k : info->keyColumns)
        out.append(info->fields.at(k).name);
    return out;
}

Field TableDef::createField(const QString &name, int type, int size) const
{
    Field f;
    f.name = name;
    f.type = type;
    // Example: createField("Note", dbText) gives size 255, and with size 40 it gives 40; every
    // other type takes Field::defaultSize whatever size is passed.
    f.size = type == dbText ? (size > 0 ? size : 255) : Field::defaultSize(type);
    if (type == dbBoolean)
        f.defaultValue = false;
    return f;
}

void TableDef::append(const Field &field)
{
    m_database->checkWritable();
    detail::SchemaEditor(m_database->connection()).appendField(m_name, field);
}

void TableDef::deleteField(const QString &name)
{
    m_database->checkWritable();
    detail::SchemaEditor(m_database->connection()).deleteField(m_name, name);
}

void TableDef::resizeField(const QString &name, int size)
{
    m_database->checkWritable();
    detail::SchemaEditor(m_database->connection()).resizeTextField(m_name, name, size);
}

} // namespace dao
