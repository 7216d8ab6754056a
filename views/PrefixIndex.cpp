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

namespace {

// The folded text of one row during a build: an ASCII text is read from the
// rows themselves and folded byte by byte as it is compared (most titles);
// only the others are folded into a buffer of their own.
struct BuildKey
{
    const char *text;
    std::size_t length;
    bool foldAscii;
    unsigned char at(std::size_t i) const
    {
        const auto c = static_cast<unsigned char>(text[i]);
        return foldAscii && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }
};

int compareKeys(const BuildKey &a, const BuildKey &b)
{
    const std::size_t n = std::min(a.length, b.length);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = a.at(i);
        const unsigned char y = b.at(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// The folded keys of the rows being indexed.
class PrefixIndex::BuildKeys
{
public:
    BuildKeys(const ViewRows &rows, int column, std::size_t size)
        : m_rows(rows)
        , m_column(column)
    {
        for (std::size_t r = 0; r < size; ++r) {
            const QByteArrayView text = rows.utf8(int(r), column);
            if (isAscii(text))
                continue;
            m_foldedRows.push_back(std::uint32_t(r));
            m_starts.push_back(std::uint32_t(m_folded.size()));
            dao::TextFold::foldUtf8(text.data(), int(text.size()), m_folded);
        }
        m_starts.push_back(std::uint32_t(m_folded.size()));
    }
    BuildKey operator()(std::uint32_t row) const
    {
        if (!m_foldedRows.empty()) {
            const auto it = std::lower_bound(m_foldedRows.begin(), m_foldedRows.end(), row);
            if (it != m_foldedRows.end() && *it == row) {
                const std::size_t i = std::size_t(it - m_foldedRows.begin());
                return {m_folded.data() + m_starts[i], m_starts[i + 1] - m_starts[i], false};
            }
        }
        const QByteArrayView text = m_rows.utf8(int(row), m_column);
        return {text.data(), std::size_t(text.size()), true};
    }

private:
    const ViewRows &m_rows;
    int m_column;
    std::vector<std::uint32_t> m_foldedRows; // ascending
    std::vector<std::uint32_t> m_starts;
    std::string m_folded;
};

void PrefixIndex::build(const ViewRows &rows, int column)
{
    clear();
    m_rows = &rows;
    m_column = column;
    m_size = std::size_t(rows.rowCount());
    if (m_size == 0 || column >= rows.columnCount())
        return;

    const BuildKeys key(rows, column, m_size);
    m_tree.assign(2 * m_size, 0);
    const auto order = m_tree.begin() + std::ptrdiff_t(m_size);
    std::iota(order, m_tree.end(), 0u);
    // A list sorted on this column needs no sort: its rows are in folded order
    // already, or in reverse; equal texts stay in list order either way.
    bool ascending = true;
    bool descending = true;
    for (std::uint32_t r = 1; r < m_size && (ascending || descending); ++r) {
        const int c = compareKeys(key(r - 1), key(r));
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
                while (end != m_tree.end() && compareKeys(key(*end), key(*run)) == 0)
                    ++end;
                std::reverse(run, end);
                run = end;
            }
        } else {
            sortByKey(key, &*order);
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

std::uint64_t bigEndian(const BuildKey &key, std::size_t from)
{
    std::uint64_t v = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        v = (v << 8) | (i < key.length ? std::uint64_t(key.at(i)) : 0u);
    return v;
}

} // namespace

// Sorts the rows by folded text, equal texts in row order: sixteen bytes at a
// time, each pass over a contiguous array, and only the runs still equal go on
// to the next sixteen bytes. Few passes touch the texts themselves.
void PrefixIndex::sortByKey(const BuildKeys &key, std::uint32_t *order)
{
    std::vector<Chunk> chunks(m_size);
    const auto load = [&](Chunk &c, std::uint32_t row, std::size_t depth) {
        const BuildKey k = key(row);
        const std::size_t rest = k.length > depth ? k.length - depth : 0;
        c.high = bigEndian(k, depth);
        c.low = bigEndian(k, depth + 8);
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
            while (j < run.last && chunks[j].high == chunks[i].high && chunks[j].low == chunks[i].low &&
                   chunks[j].left == chunks[i].left)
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
