#pragma once

#include "platform/dao/Field.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dao::detail {

// A relation as the child table declares it.
struct ForeignKey
{
    QString parent;
    QStringList from; // child columns
    QStringList to;   // parent columns
    QString onUpdate; // "CASCADE", "RESTRICT", "NO ACTION", ...
    QString onDelete;
};

// What the engine layer knows of one table, read from the schema.
struct TableInfo
{
    QString name;
    QList<Field> fields;
    QList<int> keyColumns; // primary key, in key order; empty: rows in insertion order
    QList<ForeignKey> foreignKeys;
    QString columnList; // "c1","c2",... quoted, in field order

    // Index of a field by name, letter case ignored; -1 when there is none.
    int indexOf(const QString &fieldName) const;
};

// Quotes an identifier for SQL text: "name" with embedded quotes doubled.
QString quoteId(const QString &name);

} // namespace dao::detail
