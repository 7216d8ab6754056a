#pragma once

#include "platform/dao/Field.h"

#include <QString>

namespace dao::detail {

class Connection;

// Structural changes to a table: append a field, delete a field, change a Text field's size.
// Where SQLite cannot alter a column in place, the table is rebuilt inside one transaction
// with foreign keys off: rows (with their row ids), key, unique constraints, relations,
// collations, indexes and triggers are carried over, and the relations are checked before
// the change is committed.
class SchemaEditor
{
public:
    explicit SchemaEditor(Connection &connection);

    void appendField(const QString &table, const Field &field);
    void deleteField(const QString &table, const QString &field);
    void resizeTextField(const QString &table, const QString &field, int size);

    // For every relation that carries key changes into the referring rows, a trigger that also
    // carries a change of letter case only (the collation finds the old and the new key equal,
    // so SQLite's own cascade does not fire for it).
    void addCaseCascadeTriggers();

    // Column definition for a new field: "name" TYPE [NOT NULL DEFAULT ...] [COLLATE UNICASE].
    static QString columnDefinition(const Field &field);

private:
    struct ColumnChange
    {
        QString drop;   // column left out of the new table
        QString resize; // Text column whose size changes
        int newSize = 0;
    };
    void rebuild(const QString &table, const ColumnChange &change);

    Connection &m_connection;
};

} // namespace dao::detail
