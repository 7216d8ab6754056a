#include "views/ViewRows.h"

#include <QHashFunctions>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Columns with more distinct texts than this stop looking for repeats: a column
// of unique titles would only fill the table.
constexpr std::size_t RepeatLimit = 1 << 16;

} // namespace

void ViewRows::clear(int columns)
{
    m_columns = columns;
    m_cells.clear();
    m_pool.clear();
    m_repeats.assign(std::size_t(std::max(columns, 0)), Repeats());
}

namespace {

template<typename T>
void takeSpare(std::vector<T> &into, std::vector<T> &spare, std::size_t wanted)
{
    if (into.empty() && into.capacity() < wanted && spare.capacity() >= wanted) {
        into.swap(spare);
        into.clear();
        std::vector<T>().swap(spare);
    }
    into.reserve(wanted);
}

} // namespace

ViewRows &ViewRows::spare()
{
    static ViewRows rows;
    return rows;
}

void ViewRows::recycle(ViewRows &&rows)
{
    ViewRows &kept = spare();
    if (rows.m_cells.capacity() >= kept.m_cells.capacity())
        kept.m_cells.swap(rows.m_cells);
    if (rows.m_pool.capacity() >= kept.m_pool.capacity())
        kept.m_pool.swap(rows.m_pool);
    rows.clear(rows.m_columns);
}

void ViewRows::reserve(std::size_t rows, std::size_t poolBytes)
{
    takeSpare(m_cells, spare().m_cells, rows * std::size_t(m_columns));
    takeSpare(m_pool, spare().m_pool, poolBytes);
}

void ViewRows::squeeze()
{
    // Storage taken from recycled rows may be a little larger than these rows:
    // a copy to save a few percent is not worth it.
    if (m_cells.capacity() > m_cells.size() + m_cells.size() / 16)
        m_cells.shrink_to_fit();
    if (m_pool.capacity() > m_pool.size() + m_pool.size() / 16)
        m_pool.shrink_to_fit();
    std::vector<Repeats>().swap(m_repeats);
}

std::uint32_t ViewRows::store(const char *text, int length)
{
    if (m_pool.size() + std::size_t(length) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the list's text exceeds 4 GB");
    const auto offset = std::uint32_t(m_pool.size());
    m_pool.insert(m_pool.end(), text, text + length);
    return offset;
}

bool ViewRows::sameText(const Cell &c, const char *text, int length) const
{
    return c.length == length && (length == 0 || std::memcmp(m_pool.data() + c.offset, text, std::size_t(length)) == 0);
}

ViewRows::Cell ViewRows::storeShared(int column, const char *text, int length)
{
    Cell c;
    c.length = length;
    if (std::size_t(column) >= m_repeats.size()) {
        c.offset = store(text, length);
        return c;
    }
    Repeats &repeats = m_repeats[std::size_t(column)];
    if (repeats.used >= RepeatLimit) {
        c.offset = store(text, length);
        return c;
    }
    if (repeats.table.size() < 2 * (repeats.used + 1)) {
        // Grow to keep the table at most half full.
        std::vector<Cell> old;
        old.swap(repeats.table);
        repeats.table.assign(std::max<std::size_t>(64, old.size() * 2), Cell());
        const std::size_t mask = repeats.table.size() - 1;
        for (const Cell &o : old) {
            if (o.length < 0)
                continue;
            std::size_t at = qHash(QByteArrayView(m_pool.data() + o.offset, o.length)) & mask;
            while (repeats.table[at].length >= 0)
                at = (at + 1) & mask;
            repeats.table[at] = o;
        }
    }
    const std::size_t mask = repeats.table.size() - 1;
    std::size_t at = qHash(QByteArrayView(text, length)) & mask;
    for (;; at = (at + 1) & mask) {
        const Cell &slot = repeats.table[at];
        if (slot.length < 0)
            break;
        if (sameText(slot, text, length))
            return slot;
    }
    c.offset = store(text, length);
    repeats.table[at] = c;
    ++repeats.used;
    return c;
}

void ViewRows::addCell(const char *text, int length)
{
    Cell c;
    if (text) {
        const std::size_t n = m_cells.size();
        const int column = m_columns > 0 ? int(n % std::size_t(m_columns)) : 0;
        // The same column of the row above: share its text when it is the same.
        if (n >= std::size_t(m_columns) && sameText(m_cells[n - m_columns], text, length)) {
            m_cells.push_back(m_cells[n - m_columns]);
            return;
        }
        // The first column mostly holds texts of their own (the sort is on it);
        // the others repeat a few values down the list.
        if (column == 0) {
            c.length = length;
            c.offset = store(text, length);
        } else {
            c = storeShared(column, text, length);
        }
    }
    m_cells.push_back(c);
}

QByteArrayView ViewRows::utf8(int row, int column) const
{
    const Cell &c = cell(row, column);
    if (c.length < 0)
        return QByteArrayView();
    if (c.length == 0)
        return QByteArrayView("", 0);
    return QByteArrayView(m_pool.data() + c.offset, c.length);
}

void ViewRows::setText(int row, int column, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    Cell &c = m_cells[std::size_t(row) * m_columns + column];
    const std::uint32_t offset = store(utf8.constData(), int(utf8.size()));
    c.length = int(utf8.size());
    c.offset = offset;
}

void ViewRows::removeRow(int row)
{
    const auto first = m_cells.begin() + std::ptrdiff_t(row) * m_columns;
    m_cells.erase(first, first + m_columns);
}

std::size_t ViewRows::memoryUsed() const
{
    std::size_t repeats = 0;
    for (const Repeats &r : m_repeats)
        repeats += r.table.capacity() * sizeof(Cell);
    return m_cells.capacity() * sizeof(Cell) + m_pool.capacity() + repeats;
}
