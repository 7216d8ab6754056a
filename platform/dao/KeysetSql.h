#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace dao::detail {

struct TableInfo;

// The text of the statements a keyset recordset runs on one table (see "How a
// keyset recordset reads its rows" in Recordset.h). Identifiers are quoted;
// values are always bound, never written into the text.
class KeysetSql
{
public:
    KeysetSql() = default;
    // idsPerRead: the ids one read by ids binds (?1 .. ?idsPerRead).
    KeysetSql(const TableInfo &table, int idsPerRead);

    // Every row id in key order (rowid order for a table without a key).
    const QString &ids() const { return m_ids; }
    // One row by id (?1), every field after the rowid.
    const QString &single() const { return m_single; }
    // A block as a range of the key: ?1 the id of its first row, ?2 the rows;
    // one statement per key column, run in turn. The rowid comes first, then
    // the fields given to readFields.
    const QStringList &rangeReads() const { return m_rangeReads; }
    // A block by ids, with the same columns as rangeReads.
    const QString &idsRead() const { return m_idsRead; }
    // Makes the block reads return the rowid and these (quoted) columns.
    void readFields(const QStringList &quotedColumns);

    // The rows whose fields equal the bound values (?1, ?2, ... in turn) or are
    // Null: (quoted column, matched against Null) in order.
    static QString find(const TableInfo &table, const QList<QPair<QString, bool>> &columns);
    // Stores a new row; no columns: every field takes its default.
    static QString insert(const TableInfo &table, const QStringList &quotedColumns);
    // Changes the columns (?1 ...) of the row whose id is bound after them.
    static QString update(const TableInfo &table, const QStringList &quotedColumns);
    // Deletes the row of id ?1.
    static QString remove(const TableInfo &table);

private:
    QString m_ids;
    QString m_single;
    QStringList m_rangeFrom; // the "FROM ..." parts of the range reads
    QString m_idsFrom;       // the "FROM ..." part of the read by ids
    QStringList m_rangeReads;
    QString m_idsRead;
};

} // namespace dao::detail
