/*
 * Holds a block of rows as compact cells filled straight from a SQLite statement, and makes a
 * QVariant only when a value is asked for. reset sizes the block and maps fields to cells, and
 * store copies one statement row into a slot. value and stored decode a cell, with text kept as a
 * slice of one shared byte buffer.
 */
#include "platform/dao/RowCache.h"

#include "platform/dao/Field.h"
#include "platform/dao/ValueConverter.h"

#include <sqlite3.h>

namespace dao::detail {

void RowCache::reset(int firstRow, int rows, int fields, const std::vector<int> *read)
{
    first = firstRow;
    count = rows;
    m_width = read ? int(read->size()) : fields;
    m_cellOf.assign(size_t(fields), -1);
    for (int c = 0; c < m_width; ++c)
        m_cellOf[size_t(read ? (*read)[size_t(c)] : c)] = c;
    // Cells of a row are all written when it is found, and never read when it is not.
    m_cells.resize(size_t(rows) * size_t(m_width));
    m_found.assign(size_t(rows), 0);
    // Text from the previous block is dropped, so cell offsets start again from 0.
    m_text.clear();
}

void RowCache::store(int slot, sqlite3_stmt *stmt, int firstColumn)
{
    Cell *row = m_cells.data() + size_t(slot) * size_t(m_width);
    for (int c = 0; c < m_width; ++c) {
        Cell &cell = row[c];
        const int col = firstColumn + c;
        cell.type = sqlite3_column_type(stmt, col);
        switch (cell.type) {
        case SQLITE_INTEGER: cell.i = sqlite3_column_int64(stmt, col); break;
        case SQLITE_FLOAT: cell.d = sqlite3_column_double(stmt, col); break;
        case SQLITE_NULL: break;
        default: {
            // Blobs are fetched as text here too and stored as SQLITE_TEXT, so value and stored
            // hand them back as a QString.
            const char *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
            cell.length = sqlite3_column_bytes(stmt, col);
            cell.offset = int(m_text.size());
            m_text.append(p, size_t(cell.length));
            cell.type = SQLITE_TEXT;
            break;
        }
        }
    }
    m_found[size_t(slot)] = 1;
}

QVariant RowCache::value(const Cell &cell, int type) const
{
    switch (cell.type) {
    // A Null Boolean reads as false rather than as Null.
    case SQLITE_NULL: return type == dbBoolean ? QVariant(false) : QVariant();
    case SQLITE_INTEGER:
        switch (type) {
        case dbBoolean: return QVariant(cell.i != 0);
        case dbInteger:
        case dbLong: return QVariant(int(cell.i));
        case dbCurrency:
        case dbDouble: return QVariant(double(cell.i));
        case dbText:
        case dbMemo: return QVariant(QString::number(cell.i));
        default: return QVariant(cell.i);
        }
    case SQLITE_FLOAT: return ValueConverter::fromStorage(QVariant(cell.d), type);
    default: {
        QString s = QString::fromUtf8(m_text.data() + cell.offset, cell.length);
        if (type == dbDate)
            return ValueConverter::fromStorage(QVariant(s), type);
        return QVariant(std::move(s));
    }
    }
}

QVariant RowCache::stored(const Cell &cell) const
{
    switch (cell.type) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(cell.i);
    case SQLITE_FLOAT: return QVariant(cell.d);
    default: return QString::fromUtf8(m_text.data() + cell.offset, cell.length);
    }
}

} // namespace dao::detail
