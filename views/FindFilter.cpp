/*
 * Turns the Find filter into SQL text. column() maps the chosen heading to a table-qualified
 * column for the current mode and screen. whereClause() wraps the escaped text in LIKE wildcards
 * by position, and literal() writes that pattern as one SQL string expression. A heading outside
 * headings(), or a screen with no case, gives an empty column, and whereClause() then returns ""
 * as well.
 */
#include "views/FindFilter.h"

#include "platform/dao/SqlText.h"

const QStringList &FindFilter::headings()
{
    static const QStringList names = {QStringLiteral("CD Title"), QStringLiteral("Artist"),
                                      QStringLiteral("Music Style"), QStringLiteral("Magazine"),
                                      QStringLiteral("Track Title")};
    return names;
}

QString FindFilter::column(ScreenMode currentMode, Screen currentScreen) const
{
    // Only the fixed headings ever name a column.
    if (!headings().contains(field))
        return QString();
    // Square brackets let names with spaces stand as columns, so "Music Style" becomes [Music
    // Style].
    const QString name = QLatin1Char('[') + field + QLatin1Char(']');
    if (currentMode == ScreenMode::View) {
        if (field == QLatin1String("Track Title"))
            return QStringLiteral("[Tracks].[Track Title]");
        return QStringLiteral("[Discs].") + name;
    }
    // On an Edit screen the table follows the screen, not the heading; the Track Title screen
    // still tests a [Discs] column.
    switch (currentScreen) {
    case Screen::CDTitle:
    case Screen::TrackTitle: return QStringLiteral("[Discs].") + name;
    case Screen::Artist: return QStringLiteral("[Artists].") + name;
    case Screen::MusicStyle: return QStringLiteral("[Music Styles].") + name;
    case Screen::Magazine: return QStringLiteral("[Magazines].") + name;
    default: return QString();
    }
}

QString FindFilter::whereClause(ScreenMode currentMode, Screen currentScreen) const
{
    const QString col = column(currentMode, currentScreen);
    if (col.isEmpty())
        return QString();
    QString pattern = dao::SqlText::escapeLike(text);
    // Typed "ab" gives "ab%" for Start, "%ab" for End and "%ab%" for Anywhere.
    if (position != Position::Start)
        pattern.prepend(QLatin1Char('%'));
    if (position != Position::End)
        pattern.append(QLatin1Char('%'));
    return QStringLiteral("WHERE ") + col + QStringLiteral(" LIKE ") + literal(pattern) +
           QStringLiteral(" ESCAPE '\\'");
}

QString FindFilter::literal(const QString &text)
{
    QString out = QStringLiteral("'");
    // Tracing "a", tab, "b", quote gives 'a' || char(9) || 'b''' with the quote doubled. A text
    // ending in a control character closes with an empty literal, so a newline alone gives '' ||
    // char(10) || ''.
    bool open = true; // inside a quoted piece
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            out += open ? QStringLiteral("' || ") : QStringLiteral(" || ");
            out += QStringLiteral("char(%1)").arg(c.unicode());
            open = false;
            continue;
        }
        if (!open) {
            out += QStringLiteral(" || '");
            open = true;
        }
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    if (open)
        out += QLatin1Char('\'');
    else
        out += QStringLiteral(" || ''");
    return out;
}
