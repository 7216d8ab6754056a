#pragma once

#include "platform/dao/Bookmark.h"
#include "platform/dao/Field.h"
#include "platform/dao/KeysetSql.h"
#include "platform/dao/RowCache.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

// How a keyset recordset reads its rows
// --------------------------------------
// A recordset on a table is a keyset: the row ids in key order as of the open (m_ids). Opening
// reads only the first id. A walk reads the rest of the keyset with the values, in the same
// key-range statements that read its row blocks, so a walk passes over the key's index once.
// Before anything can change a row through the file's connection (any statement that is not
// read-only, BEGIN/COMMIT/ROLLBACK), the connection has every keyset still being walked read
// whole (Connection::beforeChange), and whatever needs the whole keyset at once (RecordCount,
// MoveLast, finds, bookmarks) reads it then; so the keyset stays that of the open. A row
// someone else adds later is not in it, a row someone deletes stays in it and reads as
// deleted (3167), and a row added through the recordset is appended. Positions (the current
// row, the moves) are indexes into m_ids; bookmarks are row ids, mapped back to positions
// through a hash built on the first bookmark or find (m_positions).
//
// Values are never kept for long. The row cache (RowCache) holds one block of consecutive
// positions: per row, one Cell per field read so far (storage class, number, or the offset
// and length of its UTF-8 text in one shared text buffer), and whether the row was found.
// QVariants and QStrings are made only when a caller asks for a value, so a block costs a few
// vectors and no allocation per cell.
//
// Block sizes. A walk that visits the rows in turn reads ahead: the first block is 64 rows,
// and each block that continues the walk in the same direction doubles, up to 1024 rows, so a
// long walk costs a few hundred statements whatever the table's size, and a short look at a
// few rows costs one small read. Moving backwards reads the block that ends at the current
// row. A jump (bookmark, find, Edit) reads the single row with every field. A block reads
// only the fields asked for so far in the walk (callers ask for the same few fields row after
// row); asking for a new field mid-walk adds it to every later block.
//
// A block is read as a range of the key starting at its first row's key: for a key of n
// columns, up to n statements (rows with the same first n-1 key values and a later or equal
// last value, then rows with a later value of column n-1, and so on), each comparing one
// column so that SQLite runs it through the key's index with the key's collation. The rows
// come back in key order and are taken while their ids match the keyset in turn; the first
// mismatch (a row added, deleted or re-keyed since the open) ends the range read, and the rest
// of the block is read by id, 64 ids per statement. No statement stays open between calls.
//
// Generations. The shared connection's generation changes with every row changed through it
// (sqlite3_total_changes64) and with every schema change or rollback. A block is valid only
// for the generation it was read in; any change through any handle on the file therefore
// makes the next visit read its row again, so values are always as stored now. Edit and Delete
// drop the block at once. Changes made by another process are not seen by
// the generation: within one block they show on the next block read (nothing in the program
// coordinates with other processes on the file).

namespace dao {

namespace detail {
class Connection;
struct TableInfo;
} // namespace detail
class Database;

// Rows of a table or of a query, with a current row.
//
// On a table it is a keyset: the row ids in key order as of the open (rows added through it
// are appended). Values are read when a row is visited, and read again after any change
// made through any handle on the file; no statement stays open, so it never blocks a writer.
// On a stored query or SQL it is a read-only snapshot (writes: 3027).
//
// Errors: no current row 3021; the current row was deleted 3167 (until the next move);
// Update/CancelUpdate or a field write without Edit/AddNew 3020.
class Recordset
{
public:
    enum class Type
    {
        Keyset,
        Snapshot
    };
    enum EditMode
    {
        dbEditNone = 0,
        dbEditInProgress = 1,
        dbEditAdd = 2
    };
    // (field, value) pairs that must all be equal; a Null value matches Null.
    using Criteria = QList<QPair<QString, QVariant>>;

    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    Type type() const { return m_type; }
    QString name() const { return m_name; }
    bool isOpen() const { return m_open; }
    void close();

    QList<Field> fields() const;
    int fieldCount() const;
    int fieldIndex(const QString &name) const; // missing: 3265

    bool bof() const;
    bool eof() const;
    // The rows of the recordset (exact at once, no MoveLast needed).
    int recordCount() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    // The current row's value, or the pending value while editing.
    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    // Sets a pending value while editing (converted to the field's type at once).
    void setValue(const QString &field, const QVariant &value);
    void setValue(int index, const QVariant &value);

    void addNew();
    void edit();
    // Stores the pending row. On failure the pending values stay, so CancelUpdate still works.
    void update();
    void cancelUpdate();
    // Deletes the current row; it stays current (reading it: 3167) until the next move.
    void deleteRecord();
    EditMode editMode() const { return m_editMode; }

    void findFirst(const Criteria &criteria);
    void findNext(const Criteria &criteria);
    void findPrevious(const Criteria &criteria);
    void findLast(const Criteria &criteria);
    void findFirst(const QString &field, const QVariant &value) { findFirst(Criteria{{field, value}}); }
    void findNext(const QString &field, const QVariant &value) { findNext(Criteria{{field, value}}); }
    bool noMatch() const { return m_noMatch; }

    Bookmark bookmark() const;
    void setBookmark(const Bookmark &bookmark); // unknown: 3159
    // The row last added or changed through this recordset (none: 3021).
    Bookmark lastModified() const;

private:
    friend class Database;
    enum class FindDirection
    {
        First,
        Next,
        Previous,
        Last
    };

    Recordset(std::shared_ptr<Database> database, std::shared_ptr<detail::Connection> connection);
    static std::shared_ptr<Recordset> openTable(std::shared_ptr<Database> database,
                                                std::shared_ptr<const detail::TableInfo> table);
    static std::shared_ptr<Recordset> openSnapshot(std::shared_ptr<Database> database, const QString &name,
                                                   const QString &sql, const QVariantList &parameters);

    void checkOpen() const;
    void checkUpdatable() const;
    // The rows of the recordset; reads the rest of a keyset first.
    int size() const;
    // Whether position is a row, reading no more of a keyset than needed to know.
    bool hasPosition(int position) const;
    void completeKeyset() const;
    void markKeysetComplete() const;
    void settleDeleted(int direction);
    void leaveRow();
    void moveTo(int position, int loadDirection);
    void loadRows(int position, int direction) const;
    bool readRange(int first, int count, int &matched) const;
    void loadByIds(int firstSlot, int endSlot) const;
    void loadSingle(int position) const;
    void readFieldInBlocks(int index) const;
    const detail::RowCache::Cell *currentCell(int index) const;
    int positionOf(qint64 id) const;
    void find(const Criteria &criteria, FindDirection direction);

    std::shared_ptr<Database> m_database;
    std::shared_ptr<detail::Connection> m_connection;
    std::shared_ptr<const detail::TableInfo> m_table;
    Type m_type = Type::Keyset;
    QString m_name;
    QList<Field> m_fields;
    mutable QList<QPair<QString, int>> m_seenNames;
    bool m_open = true;

    mutable std::vector<qint64> m_ids;      // keyset, in key order
    mutable bool m_idsComplete = true;      // false while a walk is still reading it
    std::vector<QVariantList> m_rows;       // snapshot
    mutable QHash<qint64, int> m_positions; // keyset: row id -> position, built on first use
    mutable bool m_positionsValid = false;
    mutable detail::RowCache m_cache;
    int m_loadDirection = 1;     // +1 forward, -1 backward, 0 one row: how the next visit reads ahead
    mutable int m_blockRows = 0; // rows of the last block read; a walk that carries on reads more
    // Blocks read only the fields asked for so far (callers read a few fields row after row);
    // a single row is read whole.
    mutable std::vector<int> m_blockFields;
    mutable std::vector<char> m_inBlocks; // per field: in m_blockFields
    // The statements' text; the block reads follow m_blockFields.
    mutable detail::KeysetSql m_sql;
    QHash<QByteArray, QString> m_findSql;

    int m_current = -1;
    bool m_currentDeleted = false;
    EditMode m_editMode = dbEditNone;
    QVariantList m_buffer; // pending values in storage form
    QList<bool> m_changed;
    qint64 m_editId = -1;
    Bookmark m_lastModified;
    bool m_noMatch = false;
};

} // namespace dao
