/*
 * Runs a read-only query once and copies every row into memory as converted values, along with a
 * Field for each result column. Column types come from the declared type where SQLite has one; for
 * other columns the type is taken from the first non-Null value seen. Values stay in storage form
 * while rows are read and are converted only after all rows are in, because a column's type may
 * not be known until a later row.
 */
#include "platform/dao/SnapshotRows.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueConverter.h"

#include <sqlite3.h>

namespace dao::detail {

namespace {

QVariant storageOf(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    default:
        // Blobs are read as text here too.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    }
}

} // namespace

SnapshotRows readSnapshot(Connection &connection, const QString &sql, const QVariantList &parameters)
{
    SnapshotRows out;
    Statement st = connection.prepareOnce(sql);
    // sqlite3_stmt_readonly refuses any statement that writes, so reading a snapshot never changes
    // data.
    if (!sqlite3_stmt_readonly(st.raw()))
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("a recordset needs a SELECT"));
    if (sqlite3_bind_parameter_count(st.raw()) != parameters.size())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("parameter count"));
    st.bindAll(parameters);
    const int columns = st.columnCount();
    QList<bool> typed;
    for (int c = 0; c < columns; ++c) {
        const char *decl = sqlite3_column_decltype(st.raw(), c);
        Field f =
            decl ? Field::fromDeclaredType(QString::fromUtf8(sqlite3_column_name(st.raw(), c)), QString::fromUtf8(decl))
                 : Field();
        f.name = QString::fromUtf8(sqlite3_column_name(st.raw(), c));
        f.ordinal = c;
        out.fields.append(f);
        typed.append(decl != nullptr);
    }
    while (st.step()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QVariant v = storageOf(st.raw(), c);
            if (!typed.at(c) && !v.isNull()) {
                Field &f = out.fields[c];
                // An integer gives Long, a float Double and anything else Memo; a column that is
                // Null in every row keeps the default Field's type.
                f.type = v.typeId() == QMetaType::LongLong ? dbLong
                         : v.typeId() == QMetaType::Double ? dbDouble
                                                           : dbMemo;
                f.size = Field::defaultSize(f.type);
                typed[c] = true;
            }
            row.append(v);
        }
        out.rows.push_back(row);
    }
    for (QVariantList &row : out.rows)
        for (int c = 0; c < columns; ++c)
            row[c] = ValueConverter::fromStorage(row.at(c), out.fields.at(c).type);
    return out;
}

} // namespace dao::detail
