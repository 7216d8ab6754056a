#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ViewRows;

// Quick search over one column of a list: the first row, in list order, whose
// text begins with a typed text, letter case ignored by the catalogue's case
// folding. Built once per fill: the row numbers ordered by their folded text
// (binary search finds the rows that begin with the text, a range) and a
// minimum tree over that order (the range's first row in list order), so a
// search costs a few dozen comparisons whatever the list's size and order.
class PrefixIndex
{
public:
    void build(const ViewRows &rows, int column = 0);
    void clear();

    // The first row whose text begins with prefix; -1 when none. An empty
    // prefix finds the first row.
    int findPrefix(const QString &prefix) const;
    // The first row whose text equals text, letter case ignored; -1 when none.
    int findEqual(const QString &text) const;

    // Row row has left the list: the rows after it move up by one.
    void removeRow(int row);

    std::size_t memoryUsed() const { return m_tree.capacity() * sizeof(std::uint32_t); }

private:
    // The folded text of the row at a place of the order (into scratch).
    std::string_view keyAt(std::size_t place, std::string &scratch) const;
    // The places [first, last) whose folded text begins with (or equals) key.
    void range(std::string_view key, bool whole, std::size_t &first, std::size_t &last) const;
    // The smallest row number in places [first, last).
    std::uint32_t minimum(std::size_t first, std::size_t last) const;
    void buildTree();

    const ViewRows *m_rows = nullptr;
    int m_column = 0;
    std::size_t m_size = 0;
    // m_tree[m_size + place] is the row at that place of the folded order;
    // m_tree[i] the smallest row below node i.
    std::vector<std::uint32_t> m_tree;
};
