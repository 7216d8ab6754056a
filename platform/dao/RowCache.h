#pragma once

#include <QVariant>

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace dao::detail {

// One block of consecutive rows of a keyset recordset, as read: per row, one
// Cell per field read (storage class, number, or the offset and length of its
// UTF-8 text in one shared text buffer), and whether the row was found.
// QVariants and QStrings are made only when a value is asked for, so a block
// costs a few vectors and no allocation per cell.
class RowCache
{
public:
    struct Cell
    {
        int type = 0; // SQLite storage class
        qint64 i = 0;
        double d = 0;
        int offset = 0;
        int length = 0;
    };
    // A generation no connection has: the block is read again on the next visit.
    static constexpr quint64 Stale = ~quint64(0);

    quint64 generation = Stale; // the connection's generation the block was read in
    int first = 0;              // position of the first row
    int count = 0;

    // Empties the cache for count rows from first, with these fields of the
    // recordset's `fields` (all of them when null).
    void reset(int first, int count, int fields, const std::vector<int> *read);
    // Stores a row's cells from the statement's columns firstColumn on, and marks it found.
    void store(int slot, sqlite3_stmt *stmt, int firstColumn);

    // Whether position is in the block, read in this generation.
    bool holds(int position, quint64 now) const
    {
        return generation == now && position >= first && position < first + count;
    }
    bool found(int slot) const { return m_found[size_t(slot)] != 0; }
    // A field's cell in a slot; null when the block did not read that field.
    const Cell *cell(int slot, int field) const
    {
        const int c = m_cellOf[size_t(field)];
        return c < 0 ? nullptr : &m_cells[size_t(slot) * size_t(m_width) + size_t(c)];
    }
    // A cell's value as a field of that type (dbText, dbLong, ...) gives it.
    QVariant value(const Cell &cell, int type) const;
    // A cell in storage form: Null, a 64-bit integer, a double or a text.
    QVariant stored(const Cell &cell) const;

private:
    int m_width = 0;           // cells per row
    std::vector<int> m_cellOf; // per field: its cell in a row; -1 when it was not read
    std::vector<Cell> m_cells;
    std::vector<char> m_found;
    std::string m_text;
};

} // namespace dao::detail
