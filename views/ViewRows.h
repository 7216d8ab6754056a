#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

// The rows of a large read-only list in compact form: one pool of UTF-8 text
// and, per cell, its place in the pool. Text is converted for display only when
// a cell is painted. A cell whose text is already in the pool for its column
// (the cell above it, or any earlier cell of the column while the rows are being
// added) shares that text, so the repeated disc titles, artists and numbers of a
// track list are stored once.
class ViewRows
{
public:
    ViewRows() = default;
    ViewRows(const ViewRows &) = default;
    ViewRows &operator=(const ViewRows &) = default;
    // Rows moved away leave no rows and no columns behind.
    ViewRows(ViewRows &&other) noexcept { *this = std::move(other); }
    ViewRows &operator=(ViewRows &&other) noexcept;

    void clear(int columns);
    // Room for the rows about to be added; taken from the storage of rows given
    // back by recycle() when that is large enough.
    void reserve(std::size_t rows, std::size_t poolBytes);
    // Rows no longer shown give their storage to the next reserve() (one list's
    // worth is kept): a refill writes into memory the program already has instead
    // of asking the system for fresh pages for every fill.
    static void recycle(ViewRows &&rows);
    // Ends the building: gives back the room reserved beyond the rows and the
    // tables that found repeated texts.
    void squeeze();

    // Building: a row is its cells in column order, each added once.
    void addCell(const char *utf8, int length) // utf8 == nullptr: Null
    {
        // Most often the same text as the cell above (the disc's title, artist
        // and magazine down its tracks): shared without looking further.
        const std::size_t n = m_cells.size();
        if (utf8 && m_columns > 0 && n >= std::size_t(m_columns)) {
            const Cell above = m_cells[n - std::size_t(m_columns)];
            if (sameText(above, utf8, length)) {
                m_cells.push_back(above);
                nextColumn();
                return;
            }
        }
        addNewCell(utf8, length);
    }
    void addCell(QByteArrayView utf8) { addCell(utf8.isNull() ? nullptr : utf8.data(), int(utf8.size())); }
    void addNull() { addCell(nullptr, 0); }

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columns; }
    bool isNull(int row, int column) const { return cell(row, column).length < 0; }
    // The cell's UTF-8 text, valid until the rows change; null for a Null.
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const { return QString::fromUtf8(utf8(row, column)); }

    void setText(int row, int column, const QString &text);
    void removeRow(int row);

    std::size_t memoryUsed() const;
    std::size_t poolBytes() const { return m_pool.size(); }

private:
    struct Cell
    {
        std::uint32_t offset = 0;
        std::int32_t length = -1; // -1: Null
    };
    // Texts already stored for one column while the rows are added: open
    // addressing on the text's hash, each slot a cell (offset and length).
    struct Repeats
    {
        std::vector<Cell> table;
        std::size_t used = 0;
    };
    const Cell &cell(int row, int column) const { return m_cells[std::size_t(row) * m_columns + column]; }
    bool sameText(const Cell &c, const char *text, int length) const
    {
        return c.length == length &&
               (length == 0 || std::memcmp(m_pool.data() + c.offset, text, std::size_t(length)) == 0);
    }
    void nextColumn()
    {
        if (++m_column == m_columns) {
            m_column = 0;
            ++m_rowCount;
        }
    }
    void addNewCell(const char *text, int length);
    std::uint32_t store(const char *text, int length);
    Cell storeShared(const char *text, int length);
    static ViewRows &spare();

    int m_columns = 0;
    int m_column = 0; // of the next cell added
    int m_rowCount = 0;
    std::vector<Cell> m_cells;
    std::vector<char> m_pool;
    std::vector<Repeats> m_repeats;
};
