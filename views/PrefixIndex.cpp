#include "views/PrefixIndex.h"

#include "platform/dao/TextFold.h"
#include "views/ViewRows.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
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

// ASCII capitals folded, eight bytes at a time; other bytes are left alone (the
// folded form of a non-ASCII text has no capitals left, folding being idempotent).
inline std::uint64_t lowerAscii8(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low7 = x & (0x7F * ones);
    const std::uint64_t fromA = low7 + (0x80 - 'A') * ones;     // top bit: byte >= 'A'
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * ones; // top bit: byte > 'Z'
    const std::uint64_t capital = fromA & ~pastZ & ~x & (0x80 * ones);
    return x | (capital >> 2);
}

bool isAscii(QByteArrayView text)
{
    const char *p = text.data();
    qsizetype n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; n > 0; ++p, --n) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

// One row's folded text during a build: an ASCII text is read from the rows
// themselves and folded as it is read (most titles); the others point into a
// buffer of folded texts. chunk holds eight folded bytes from the depth being
// sorted, big-endian so that integer order is byte order, zeros past the end.
struct Key
{
    std::uint64_t chunk;
    const char *text;
    std::uint32_t length;
    std::uint32_t row;
};

std::uint64_t chunkAt(const Key &key, std::size_t depth)
{
    std::uint64_t v = 0;
    if (key.length >= depth + 8) {
        std::memcpy(&v, key.text + depth, 8);
        v = qFromBigEndian(v);
    } else {
        for (std::size_t i = depth; i < key.length; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(key.text[i])) << (56 - 8 * (i - depth));
    }
    return lowerAscii8(v);
}

// Folded order of two keys whose texts are equal before depth (chunks loaded at depth).
int compareFrom(const Key &a, const Key &b, std::size_t depth)
{
    for (std::size_t d = depth;; d += 8) {
        const std::uint64_t x = d == depth ? a.chunk : chunkAt(a, d);
        const std::uint64_t y = d == depth ? b.chunk : chunkAt(b, d);
        if (x != y)
            return x < y ? -1 : 1;
        if (a.length <= d + 8 || b.length <= d + 8)
            break;
    }
    // Equal up to the end of one: zeros past an end do not tell a text from a longer one.
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

// Runs shorter than this are sorted by comparison instead of by distribution.
constexpr std::size_t SmallRun = 32;

// Sorts the keys (chunks loaded at depth 0) by folded text, equal texts in their
// given order; spare is room for as many. A most significant byte first radix
// sort: the bytes all keys of a run share are skipped, eight at a time where
// they can be, and the first byte they differ in (or where one ends) distributes
// the run into runs that go on from the next byte.
void radixSort(Key *keys, std::size_t count, Key *spare)
{
    struct Run
    {
        std::size_t first;
        std::size_t last;
        std::size_t depth;
    };
    std::vector<Run> runs = {{0, count, 0}};
    std::array<std::uint32_t, 258> counts{};
    while (!runs.empty()) {
        Run run = runs.back();
        runs.pop_back();
        Key *const a = keys + run.first;
        const std::size_t n = run.last - run.first;
        if (n < SmallRun) {
            for (std::size_t i = 1; i < n; ++i) {
                const Key k = a[i];
                std::size_t j = i;
                for (; j > 0 && compareFrom(k, a[j - 1], run.depth) < 0; --j)
                    a[j] = a[j - 1];
                a[j] = k;
            }
            continue;
        }
        std::uint64_t differ = 0;
        std::uint32_t shortest = UINT32_MAX;
        std::uint32_t longest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            differ |= a[i].chunk ^ a[0].chunk;
            shortest = std::min(shortest, a[i].length);
            longest = std::max(longest, a[i].length);
        }
        // The first byte of the chunk where two keys differ, or one has ended.
        const std::size_t sameBytes = differ ? std::size_t(std::countl_zero(differ)) / 8 : 8;
        const std::size_t at = std::min(sameBytes, std::size_t(shortest) - run.depth);
        if (at >= 8) {
            // All go on past this chunk, equal in it.
            run.depth += 8;
            for (std::size_t i = 0; i < n; ++i)
                a[i].chunk = chunkAt(a[i], run.depth);
            runs.push_back(run);
            continue;
        }
        if (shortest == longest && sameBytes >= std::size_t(shortest) - run.depth)
            continue; // all texts equal
        // Digit 0: the text has ended; else the byte plus one.
        const std::size_t end = run.depth + at;
        const int shift = int(56 - 8 * at);
        const auto digit = [&](const Key &k) {
            return k.length > end ? std::size_t((k.chunk >> shift) & 0xFF) + 1 : std::size_t(0);
        };
        counts.fill(0);
        for (std::size_t i = 0; i < n; ++i)
            ++counts[digit(a[i]) + 1];
        for (std::size_t d = 1; d < counts.size(); ++d)
            counts[d] += counts[d - 1];
        // counts[d] is now where digit d starts.
        Key *const out = spare;
        for (std::size_t i = 0; i < n; ++i)
            out[counts[digit(a[i])]++] = a[i];
        std::copy(out, out + n, a);
        // counts[d] is where digit d ends; digit 0 (ended texts) is one run of equals.
        for (std::size_t d = 1; d < 257; ++d) {
            const std::size_t from = counts[d - 1];
            const std::size_t to = counts[d];
            if (to - from > 1)
                runs.push_back({run.first + from, run.first + to, run.depth});
        }
    }
}

} // namespace

void PrefixIndex::build(const ViewRows &rows, int column)
{
    m_rows = &rows;
    m_column = column;
    m_size = std::size_t(rows.rowCount());
    if (m_size == 0 || column >= rows.columnCount()) {
        clear();
        return;
    }

    // The keys, in row order; non-ASCII texts folded into one buffer first.
    // Every key is written before it is read: the arrays are not cleared.
    const std::unique_ptr<Key[]> keys(new Key[m_size]);
    std::string folded;
    std::vector<std::uint32_t> foldedRows;
    for (std::size_t r = 0; r < m_size; ++r) {
        const QByteArrayView text = rows.utf8(int(r), column);
        Key &k = keys[r];
        k.row = std::uint32_t(r);
        if (isAscii(text)) {
            k.text = text.data();
            k.length = std::uint32_t(text.size());
            k.chunk = chunkAt(k, 0);
        } else {
            const std::size_t at = folded.size();
            dao::TextFold::foldUtf8(text.data(), int(text.size()), folded);
            k.text = nullptr;
            k.chunk = at;
            k.length = std::uint32_t(folded.size() - at);
            foldedRows.push_back(std::uint32_t(r));
        }
    }
    for (const std::uint32_t r : foldedRows) {
        keys[r].text = folded.data() + keys[r].chunk;
        keys[r].chunk = chunkAt(keys[r], 0);
    }

    // Every place and node is written below; a refill of as many rows keeps the
    // tree's storage as it is.
    m_tree.resize(2 * m_size);
    const auto order = m_tree.begin() + std::ptrdiff_t(m_size);
    // A list sorted on this column needs no sort: its rows are in folded order
    // already, or in reverse; equal texts stay in list order either way.
    bool ascending = true;
    bool descending = true;
    for (std::size_t r = 1; r < m_size && (ascending || descending); ++r) {
        const int c = compareFrom(keys[r - 1], keys[r], 0);
        ascending = ascending && c <= 0;
        descending = descending && c >= 0;
    }
    if (ascending) {
        std::iota(order, m_tree.end(), 0u);
    } else if (descending) {
        // Runs of equal texts keep their list order; the runs are reversed.
        std::size_t place = m_size;
        for (std::size_t r = 0; r < m_size;) {
            std::size_t end = r + 1;
            while (end < m_size && compareFrom(keys[end], keys[r], 0) == 0)
                ++end;
            place -= end - r;
            std::iota(order + std::ptrdiff_t(place), order + std::ptrdiff_t(place + end - r), std::uint32_t(r));
            r = end;
        }
    } else {
        const std::unique_ptr<Key[]> spare(new Key[m_size]);
        radixSort(keys.get(), m_size, spare.get());
        for (std::size_t i = 0; i < m_size; ++i)
            order[std::ptrdiff_t(i)] = keys[i].row;
    }
    buildTree();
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
