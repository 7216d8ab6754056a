#pragma once

#include "core/ScreenIdentity.h"

#include <QString>
#include <QStringList>

// The Find filter: a heading from a fixed list, a match position and the typed
// text. The typed text never becomes SQL: where a stored query needs the filter
// as SQL text, the text is written as an SQLite string literal holding a LIKE
// pattern with the text escaped, so it is matched literally, letter case ignored.
struct FindFilter
{
    enum class Position
    {
        Start,
        End,
        Anywhere
    };

    QString field; // FindField: one of headings()
    Position position = Position::Start;
    QString text;         // as typed
    QString appliedField; // the heading of the filter the last Find set

    // The five headings, by button index.
    static const QStringList &headings();

    // The qualified column the filter tests on a View screen (mode "View") or on
    // the Edit screen of currentScreen; "" when there is none.
    QString column(ScreenMode currentMode, Screen currentScreen) const;
    // "WHERE <column> LIKE <pattern> ESCAPE '\'", or "" when there is no column. The
    // pattern is the whole text, quoted; a control character in it (which cannot stand
    // inside an SQL literal) is written as char(n) joined to the quoted pieces.
    QString whereClause(ScreenMode currentMode, Screen currentScreen) const;
    // An SQL string literal holding text exactly, whatever characters it has.
    static QString literal(const QString &text);
};
