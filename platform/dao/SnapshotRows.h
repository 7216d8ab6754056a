#pragma once

#include "platform/dao/Field.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

namespace dao::detail {

class Connection;

// The rows of a stored query or SQL, read whole at the open.
struct SnapshotRows
{
    // Typed by the columns' declared types; a column without one (an
    // expression) takes the type of its first value that is not Null.
    QList<Field> fields;
    std::vector<QVariantList> rows; // values as the fields' types give them
};

// Runs a read-only statement with its parameters (?1 ...). Not a SELECT, or
// not as many parameters as it takes: 3001.
SnapshotRows readSnapshot(Connection &connection, const QString &sql, const QVariantList &parameters);

} // namespace dao::detail
