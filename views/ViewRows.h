#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// The rows of a large read-only list in compact form: one pool of UTF-16 text
// and, per cell, its place in the pool. A cell equal to the cell above it in the
// same column shares that cell's text, so the repeated disc titles and artists
// of a track list are stored once per run.
class ViewRows
{
public:
    void clear(int columns);
    void reserve(std::size_t rows, std::size_t poolChars);
    // Gives back the room the building reserved beyond the rows.
    void squeeze();

    // Building: a row is its cells in column order, each added once.
    void addCell(const char16_t *text, int length); // text == nullptr: Null
    void addCell(QStringView text) { addCell(reinterpret_cast<const char16_t *>(text.utf16()), int(text.size())); }
    void addNull() { addCell(nullptr, 0); }

    int rowCount() const { return m_columns == 0 ? 0 : int(m_cells.size() / std::size_t(m_columns)); }
    int columnCount() const { return m_columns; }
    bool isNull(int row, int column) const { return cell(row, column).length < 0; }
    QStringView text(int row, int column) const;

    void setText(int row, int column, const QString &text);
    void removeRow(int row);

    // The first row from start on whose text in column begins with prefix, letter
    // case ignored; -1 when none.
    int findPrefix(QStringView prefix, int column = 0, int start = 0) const;

    std::size_t memoryUsed() const;

private:
    struct Cell
    {
        std::uint32_t offset = 0;
        std::int32_t length = -1; // -1: Null
    };
    const Cell &cell(int row, int column) const { return m_cells[std::size_t(row) * m_columns + column]; }
    std::uint32_t store(const char16_t *text, int length);

    int m_columns = 0;
    std::vector<Cell> m_cells;
    std::vector<char16_t> m_pool;
};
