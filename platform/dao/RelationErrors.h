#pragma once

#include <QVariantList>

namespace dao::detail {

class Connection;
struct TableInfo;

// The engine's numbered errors for a write that a relation refused (SQLite
// reports only that some foreign key failed).

// An insert or update of a row of table with these values (in field order):
// 3201 naming the parent table when a row the values refer to is missing,
// else 3200 as for a delete.
[[noreturn]] void raiseWriteRefused(Connection &connection, const TableInfo &table, const QVariantList &newValues);
// A delete of a row of table: 3200 naming a table whose rows still refer to
// it, one whose relation does not cascade deletes when there is one.
[[noreturn]] void raiseDeleteRefused(Connection &connection, const TableInfo &table);

} // namespace dao::detail
