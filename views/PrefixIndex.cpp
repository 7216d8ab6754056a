#include "views/PrefixIndex.h"

#include "platform/dao/TextFold.h"
#include "views/ViewRows.h"

#include <algorithm>
#include <numeric>

namespace {

// The folded form of a UTF-8 text, appended to out; plain ASCII needs no tables.
void foldInto(QByteArrayView text, std::string &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = p[i] < 0x80;
    if (!ascii) {
        dao::TextFold::foldUtf8(text.data(), int(n), out);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        out[at + std::size_t(i)] = char(p[i] >= 'A' && p[i] <= 'Z' ? p[i] + ('a' - 'A') : p[i]);
}

std::string foldText(const QString &text)
{
    std::string out;
    foldInto(QByteArrayView(text.toUtf8()), out);
    return out;
}

} // namespace

void PrefixIndex::clear()
{
    m_rows = nullptr;
    m_size = 0;
    std::vector<std::uint32_t>().swap(m_tree);
}

void PrefixIndex::build(const ViewRows &rows, int column)
{
    clear();
    m_rows = &rows;
    m_column = column;
    m_size = std::size_t(rows.rowCount());
    if (m_size == 0 || column >= rows.columnCount())
        return;

    // The folded texts side by side, for this build only.
    std::string folded;
    std::vector<std::uint32_t> starts(m_size + 1);
    for (std::size_t r = 0; r < m_size; ++r) {
        starts[r] = std::uint32_t(folded.size());
        foldInto(rows.utf8(int(r), column), folded);
    }
    starts[m_size] = std::uint32_t(folded.size());
    const auto key = [&](std::uint32_t r) {
        return std::string_view(folded.data() + starts[r], starts[r + 1] - starts[r]);
    };

    m_tree.assign(2 * m_size, 0);
    const auto order = m_tree.begin() + std::ptrdiff_t(m_size);
    std::iota(order, m_tree.end(), 0u);
    // A list sorted on this column needs no sort: its rows are in folded order
    // already, or in reverse; equal texts stay in list order either way.
    bool ascending = true;
    bool descending = true;
    for (std::uint32_t r = 1; r < m_size && (ascending || descending); ++r) {
        const int c = key(r - 1).compare(key(r));
        ascending = ascending && c <= 0;
        descending = descending && c >= 0;
    }
    if (!ascending) {
        if (descending) {
            // Runs of equal texts keep their list order; the runs are reversed.
            std::reverse(order, m_tree.end());
            auto run = order;
            while (run != m_tree.end()) {
                auto end = run + 1;
                while (end != m_tree.end() && key(*end) == key(*run))
                    ++end;
                std::reverse(run, end);
                run = end;
            }
        } else {
            sortByKey(folded, starts, &*order);
        }
    }
    buildTree();
}

namespace {

// One row's place in the sort: 16 bytes of its folded text from the depth
// being sorted, big-endian so that integer order is byte order, and how many
// bytes are left from there (17 for "more than this chunk").
struct Chunk
{
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t left;
    std::uint32_t row;
    bool operator<(const Chunk &o) const
    {
        if (high != o.high)
            return high < o.high;
        if (low != o.low)
            return low < o.low;
        if (left != o.left)
            return left < o.left; // a text that ends here comes before its longer peers
        return row < o.row;
    }
};

std::uint64_t bigEndian(const char *p, std::size_t n)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = (v << 8) | (i < n ? std::uint64_t(static_cast<unsigned char>(p[i])) : 0u);
    return v;
}

} // namespace

// Sorts the rows by folded text, equal texts in row order: sixteen bytes at a
// time, each pass over a contiguous array, and only the runs still equal go on
// to the next sixteen bytes. Few passes touch the texts themselves.
void PrefixIndex::sortByKey(const std::string &folded, const std::vector<std::uint32_t> &starts, std::uint32_t *order)
{
    std::vector<Chunk> chunks(m_size);
    const auto load = [&](Chunk &c, std::uint32_t row, std::size_t depth) {
        const std::size_t length = starts[row + 1] - starts[row];
        const std::size_t rest = length > depth ? length - depth : 0;
        const char *p = folded.data() + starts[row] + std::min(depth, length);
        c.high = bigEndian(p, rest);
        c.low = bigEndian(p + std::min<std::size_t>(rest, 8), rest > 8 ? rest - 8 : 0);
        c.left = std::uint32_t(std::min<std::size_t>(rest, 17));
        c.row = row;
    };
    for (std::uint32_t r = 0; r < m_size; ++r)
        load(chunks[r], r, 0);
    struct Run
    {
        std::size_t first;
        std::size_t last;
        std::size_t depth;
    };
    std::vector<Run> runs = {{0, m_size, 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        if (run.depth > 0) {
            for (std::size_t i = run.first; i < run.last; ++i)
                load(chunks[i], chunks[i].row, run.depth);
        }
        std::sort(chunks.begin() + std::ptrdiff_t(run.first), chunks.begin() + std::ptrdiff_t(run.last));
        // Runs equal in these sixteen bytes whose texts go on: sort them further.
        for (std::size_t i = run.first; i < run.last;) {
            std::size_t j = i + 1;
            while (j < run.last && chunks[j].high == chunks[i].high && chunks[j].low == chunks[i].low
                   && chunks[j].left == chunks[i].left)
                ++j;
            if (j - i > 1 && chunks[i].left == 17)
                runs.push_back({i, j, run.depth + 16});
            i = j;
        }
    }
    for (std::size_t i = 0; i < m_size; ++i)
        order[i] = chunks[i].row;
}

void PrefixIndex::buildTree()
{
    for (std::size_t i = m_size; i-- > 1;)
        m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
}

std::string_view PrefixIndex::keyAt(std::size_t place, std::string &scratch) const
{
    scratch.clear();
    foldInto(m_rows->utf8(int(m_tree[m_size + place]), m_column), scratch);
    return scratch;
}

void PrefixIndex::range(std::string_view key, bool whole, std::size_t &first, std::size_t &last) const
{
    // Compares a row's folded text with key: as a prefix of it, or whole.
    std::string scratch;
    const auto compare = [&](std::size_t place) {
        const std::string_view text = keyAt(place, scratch);
        if (!whole && text.size() >= key.size())
            return text.substr(0, key.size()).compare(key);
        return text.compare(key);
    };
    std::size_t lo = 0;
    std::size_t hi = m_size;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (compare(mid) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    first = lo;
    hi = m_size;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (compare(mid) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    last = lo;
}

std::uint32_t PrefixIndex::minimum(std::size_t first, std::size_t last) const
{
    std::uint32_t best = UINT32_MAX;
    for (std::size_t l = first + m_size, r = last + m_size; l < r; l /= 2, r /= 2) {
        if (l & 1)
            best = std::min(best, m_tree[l++]);
        if (r & 1)
            best = std::min(best, m_tree[--r]);
    }
    return best;
}

int PrefixIndex::findPrefix(const QString &prefix) const
{
    if (m_size == 0 || !m_rows)
        return -1;
    std::size_t first = 0;
    std::size_t last = 0;
    range(foldText(prefix), false, first, last);
    return first < last ? int(minimum(first, last)) : -1;
}

int PrefixIndex::findEqual(const QString &text) const
{
    if (m_size == 0 || !m_rows)
        return -1;
    std::size_t first = 0;
    std::size_t last = 0;
    range(foldText(text), true, first, last);
    return first < last ? int(minimum(first, last)) : -1;
}

void PrefixIndex::removeRow(int row)
{
    if (m_size == 0 || row < 0 || std::size_t(row) >= m_size)
        return;
    std::vector<std::uint32_t> order;
    order.reserve(m_size - 1);
    for (std::size_t place = 0; place < m_size; ++place) {
        const std::uint32_t r = m_tree[m_size + place];
        if (r != std::uint32_t(row))
            order.push_back(r > std::uint32_t(row) ? r - 1 : r);
    }
    m_size = order.size();
    m_tree.assign(2 * m_size, 0);
    std::copy(order.begin(), order.end(), m_tree.begin() + std::ptrdiff_t(m_size));
    buildTree();
}
