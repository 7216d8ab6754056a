/*
 * Works out which relation refused a write, since SQLite does not say. For a written row, each
 * relation's parent table is searched for the new key values, and the first relation with no
 * parent row throws a missing-record error. Otherwise, and for any delete, the error names a table
 * whose relations point at this one.
 */
#include "platform/dao/RelationErrors.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Error.h"
#include "platform/dao/TableInfo.h"

namespace dao::detail {

void raiseWriteRefused(Connection &connection, const TableInfo &table, const QVariantList &newValues)
{
    for (const ForeignKey &fk : table.foreignKeys) {
        QStringList where;
        QVariantList values;
        bool anyNull = false;
        for (int i = 0; i < fk.from.size(); ++i) {
            const int index = table.indexOf(fk.from.at(i));
            const QVariant v = index >= 0 ? newValues.value(index) : QVariant();
            anyNull = anyNull || v.isNull();
            where.append(QStringLiteral("%1 = ?%2").arg(quoteId(fk.to.at(i))).arg(i + 1));
            values.append(v);
        }
        // SQLite does not enforce a key that has a Null part, so such a relation cannot be the one
        // that failed.
        if (anyNull)
            continue;
        Statement st = connection.prepareOnce(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                                  .arg(quoteId(fk.parent), where.join(QLatin1String(" AND "))));
        st.bindAll(values);
        if (!st.step())
            throw Error::make(ErrorCode::RelatedRecordRequired, fk.parent);
    }
    raiseDeleteRefused(connection, table);
}

void raiseDeleteRefused(Connection &connection, const TableInfo &table)
{
    QString child;
    for (const QString &other : connection.tableNames()) {
        auto info = connection.table(other);
        for (const ForeignKey &fk : info->foreignKeys) {
            // The first referring table found is kept, then replaced by any later one whose
            // deletes do not cascade; with no referring table the name stays empty.
            if (fk.parent.compare(table.name, Qt::CaseInsensitive) == 0 &&
                (child.isEmpty() || fk.onDelete.compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) != 0))
                child = info->name;
        }
    }
    throw Error::make(ErrorCode::RelatedRecordsExist, child);
}

} // namespace dao::detail
