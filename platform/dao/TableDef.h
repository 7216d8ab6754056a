#pragma once

#include "platform/dao/Field.h"

#include <QList>
#include <QString>
#include <memory>

namespace dao {

class Database;

// The definition of one table: its fields, read fresh from the schema on every call.
class TableDef
{
public:
    TableDef(std::shared_ptr<Database> database, QString name);

    QString name() const { return m_name; }
    int fieldCount() const;
    QList<Field> fields() const;
    bool hasField(const QString &name) const;
    Field field(const QString &name) const; // missing: 3265
    QStringList keyFields() const;

    // A new field, not yet part of the table (size 0: the type's own size, 255 for Text).
    Field createField(const QString &name, int type, int size = 0) const;
    // Appends the field as the table's last field (name in use: 3191).
    void append(const Field &field);
    // Deletes a field (missing: 3265; part of the key, an index or a relation: 3280).
    void deleteField(const QString &name);
    // Changes the size of a Text field, keeping its values (a value longer than size: 3163).
    void resizeField(const QString &name, int size);

private:
    std::shared_ptr<Database> m_database;
    QString m_name;
};

} // namespace dao
