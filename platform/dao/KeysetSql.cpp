/*
 * Builds, once per table, the statement texts a keyset recordset runs: every id in key order,
 * block reads by a key range from a starting row or by a list of ids, and a single-row read.
 * Static helpers build the find, insert, update and delete statements. readFields can later change
 * which columns the block reads return without rebuilding the rest.
 */
#include "platform/dao/KeysetSql.h"

#include "platform/dao/TableInfo.h"

namespace dao::detail {

KeysetSql::KeysetSql(const TableInfo &table, int idsPerRead)
{
    QStringList order;
    for (int k : table.keyColumns)
        order.append(quoteId(table.fields.at(k).name));
    const bool keyed = !order.isEmpty();
    // Without a primary key, the rowid alone gives the order.
    if (!keyed)
        order.append(QStringLiteral("rowid"));
    const QString from = quoteId(table.name);
    const QString orderBy = order.join(QLatin1Char(','));
    // Ordered by the primary key, this reads only its index.
    m_ids = QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(from, orderBy);
    // Each comparison takes the key column's collation, so the rows come in the order of the
    // ids above.
    if (keyed) {
        // Each start value is read from the row whose id is ?1, so a block read needs only that
        // id, not the key values themselves.
        const auto startOf = [&](const QString &column) {
            return QStringLiteral("(SELECT %1 FROM %2 WHERE rowid = ?1)").arg(column, from);
        };
        // For key (a,b) this yields, in order, "a = start(a) AND b >= start(b)" and then "a >
        // start(a)". Run in turn, each limited by ?2, they continue key order from the start row
        // inclusive. For example, start (1,5) reads (1,5) and (1,7), then (2,0).
        for (int j = int(order.size()) - 1; j >= 0; --j) {
            QStringList where;
            for (int i = 0; i < j; ++i)
                where.append(QStringLiteral("%1 = %2").arg(order.at(i), startOf(order.at(i))));
            // Only the full-key comparison is inclusive, so the start row appears once and a later
            // statement never returns rows an earlier one covered.
            const bool last = j == int(order.size()) - 1;
            where.append(
                QStringLiteral("%1 %2 %3")
                    .arg(order.at(j), last ? QStringLiteral(">=") : QStringLiteral(">"), startOf(order.at(j))));
            m_rangeFrom.append(QStringLiteral(" FROM %1 WHERE %2 ORDER BY %3 LIMIT ?2")
                                   .arg(from, where.join(QLatin1String(" AND ")), orderBy));
        }
    } else {
        // Here rowid order is the key order, so one inclusive range is enough.
        m_rangeFrom.append(QStringLiteral(" FROM %1 WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2").arg(from));
    }
    QStringList params;
    // The read by ids always holds exactly idsPerRead marks; with idsPerRead 3 it is "rowid IN
    // (?1,?2,?3)".
    for (int i = 1; i <= idsPerRead; ++i)
        params.append(QStringLiteral("?%1").arg(i));
    m_idsFrom = QStringLiteral(" FROM %1 WHERE rowid IN (%2)").arg(from, params.join(QLatin1Char(',')));
    // Until readFields is called with columns, the block reads return only the rowid.
    readFields({});
    m_single = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(table.columnList, from);
}

void KeysetSql::readFields(const QStringList &quotedColumns)
{
    QString columns = QStringLiteral("SELECT rowid");
    for (const QString &column : quotedColumns)
        columns += QLatin1Char(',') + column;
    m_rangeReads.clear();
    for (const QString &part : std::as_const(m_rangeFrom))
        m_rangeReads.append(columns + part);
    m_idsRead = columns + m_idsFrom;
}

QString KeysetSql::find(const TableInfo &table, const QList<QPair<QString, bool>> &columns)
{
    QStringList where;
    int parameter = 0;
    // A Null match uses IS NULL and binds nothing, so the parameter numbers skip those columns.
    // For example, (a,false), (b,true), (c,false) gives "a = ?1 AND b IS NULL AND c = ?2".
    for (const auto &[column, isNull] : columns) {
        if (isNull)
            where.append(column + QLatin1String(" IS NULL"));
        else
            where.append(QStringLiteral("%1 = ?%2").arg(column).arg(++parameter));
    }
    return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3")
        .arg(table.columnList, quoteId(table.name), where.join(QLatin1String(" AND ")));
}

QString KeysetSql::insert(const TableInfo &table, const QStringList &quotedColumns)
{
    // With no columns the row takes every default, since an empty column list would not be valid
    // SQL.
    if (quotedColumns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table.name));
    QStringList marks;
    for (int i = 1; i <= quotedColumns.size(); ++i)
        marks.append(QStringLiteral("?%1").arg(i));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteId(table.name), quotedColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString KeysetSql::update(const TableInfo &table, const QStringList &quotedColumns)
{
    QStringList sets;
    for (int i = 0; i < quotedColumns.size(); ++i)
        sets.append(QStringLiteral("%1 = ?%2").arg(quotedColumns.at(i)).arg(i + 1));
    // The id is bound last, after the n values being set. For example, two columns give "SET a =
    // ?1,b = ?2 WHERE rowid = ?3".
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
        .arg(quoteId(table.name), sets.join(QLatin1Char(',')))
        .arg(quotedColumns.size() + 1);
}

QString KeysetSql::remove(const TableInfo &table)
{
    return QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteId(table.name));
}

} // namespace dao::detail
