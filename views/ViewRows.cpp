#include "views/ViewRows.h"

#include <QChar>

#include <cstring>

void ViewRows::clear(int columns)
{
    m_columns = columns;
    m_cells.clear();
    m_pool.clear();
}

void ViewRows::reserve(std::size_t rows, std::size_t poolChars)
{
    m_cells.reserve(rows * std::size_t(m_columns));
    m_pool.reserve(poolChars);
}

void ViewRows::squeeze()
{
    m_cells.shrink_to_fit();
    m_pool.shrink_to_fit();
}

std::uint32_t ViewRows::store(const char16_t *text, int length)
{
    const auto offset = std::uint32_t(m_pool.size());
    m_pool.insert(m_pool.end(), text, text + length);
    return offset;
}

void ViewRows::addCell(const char16_t *text, int length)
{
    Cell c;
    if (text) {
        c.length = length;
        const std::size_t n = m_cells.size();
        // The same column of the row above: share its text when it is the same.
        if (n >= std::size_t(m_columns)) {
            const Cell &above = m_cells[n - m_columns];
            if (above.length == length
                && (length == 0
                    || std::memcmp(m_pool.data() + above.offset, text, std::size_t(length) * sizeof(char16_t)) == 0)) {
                c.offset = above.offset;
                m_cells.push_back(c);
                return;
            }
        }
        c.offset = store(text, length);
    }
    m_cells.push_back(c);
}

QStringView ViewRows::text(int row, int column) const
{
    const Cell &c = cell(row, column);
    if (c.length <= 0)
        return QStringView();
    return QStringView(m_pool.data() + c.offset, c.length);
}

void ViewRows::setText(int row, int column, const QString &text)
{
    Cell &c = m_cells[std::size_t(row) * m_columns + column];
    c.length = int(text.size());
    c.offset = store(reinterpret_cast<const char16_t *>(text.utf16()), c.length);
}

void ViewRows::removeRow(int row)
{
    const auto first = m_cells.begin() + std::ptrdiff_t(row) * m_columns;
    m_cells.erase(first, first + m_columns);
}

int ViewRows::findPrefix(QStringView prefix, int column, int start) const
{
    const int rows = rowCount();
    if (prefix.isEmpty())
        return start < rows ? start : -1;
    // Most rows differ from the prefix in their first letter: compare that first,
    // folded, and the whole prefix only where it agrees.
    const char16_t head = QChar(prefix.front()).toCaseFolded().unicode();
    const std::int32_t needed = std::int32_t(prefix.size());
    for (int row = start; row < rows; ++row) {
        const Cell &c = cell(row, column);
        if (c.length < needed)
            continue;
        const char16_t first = m_pool[c.offset];
        if (first != head && QChar(first).toCaseFolded().unicode() != head)
            continue;
        if (QStringView(m_pool.data() + c.offset, c.length).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

std::size_t ViewRows::memoryUsed() const
{
    return m_cells.capacity() * sizeof(Cell) + m_pool.capacity() * sizeof(char16_t);
}
