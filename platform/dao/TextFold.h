#pragma once

#include <QString>
#include <string>

namespace dao {

// Case-insensitive text comparison for every letter, by full Unicode case folding.
// The same rules serve the UNICASE collation of every text column, the LIKE operator of
// the catalogue's connections and the comparisons made on snapshot rows.
class TextFold
{
public:
    // Collation order of two UTF-8 texts: <0, 0, >0. Plain ASCII is compared without folding tables.
    static int compareUtf8(const char *a, int na, const char *b, int nb);
    static int compare(const QString &a, const QString &b);
    static bool equal(const QString &a, const QString &b) { return compare(a, b) == 0; }

    // The folded form of a UTF-8 text, appended to out as UTF-8.
    static void foldUtf8(const char *p, int n, std::string &out);
    static QString fold(const QString &text);

    // LIKE with % (any run) and _ (one character); escape (0 = none) makes the next
    // character literal. Both sides are folded first.
    static bool like(const char *pattern, int np, const char *text, int nt, char32_t escape);
};

} // namespace dao
