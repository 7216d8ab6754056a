#include "views/ViewRows.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Columns with more distinct texts than this stop looking for repeats: a column
// of unique titles would only fill the table.
constexpr std::size_t RepeatLimit = 1 << 16;

} // namespace

ViewRows &ViewRows::operator=(ViewRows &&other) noexcept
{
    if (this == &other)
        return *this;
    m_columns = std::exchange(other.m_columns, 0);
    m_column = std::exchange(other.m_column, 0);
    m_rowCount = std::exchange(other.m_rowCount, 0);
    m_cells = std::exchange(other.m_cells, {});
    m_pool = std::exchange(other.m_pool, {});
    m_repeats = std::exchange(other.m_repeats, {});
    return *this;
}

void ViewRows::clear(int columns)
{
    m_columns = columns;
    m_column = 0;
    m_rowCount = 0;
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
    const std::size_t at = m_pool.size();
    if (at + std::size_t(length) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the list's text exceeds 4 GB");
    m_pool.insert(m_pool.end(), text, text + length);
    return std::uint32_t(at);
}

namespace {

// A quick hash of a short text, eight bytes at a time.
std::size_t hashText(const char *text, int length)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = std::uint64_t(length) * k;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        h = (h ^ word) * k;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text + i, std::size_t(length - i));
    h = (h ^ tail) * k;
    return std::size_t(h ^ (h >> 29));
}

} // namespace

ViewRows::Cell ViewRows::storeShared(const char *text, int length)
{
    Cell c;
    c.length = length;
    if (std::size_t(m_column) >= m_repeats.size()) {
        c.offset = store(text, length);
        return c;
    }
    Repeats &repeats = m_repeats[std::size_t(m_column)];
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
            std::size_t at = hashText(m_pool.data() + o.offset, o.length) & mask;
            while (repeats.table[at].length >= 0)
                at = (at + 1) & mask;
            repeats.table[at] = o;
        }
    }
    const std::size_t mask = repeats.table.size() - 1;
    std::size_t at = hashText(text, length) & mask;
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

void ViewRows::addNewCell(const char *text, int length)
{
    Cell c;
    if (text) {
        // The first column mostly holds texts of their own (the sort is on it);
        // the others repeat a few values down the list.
        if (m_column == 0) {
            c.length = length;
            c.offset = store(text, length);
        } else {
            c = storeShared(text, length);
        }
    }
    m_cells.push_back(c);
    nextColumn();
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
    --m_rowCount;
}

std::size_t ViewRows::memoryUsed() const
{
    std::size_t repeats = 0;
    for (const Repeats &r : m_repeats)
        repeats += r.table.capacity() * sizeof(Cell);
    return m_cells.capacity() * sizeof(Cell) + m_pool.capacity() + repeats;
}
