#pragma once

#include <QString>
#include <QVariant>

namespace dao {

// Building SQL text for stored queries, which must keep their whole text. Typed text never
// becomes SQL or a pattern: literals are quoted with SQLite's own quoting, and the text of a
// LIKE pattern is escaped so that % and _ in it match themselves.
class SqlText
{
public:
    enum class Match
    {
        Exact,
        Start,
        End,
        Anywhere
    };

    // A literal for value: 'text' with quotes doubled, a number, 1/0 for a Boolean, NULL.
    static QString literal(const QVariant &value);
    // An identifier: [name] as the catalogue's queries write them; ] is refused.
    static QString identifier(const QString &name);
    // text with the escape character, % and _ prefixed by the escape character "\".
    static QString escapeLike(const QString &text);
    // column LIKE '<pattern>' ESCAPE '\' matching text literally at the start, end, anywhere
    // or as the whole value (letter case ignored, as every text comparison of the catalogue).
    static QString likeCondition(const QString &column, const QString &text, Match match);
};

} // namespace dao
