#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

namespace dao {
class Database;
}

// How the catalogue's operations write: every multi-step write in one transaction
// of the default workspace, each statement by key and checked for the rows it was
// meant to change.
namespace StoreTransaction {

// Runs write in one transaction: committed when it returns, rolled back when it
// throws (the error is thrown on).
void run(const std::function<void()> &write);

// Runs one writing statement and checks that it changed exactly `rows` rows;
// otherwise throws 3021 (no current record) naming the table.
void expectRows(dao::Database &db, const QString &table, const QString &sql, const QVariantList &parameters,
                int rows = 1);

} // namespace StoreTransaction
