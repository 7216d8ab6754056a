#include "views/ViewRows.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

TextPool &TextPool::operator=(const TextPool &other)
{
    if (this != &other) {
        m_size = 0;
        reserve(other.m_size);
        if (other.m_size > 0)
            std::memcpy(m_data, other.m_data, other.m_size);
        m_size = other.m_size;
    }
    return *this;
}

TextPool::~TextPool()
{
    std::free(m_data);
}

void TextPool::resizeBlock(std::size_t capacity)
{
    if (capacity == 0) {
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
        return;
    }
    void *block = std::realloc(m_data, capacity);
    if (!block)
        throw std::bad_alloc();
    m_data = static_cast<char *>(block);
    m_capacity = capacity;
}

void TextPool::reserve(std::size_t bytes)
{
    if (bytes > m_capacity)
        resizeBlock(bytes);
}

void TextPool::grow(std::size_t length)
{
    // Offsets into the pool are 32 bits wide.
    constexpr std::size_t Limit = std::numeric_limits<std::uint32_t>::max();
    if (length > Limit - m_size)
        throw std::length_error("the list's text exceeds 4 GB");
    resizeBlock(std::min(Limit, std::max({m_size + length, 2 * m_capacity, std::size_t(4096)})));
}

void TextPool::shrinkToFit()
{
    if (m_capacity > m_size)
        resizeBlock(m_size);
}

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

template<typename Storage>
void takeSpare(Storage &into, Storage &spare, std::size_t wanted)
{
    if (into.empty() && into.capacity() < wanted && spare.capacity() >= wanted) {
        into.swap(spare);
        into.clear();
        Storage().swap(spare);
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

void ViewRows::reserve(std::size_t rows, std::size_t poolBytes, const std::vector<std::size_t> &distinct)
{
    takeSpare(m_cells, spare().m_cells, rows * std::size_t(m_columns));
    takeSpare(m_pool, spare().m_pool, poolBytes);
    for (std::size_t c = 0; c < distinct.size() && c < m_repeats.size(); ++c) {
        Repeats &repeats = m_repeats[c];
        const std::size_t wanted = std::bit_ceil(2 * (std::min(distinct[c], RepeatLimit) + 1));
        if (repeats.used == 0 && repeats.table.size() < wanted)
            repeats.table.assign(std::max<std::size_t>(64, wanted), Slot());
    }
}

std::vector<std::size_t> ViewRows::distinctCounts() const
{
    std::vector<std::size_t> counts;
    for (const Repeats &repeats : m_repeats)
        counts.push_back(repeats.used);
    return counts;
}

void ViewRows::squeeze()
{
    // Storage taken from recycled rows may be a little larger than these rows:
    // a copy to save a few percent is not worth it.
    if (m_cells.capacity() > m_cells.size() + m_cells.size() / 16)
        m_cells.shrink_to_fit();
    if (m_pool.capacity() > m_pool.size() + m_pool.size() / 16)
        m_pool.shrinkToFit();
    std::vector<Repeats>().swap(m_repeats);
}

std::uint32_t ViewRows::store(const char *text, int length)
{
    return m_pool.append(text, std::size_t(length));
}

namespace {

template<typename T>
T load(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A text's first eight bytes, as one number. Only texts longer than a cell
// holds itself come here (five bytes or more): a shorter one is read in two
// overlapping steps, which for a given length tell texts apart.
std::uint64_t headOf(const char *text, int length)
{
    if (length >= 8)
        return load<std::uint64_t>(text);
    return load<std::uint32_t>(text) | std::uint64_t(load<std::uint32_t>(text + length - 4)) << 32;
}

// A quick hash of a text from its head and, past eight bytes, the rest eight
// bytes at a time (the last step overlapping the one before).
std::size_t hashText(std::uint64_t head, const char *text, int length)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = std::uint64_t(length) * k ^ head;
    for (int i = 8; i < length; i += 8)
        h = (h ^ (h >> 32)) * k ^ load<std::uint64_t>(text + std::min(i, length - 8));
    // Every byte's bits reach the low bits the table uses.
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return std::size_t(h ^ (h >> 33));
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
        std::vector<Slot> old;
        old.swap(repeats.table);
        repeats.table.assign(std::max<std::size_t>(64, old.size() * 2), Slot());
        const std::size_t mask = repeats.table.size() - 1;
        for (const Slot &o : old) {
            if (o.cell.length < 0)
                continue;
            std::size_t at = hashText(o.head, m_pool.data() + o.cell.offset, o.cell.length) & mask;
            while (repeats.table[at].cell.length >= 0)
                at = (at + 1) & mask;
            repeats.table[at] = o;
        }
    }
    const std::size_t mask = repeats.table.size() - 1;
    static_assert(InlineBytes >= 3, "headOf reads four bytes from a pool text's start and end");
    const std::uint64_t head = headOf(text, length);
    std::size_t at = hashText(head, text, length) & mask;
    for (;; at = (at + 1) & mask) {
        const Slot &slot = repeats.table[at];
        if (slot.cell.length < 0)
            break;
        if (slot.head == head && slot.cell.length == length &&
            (length <= 8 || equalBytes(m_pool.data() + slot.cell.offset, text, std::size_t(length))))
            return slot.cell;
    }
    c.offset = store(text, length);
    repeats.table[at] = {head, c};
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
    if (c.length > 0)
        return QByteArrayView(m_pool.data() + c.offset, c.length);
    if (c.length == NullLength)
        return QByteArrayView();
    const int inlined = -2 - c.length;
    if (inlined == 0)
        return QByteArrayView("", 0);
    return QByteArrayView(reinterpret_cast<const char *>(&c.offset), inlined);
}

void ViewRows::setText(int row, int column, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const int length = int(utf8.size());
    Cell &c = m_cells[std::size_t(row) * m_columns + column];
    if (length <= InlineBytes) {
        c = inlineCell(utf8.constData(), length);
        return;
    }
    const std::uint32_t offset = store(utf8.constData(), length);
    c.length = length;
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
        repeats += r.table.capacity() * sizeof(Slot);
    return m_cells.capacity() * sizeof(Cell) + m_pool.capacity() + repeats;
}
