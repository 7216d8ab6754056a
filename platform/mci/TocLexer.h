#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One word of a cdrdao table of contents: a word (letters, digits, '_'), a
// number, a quoted text (escapes \" and \ooo undone), one of the marks
// : { } , #, or the end of the sheet. `line` is where it starts.
struct TocToken
{
    enum Kind
    {
        Word,
        Number,
        Text,
        Punct,
        End
    };
    Kind kind = End;
    QByteArray text;
    qint64 value = 0; // a number's value, capped just past MaxNumber
    int line = 0;
};

namespace TocLexer {

// Numbers beyond this cannot describe anything on a disc; refusing them early
// keeps every sum of lengths far from overflowing.
inline constexpr qint64 MaxNumber = qint64(1) << 40;

// Splits the sheet into tokens, dropping blanks and // comments, and ends the
// list with an End token. A text not closed on its line, a number run into a
// word or a character of no token fails with its line and the reason.
bool lex(const QByteArray &sheet, QList<TocToken> *out, int *errorLine, QString *why);

} // namespace TocLexer
