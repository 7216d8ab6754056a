#pragma once

#include <QString>

// The text rules for names and titles as plain functions of their inputs.
// Only the blank (U+0020) counts as a blank. Letters are upper- and lower-cased
// one by one with their simple case mapping, so a text never changes length
// (ß stays ß). Lengths are counted in UTF-16 units, and a cut never splits a
// surrogate pair.
namespace TitleText {

constexpr int storedLength = 50;

// Double quotes become apostrophes.
QString replaceQuotes(const QString &text);
// Blanks removed at both ends.
QString trimBlanks(const QString &text);
// Upper-cases the first character and every character that follows a blank.
QString capitaliseWords(const QString &text);
// The clean-up (quotes, trim), then capitalised words when firstCap is on.
QString firstCap(const QString &text, bool firstCapOn);
// At most maxLength units, cut between whole characters (never within a surrogate
// pair, nor between a letter and its combining marks).
QString cutToLength(const QString &text, int maxLength = storedLength);
// The first whole character of text: a letter with its combining marks, a surrogate
// pair or an emoji sequence; "" for "".
QString firstCharacter(const QString &text);

// The stored form of a title: a leading "The "/"A " moved behind the name (sortDisplay
// on) or a trailing ", The"/", A" moved back to the front (off), then firstCap, then
// the cut to maxLength (50, the stored length of names and titles). When the moved
// form is too long, the name is shortened and the moved article kept whole.
QString smartTitle(const QString &entryText, bool sortDisplay, bool firstCapOn, int maxLength = storedLength);

// The stored form of a person: "Last, First" (sortDisplay on, both given) or
// "First Last" (off), then trim, firstCap and the cut to 50.
QString artistDisplay(const QString &firstName, const QString &lastName, bool sortDisplay, bool firstCapOn);

} // namespace TitleText
