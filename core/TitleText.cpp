/*
 * Implements the title and name rules as pure string functions. smartTitle moves an article and
 * artistDisplay orders the name parts; both then pass the result through firstCap (replaceQuotes,
 * trimBlanks, capitaliseWords) and cutToLength. Case changes go one unit or surrogate pair at a
 * time, so they never change a length; only trimming, cutting and chopping blanks shorten a text.
 * Cuts fall on grapheme boundaries from QTextBoundaryFinder.
 */
#include "core/TitleText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace TitleText {

namespace {

const QChar blank(u' ');

// The first n units of text, lower-cased letter by letter.
QString lowerFront(const QString &text, qsizetype n)
{
    QString front = text.left(n);
    for (QChar &c : front)
        c = c.toLower();
    return front;
}

// right(n) returns the whole text when it is shorter than n, so a short text simply fails the
// comparison.
QString lowerBack(const QString &text, qsizetype n)
{
    QString back = text.right(n);
    for (QChar &c : back)
        c = c.toLower();
    return back;
}

// Upper-cases the character at i (a whole surrogate pair where there is one).
void upperAt(QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text.at(i + 1)));
        // When the upper case of a pair fits in a single unit, the pair is left as it is so that
        // the length does not change.
        if (QChar::requiresSurrogates(upper)) {
            text[i] = QChar(QChar::highSurrogate(upper));
            text[i + 1] = QChar(QChar::lowSurrogate(upper));
        }
        return;
    }
    // A lone surrogate has no case mapping here and stays untouched.
    if (c.isSurrogate())
        return;
    text[i] = c.toUpper();
}

} // namespace

QString replaceQuotes(const QString &text)
{
    QString result = text;
    result.replace(QChar(u'"'), QChar(u'\''));
    return result;
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == blank)
        ++start;
    while (end > start && text.at(end - 1) == blank)
        --end;
    return text.mid(start, end - start);
}

QString capitaliseWords(const QString &text)
{
    QString result = text;
    if (result.isEmpty())
        return result;
    // Letters are only ever raised, never lowered: "aBC dEF" becomes "ABC DEF".
    upperAt(result, 0);
    for (qsizetype i = 1; i < result.size(); ++i) {
        if (result.at(i - 1) == blank)
            upperAt(result, i);
    }
    return result;
}

QString firstCap(const QString &text, bool firstCapOn)
{
    // Quotes are replaced before trimming, so a text of blanks alone comes back empty whether
    // FirstCap is on or off.
    const QString cleaned = trimBlanks(replaceQuotes(text));
    if (!firstCapOn || cleaned.isEmpty())
        return cleaned;
    return capitaliseWords(cleaned);
}

QString cutToLength(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= 0)
        return QString();
    // The cut falls between whole characters: a surrogate pair, a letter with its
    // combining marks and an emoji sequence are kept or dropped whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // With maxLength 50 and a surrogate pair in units 49 and 50, position 50 falls inside the
    // pair. The previous boundary is 49, so 49 units are kept. A failed search returns -1, which
    // max turns into 0.
    finder.setPosition(maxLength);
    qsizetype n = maxLength;
    if (!finder.isAtBoundary())
        n = std::max<qsizetype>(0, finder.toPreviousBoundary());
    return text.left(n);
}

QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    // When no boundary is found (-1), the whole text is returned.
    return text.left(end > 0 ? end : text.size());
}

QString smartTitle(const QString &entryText, bool sortDisplay, bool firstCapOn, int maxLength)
{
    const QString e = replaceQuotes(entryText);
    const qsizetype n = e.size();
    QString result = e;
    qsizetype movedArticle = 0; // length of an article moved behind the name

    if (sortDisplay) {
        // "the wall" becomes "wall, the", with the article kept as typed; firstCap later makes it
        // "Wall, The" when it is on.
        if (lowerFront(e, 4) == QLatin1String("the ")) {
            result = e.right(n - 4) + QLatin1String(", ") + e.left(3);
            movedArticle = 3;
        } else if (lowerFront(e, 2) == QLatin1String("a ")) {
            result = e.right(n - 2) + QLatin1String(", ") + e.left(1);
            movedArticle = 1;
        }
    } else {
        // "Wall, The" (n 9) becomes right(3) "The", a blank, and left(4) "Wall", giving "The
        // Wall". The length checks keep "a" and similar short texts out.
        if (n >= 5 && lowerBack(e, 5) == QLatin1String(", the"))
            result = e.right(3) + blank + e.left(n - 5);
        else if (n >= 3 && lowerBack(e, 3) == QLatin1String(", a"))
            result = e.right(1) + blank + e.left(n - 3);
    }

    QString stored = firstCap(result, firstCapOn);
    // A 60-unit stored text ending in ", The" gives suffixLength 5: the name's 55 units are cut to
    // 45, and the result is at most 50 units.
    if (movedArticle > 0 && stored.size() > maxLength) {
        // Shorten the name, not the article behind it: "..., Th" would be a broken title.
        const qsizetype suffixLength = 2 + movedArticle;
        const QString suffix = stored.right(suffixLength);
        QString name = stored.left(stored.size() - suffixLength);
        name = cutToLength(name, maxLength - static_cast<int>(suffixLength));
        // A cut that ends on a blank would leave "Name , The"; dropping the trailing blanks keeps
        // the comma right after the name.
        while (name.endsWith(blank))
            name.chop(1);
        return name + suffix;
    }
    return cutToLength(stored, maxLength);
}

QString artistDisplay(const QString &firstName, const QString &lastName, bool sortDisplay, bool firstCapOn)
{
    QString name;
    if (sortDisplay) {
        // When one part is empty there is no comma, and the part given stands alone.
        if (!firstName.isEmpty() && !lastName.isEmpty())
            name = lastName + QLatin1String(", ") + firstName;
        else
            name = firstName + lastName;
    } else {
        // With an empty part the joining blank ends up at one end, where trimBlanks removes it.
        name = firstName + blank + lastName;
    }
    return cutToLength(firstCap(trimBlanks(name), firstCapOn));
}

} // namespace TitleText
