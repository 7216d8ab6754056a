/*
 * Turns the bytes of a table-of-contents sheet into tokens in one left-to-right pass, counting
 * newlines so each token and each error carries its starting line. Blanks and // comments are
 * skipped, quoted texts are unescaped, digit runs become capped numbers, letter runs become words
 * and five marks become one-character Punct tokens. Anything else stops the pass with a reason.
 * The closing End token is what lets the reader stop, since its peek never moves past the last
 * token.
 */
#include "platform/mci/TocLexer.h"

namespace {

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The bytes of the whole UTF-8 character that starts at i: its first byte and as many
// continuation bytes after it as that byte announces (fewer where the sheet breaks off
// early). A byte that starts no character is named alone.
QByteArray characterAt(const QByteArray &s, qsizetype i)
{
    // Lead bytes 0xC2–0xDF, 0xE0–0xEF and 0xF0–0xF4 announce 2, 3 and 4 bytes, and any other byte
    // counts as one. Example: E2 82 at the very end of the sheet yields those two bytes.
    const auto first = static_cast<unsigned char>(s.at(i));
    const qsizetype length = first >= 0xC2 && first <= 0xDF   ? 2
                             : first >= 0xE0 && first <= 0xEF ? 3
                             : first >= 0xF0 && first <= 0xF4 ? 4
                                                              : 1;
    qsizetype end = i + 1;
    while (end < s.size() && end - i < length && (static_cast<unsigned char>(s.at(end)) & 0xC0) == 0x80)
        ++end;
    return s.mid(i, end - i);
}

} // namespace

namespace TocLexer {

bool lex(const QByteArray &s, QList<TocToken> *out, int *errorLine, QString *why)
{
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const char c = s.at(i);
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '/' && i + 1 < n && s.at(i + 1) == '/') {
            // The newline is left for the next pass so that the line count stays right.
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '"') {
            TocToken t{TocToken::Text, {}, 0, line};
            ++i;
            for (;;) {
                // A quoted text cannot cross lines, and the error names the line where the quote
                // opened.
                if (i >= n || s.at(i) == '\n') {
                    *errorLine = t.line;
                    *why = QStringLiteral("a quoted text is not closed");
                    return false;
                }
                const char d = s.at(i);
                if (d == '"') {
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n && s.at(i + 1) == '"') {
                    t.text += '"';
                    i += 2;
                } else if (d == '\\' && i + 3 < n && s.at(i + 1) >= '0' && s.at(i + 1) <= '3' && s.at(i + 2) >= '0' &&
                           s.at(i + 2) <= '7' && s.at(i + 3) >= '0' && s.at(i + 3) <= '7') {
                    // The first digit is limited to 0–3 so the value fits one byte: \101 gives
                    // (1<<6)|(0<<3)|1 = 65.
                    t.text += char(((s.at(i + 1) - '0') << 6) | ((s.at(i + 2) - '0') << 3) | (s.at(i + 3) - '0'));
                    i += 4;
                } else {
                    // A backslash that starts neither \" nor a three-digit octal escape is copied
                    // as an ordinary byte, and the following character is copied on the next turn.
                    t.text += d;
                    ++i;
                }
            }
            out->append(t);
        } else if (c >= '0' && c <= '9') {
            TocToken t{TocToken::Number, {}, 0, line};
            while (i < n && s.at(i) >= '0' && s.at(i) <= '9') {
                // Once the value passes MaxNumber it stops growing, so it cannot overflow. All
                // digits are still kept in text for messages.
                if (t.value <= MaxNumber)
                    t.value = t.value * 10 + (s.at(i) - '0');
                t.text += s.at(i);
                ++i;
            }
            // A digit run followed directly by a letter or '_', such as 12ab, is refused rather
            // than split into two tokens.
            if (i < n && isWordChar(s.at(i))) {
                *errorLine = line;
                *why = QStringLiteral("\"%1\" is not a number").arg(QString::fromUtf8(t.text + s.at(i)));
                return false;
            }
            out->append(t);
        } else if (isWordChar(c)) {
            TocToken t{TocToken::Word, {}, 0, line};
            while (i < n && isWordChar(s.at(i)))
                t.text += s.at(i++);
            out->append(t);
        } else if (c == ':' || c == '{' || c == '}' || c == ',' || c == '#') {
            out->append(TocToken{TocToken::Punct, QByteArray(1, c), 0, line});
            ++i;
        } else {
            *errorLine = line;
            *why = QStringLiteral("unexpected character \"%1\"").arg(QString::fromUtf8(characterAt(s, i)));
            return false;
        }
    }
    out->append(TocToken{TocToken::End, {}, 0, line});
    return true;
}

} // namespace TocLexer
