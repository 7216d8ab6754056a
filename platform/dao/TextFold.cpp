/*
 * Implements case-insensitive comparison and LIKE matching by case folding. Text is decoded from
 * UTF-8 into code points, and each code point is folded through the sorted fold table into one to
 * three code points before comparing or matching. compareUtf8 and like take a byte-only path while
 * every byte involved is ASCII. like first turns the pattern into literal, one-character and
 * any-run tokens, folding literals the same way as the text, then matches them with a backtracking
 * loop.
 */
#include "platform/dao/TextFold.h"

#include "platform/dao/FoldTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dao {

namespace {

inline unsigned char lowerAscii(unsigned char c)
{
    // Only A to Z change, by adding the 32 that separates upper-case from lower-case ASCII
    // letters.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Decodes one UTF-8 sequence at p (n bytes left); invalid bytes decode as themselves.
char32_t decode(const unsigned char *p, int n, int &used)
{
    const unsigned char c = p[0];
    if (c < 0x80) {
        used = 1;
        return c;
    }
    // The lead byte's high bits give the sequence length (110xxxxx two bytes, 1110xxxx three,
    // 11110xxx four), and its remaining bits start cp.
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or other invalid lead byte becomes U+FFFD and consumes one
        // byte, so decoding always advances.
        used = 1;
        return 0xFFFD;
    }
    // A sequence cut short by the end of the text is handled the same way, one byte at a time.
    if (len > n) {
        used = 1;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        // Each continuation byte must have the form 10xxxxxx and adds six bits to cp.
        if ((p[i] & 0xC0) != 0x80) {
            used = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    used = len;
    return cp;
}

void encode(char32_t cp, std::string &out)
{
    // Writes the shortest UTF-8 form for cp's range of values.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Appends the folded form of one code point to out (one to three code points).
template<typename Sink>
void foldCodePoint(char32_t cp, Sink &&sink)
{
    if (cp < 0x80) {
        sink(static_cast<char32_t>(lowerAscii(static_cast<unsigned char>(cp))));
        return;
    }
    // lower_bound needs kFoldTable sorted by from; a code point not found in it folds to itself.
    const auto *begin = std::begin(detail::kFoldTable);
    const auto *end = std::end(detail::kFoldTable);
    const auto *it =
        std::lower_bound(begin, end, cp, [](const detail::FoldEntry &e, char32_t v) { return e.from < v; });
    if (it == end || it->from != cp) {
        sink(cp);
        return;
    }
    // Unused slots of to are zero, so the first zero ends the folded sequence.
    for (char32_t c : it->to) {
        if (c == 0)
            break;
        sink(c);
    }
}

void foldToCodePoints(const unsigned char *p, int n, std::u32string &out)
{
    int i = 0;
    while (i < n) {
        int used = 1;
        const char32_t cp = decode(p + i, n - i, used);
        foldCodePoint(cp, [&](char32_t c) { out.push_back(c); });
        // decode always sets used to at least 1, so the loop always advances.
        i += used;
    }
}

bool isAscii(const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

enum class TokenKind
{
    Literal,
    One,
    Any
};
struct Token
{
    TokenKind kind;
    char32_t ch;
};

// Glob matching with backtracking over the last %; t is the folded text.
template<typename Text>
bool matchTokens(const std::vector<Token> &pat, const Text &t)
{
    // starP and starT remember the last % seen and where in the text its run began. On a mismatch
    // the run takes one more character and matching resumes after the %. Example: "a%c" against
    // "abbc" fails on 'b' twice, then matches 'c' at position 3.
    size_t pi = 0, ti = 0;
    size_t starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < pat.size() && pat[pi].kind == TokenKind::Any) {
            starP = pi++;
            starT = ti;
        } else if (pi < pat.size() && (pat[pi].kind == TokenKind::One || pat[pi].ch == static_cast<char32_t>(t[ti]))) {
            ++pi;
            ++ti;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Trailing % tokens match the empty rest, so "ab%" matches "ab".
    while (pi < pat.size() && pat[pi].kind == TokenKind::Any)
        ++pi;
    return pi == pat.size();
}

} // namespace

int TextFold::compareUtf8(const char *a, int na, const char *b, int nb)
{
    const auto *pa = reinterpret_cast<const unsigned char *>(a);
    const auto *pb = reinterpret_cast<const unsigned char *>(b);
    const int n = std::min(na, nb);
    int i = 0;
    // Bytes are compared in one pass while both are ASCII; folding starts only at the first
    // position where either byte is not.
    for (; i < n; ++i) {
        const unsigned char ca = pa[i];
        const unsigned char cb = pb[i];
        if ((ca | cb) & 0x80)
            break;
        const unsigned char la = lowerAscii(ca);
        const unsigned char lb = lowerAscii(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (i == n) // one text is a prefix of the other; any remaining character folds to something
        return na == nb ? 0 : (na < nb ? -1 : 1);
    // Every byte before i is ASCII, so i starts a character in both texts.
    std::u32string fa, fb;
    // Folding only the rest is enough, since the equal ASCII prefix would fold the same way in
    // both texts.
    foldToCodePoints(pa + i, na - i, fa);
    foldToCodePoints(pb + i, nb - i, fb);
    // u32string::compare orders the folded code points by value, and the result is narrowed to -1,
    // 0 or 1.
    const int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int TextFold::compare(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

void TextFold::foldUtf8(const char *p, int n, std::string &out)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    int i = 0;
    while (i < n) {
        int used = 1;
        const char32_t cp = decode(u + i, n - i, used);
        foldCodePoint(cp, [&](char32_t c) { encode(c, out); });
        i += used;
    }
}

QString TextFold::fold(const QString &text)
{
    const QByteArray u = text.toUtf8();
    std::string out;
    foldUtf8(u.constData(), int(u.size()), out);
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

bool TextFold::like(const char *pattern, int np, const char *text, int nt, char32_t escape)
{
    const auto *pp = reinterpret_cast<const unsigned char *>(pattern);
    const auto *tp = reinterpret_cast<const unsigned char *>(text);
    std::vector<Token> tokens;
    tokens.reserve(size_t(np));
    // The byte path is used only when the pattern, the text and the escape are all ASCII, so each
    // byte is a whole character.
    const bool ascii = isAscii(pp, np) && isAscii(tp, nt) && escape < 0x80;
    int i = 0;
    bool escaped = false;
    while (i < np) {
        int used = 1;
        const char32_t cp = decode(pp + i, np - i, used);
        i += used;
        // The escape character is dropped and makes the next code point literal; an escape at the
        // very end of the pattern has no effect.
        if (!escaped && escape != 0 && cp == escape) {
            escaped = true;
            continue;
        }
        if (!escaped && cp == U'%') {
            tokens.push_back({TokenKind::Any, 0});
        } else if (!escaped && cp == U'_') {
            tokens.push_back({TokenKind::One, 0});
        } else {
            // A literal may fold to several code points, each becoming its own token, so it
            // matches the same folded sequence in the text.
            foldCodePoint(cp, [&](char32_t c) { tokens.push_back({TokenKind::Literal, c}); });
        }
        escaped = false;
    }
    if (ascii) {
        // The text is lowered byte by byte here; the pattern's ASCII literals were already lowered
        // by foldCodePoint.
        std::string t(reinterpret_cast<const char *>(tp), size_t(nt));
        for (char &c : t)
            c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
        // Bytes gives matchTokens the size() and operator[] it needs over the lowered copy,
        // without widening it to code points.
        struct Bytes
        {
            const std::string &s;
            size_t size() const { return s.size(); }
            unsigned char operator[](size_t k) const { return static_cast<unsigned char>(s[k]); }
        };
        return matchTokens(tokens, Bytes{t});
    }
    std::u32string folded;
    foldToCodePoints(tp, nt, folded);
    return matchTokens(tokens, folded);
}

} // namespace dao
