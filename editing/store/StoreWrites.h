#pragma once

#include "platform/dao/Recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace dao {
class Database;
}

// The building blocks of the catalogue store's writes (see CatalogueStore.h for
// how an operation is put together from them).
namespace store {

// Runs `write` in one transaction of the default workspace: all of it is committed,
// or, when it throws, all of it is rolled back and the failure passes on.
void inTransaction(const std::function<void()> &write);

// The table's row of this key, found afresh; throws 3021 when it is gone.
std::shared_ptr<dao::Recordset> rowByKey(dao::Database &db, const QString &table, const dao::Recordset::Criteria &key);

// Writes the values into the recordset's current row (adding: into a new row)
// and reports whether anything had to change; a row without changes is left
// untouched. Text compares with its letter case: a change of case is stored.
bool writeRow(dao::Recordset &rs, const QList<QPair<QString, QVariant>> &values, bool adding);

// Adds a row to the table (originalKey ""), or rewrites the row whose key field
// holds originalKey (3021 when there is none).
bool storeRow(dao::Database &db, const QString &table, const QString &keyField, const QString &originalKey,
              const QList<QPair<QString, QVariant>> &values);

// Runs one statement that must change exactly `expected` rows; any other count
// throws 3021 naming the table, so that the transaction around it rolls back.
void executeChanging(dao::Database &db, const QString &sql, const QVariantList &parameters, int expected,
                     const QString &table);

// Null for an empty text, as the catalogue stores an empty optional field.
QVariant textOrNull(const QString &text);

} // namespace store
