#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// The text of a list's rows: one block of UTF-8, appended to without being
// cleared first and grown in place where the system can (a large block moves
// by remapping its pages, not by copying them).
class TextPool
{
public:
    TextPool() = default;
    TextPool(const TextPool &other) { *this = other; }
    TextPool &operator=(const TextPool &other);
    TextPool(TextPool &&other) noexcept { swap(other); }
    TextPool &operator=(TextPool &&other) noexcept
    {
        TextPool(std::move(other)).swap(*this);
        return *this;
    }
    ~TextPool();

    void swap(TextPool &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }
    void reserve(std::size_t bytes);
    void shrinkToFit();
    // Appends length bytes and returns where they start.
    std::uint32_t append(const char *text, std::size_t length)
    {
        const std::size_t at = m_size;
        if (m_capacity - at < length)
            grow(length);
        if (length > 0)
            std::memcpy(m_data + at, text, length);
        m_size = at + length;
        return std::uint32_t(at);
    }

private:
    void grow(std::size_t length); // room for length more bytes, or throws
    void resizeBlock(std::size_t capacity);

    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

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
    // back by recycle() when that is large enough. distinct: for each column, as
    // many different texts as the tables that find repeats are made ready for
    // (the last fill's distinctCounts()), so that they are not rebuilt as they grow.
    void reserve(std::size_t rows, std::size_t poolBytes, const std::vector<std::size_t> &distinct = {});
    // While building: the different texts each column has so far.
    std::vector<std::size_t> distinctCounts() const;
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
        // A short text (a track or slot number) is kept in its cell.
        if (utf8 && length <= InlineBytes) {
            m_cells.push_back(inlineCell(utf8, length));
            nextColumn();
            return;
        }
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
    bool isNull(int row, int column) const { return cell(row, column).length == NullLength; }
    // The cell's UTF-8 text, valid until the rows change; null for a Null.
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const { return QString::fromUtf8(utf8(row, column)); }

    void setText(int row, int column, const QString &text);
    void removeRow(int row);

    std::size_t memoryUsed() const;
    std::size_t poolBytes() const { return m_pool.size(); }

private:
    // A cell: length bytes of the pool from offset; or Null; or a text of up to
    // four bytes held in offset's own bytes, its length stored as -2 - length.
    static constexpr std::int32_t NullLength = -1;
    static constexpr int InlineBytes = 4;
    struct Cell
    {
        std::uint32_t offset = 0;
        std::int32_t length = NullLength;
    };
    static Cell inlineCell(const char *text, int length)
    {
        char bytes[InlineBytes] = {};
        for (int i = 0; i < length; ++i)
            bytes[i] = text[i];
        Cell c;
        std::memcpy(&c.offset, bytes, InlineBytes);
        c.length = -2 - length;
        return c;
    }
    // Texts already stored for one column while the rows are added: open
    // addressing on the text's hash, each slot a cell (offset and length) and
    // the text's first eight bytes, so that a short text is found without
    // reading the pool.
    struct Slot
    {
        std::uint64_t head = 0;
        Cell cell;
    };
    struct Repeats
    {
        std::vector<Slot> table;
        std::size_t used = 0;
    };
    const Cell &cell(int row, int column) const { return m_cells[std::size_t(row) * m_columns + column]; }
    bool sameText(const Cell &c, const char *text, int length) const
    {
        return c.length == length && equalBytes(m_pool.data() + c.offset, text, std::size_t(length));
    }
    // Inline: most texts compared are short, and most comparisons find them equal.
    static bool equalBytes(const char *a, const char *b, std::size_t n)
    {
        if (n >= 8) {
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                if (word(a + i) != word(b + i))
                    return false;
            }
            return i == n || word(a + n - 8) == word(b + n - 8);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    static std::uint64_t word(const char *p)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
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
    TextPool m_pool;
    std::vector<Repeats> m_repeats;
};
