/*
 * Checks the title and artist text rules through table-driven cases: capitalising word starts,
 * moving a leading article behind a comma for sort display and back, cutting to fifty UTF-16 units
 * without splitting a character, and taking the first whole character. The TextRules tests put the
 * FirstCap and Sort Display fields in a FakeRow, wrap it in PropertiesTextOptions, and let
 * TextRules write into an AppState. Changing a field between two calls shows that the options are
 * read at each call. The last test checks that selectAllText selects text only in a line edit.
 */
#include "FakeRow.h"

#include "core/AppState.h"
#include "core/PropertiesTextOptions.h"
#include "core/ui/SelectAllText.h"
#include "core/TextRules.h"
#include "core/TitleText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Turns a UTF-16 literal into a QString, so table entries outside the BMP arrive as surrogate
// pairs.
QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

struct FirstCapCase
{
    const char16_t *input;
    bool on;
    const char16_t *expected;
};

TEST(TextRules, firstCap_table)
{
    // With capitals off, the text is still trimmed and double quotes become single ones. With
    // capitals on, only a letter at the start or after a U+0020 blank is raised, and the rest of
    // the word stays as typed, so "mcDONALD" becomes "McDONALD". A word that begins with a hyphen,
    // a parenthesis or a digit is left alone, and a tab or no-break space is neither trimmed nor
    // counted as a blank.
    const FirstCapCase cases[] = {
        {u"", true, u""},
        {u"", false, u""},
        {u"  say \"hello\"  ", false, u"say 'hello'"},
        {u"the quiet hours of the day", true, u"The Quiet Hours Of The Day"},
        {u"rock 'n' roll", true, u"Rock 'n' Roll"},
        {u"mcDONALD", true, u"McDONALD"},
        {u"two  blanks", true, u"Two  Blanks"},
        {u"x", true, u"X"},
        {u"ice-cream (live) 2nd", true, u"Ice-cream (live) 2nd"},
        {u"straße über öl", true, u"Straße Über Öl"}, // ß has no one-letter capital
        {u"\tname\u00a0", true, u"\tname\u00a0"},     // only U+0020 is a blank
        {u"a \U00010428x", true, u"A \U00010400x"},   // Deseret letter, a surrogate pair
    };
    for (const FirstCapCase &c : cases) {
        const QString result = TitleText::firstCap(u(c.input), c.on);
        EXPECT_EQ(result, u(c.expected)) << qPrintable(u(c.input));
        // The result never grows, which a two-letter capital for ß would break.
        EXPECT_LE(result.size(), u(c.input).size());
    }
}

struct SmartCase
{
    const char16_t *entry;
    bool sortDisplay;
    bool firstCap;
    const char16_t *stored;
};

TEST(TextRules, smartTitle_table)
{
    // With sort display on, a leading "The " or "A " in any case moves behind ", " and keeps its
    // case. A word that only starts like the article ("Theme", "Another"), a bare article, or an
    // entry already in sorted form stays put. The article is looked for before trimming, so "  The
    // Road" only loses its blanks, while "The " becomes ", The". Capitals are applied after the
    // move: "the long road" becomes "Long Road, The". With sort display off, a trailing ", The" or
    // ", a" goes back to the front.
    const SmartCase cases[] = {
        {u"", true, true, u""},
        {u"the long road", true, false, u"long road, the"},
        {u"the long road", true, true, u"Long Road, The"},
        {u"A Day Out", true, false, u"Day Out, A"},
        {u"THE END OF IT", true, false, u"END OF IT, THE"},
        {u"The", true, false, u"The"},
        {u"A", true, false, u"A"},
        {u"Theme", true, false, u"Theme"},
        {u"Another Day", true, false, u"Another Day"},
        {u"The ", true, false, u", The"},
        {u"A ", true, false, u", A"},
        {u"  The Road", true, false, u"The Road"},
        {u"The  Road", true, false, u"Road, The"},
        {u"Long Road, The", true, false, u"Long Road, The"},
        {u"say \"the\" word", true, false, u"say 'the' word"},
        {u"Long Road, The", false, false, u"The Long Road"},
        {u"Day Out, a", false, false, u"a Day Out"},
        {u"Day Out, a", false, true, u"A Day Out"},
        {u", The", false, false, u"The"},
        {u"The Long Road", false, false, u"The Long Road"},
    };
    for (const SmartCase &c : cases) {
        EXPECT_EQ(TitleText::smartTitle(u(c.entry), c.sortDisplay, c.firstCap), u(c.stored))
            << qPrintable(u(c.entry)) << " sortDisplay=" << c.sortDisplay;
    }
}

TEST(TextRules, smartTitle_longTitle_keepsMovedArticleWhole)
{
    // 50 characters in all, starting with "The ": moved, it needs 51.
    const QString entry = QStringLiteral("The ") + QString(46, QLatin1Char('x'));
    // 4 + 46 = 50 units, but the moved form, 46 x's + ", The", needs 51. The cut takes from the
    // title, giving 45 x's + ", The" = 50.
    const QString stored = TitleText::smartTitle(entry, true, false);
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(stored.endsWith(QStringLiteral(", The"))) << qPrintable(stored);
    EXPECT_EQ(stored, QString(45, QLatin1Char('x')) + QStringLiteral(", The"));

    // A cut that ends at a blank inside the name leaves no blank before the comma.
    const QString spaced = QStringLiteral("A ") + QString(46, QLatin1Char('y')) + QStringLiteral(" zz");
    // "A " + 46 y's + " zz" moved leaves 47 units for the title before ", A". Those 47 end in the
    // blank after the y's, which is dropped, so the result is 49 units long.
    const QString storedSpaced = TitleText::smartTitle(spaced, true, false);
    EXPECT_EQ(storedSpaced, QString(46, QLatin1Char('y')) + QStringLiteral(", A"));
}

TEST(TextRules, cut_keeps50Units_neverSplitsSurrogatePair)
{
    const QString track = QString(65, QLatin1Char('t'));
    // Plain text is cut to its first 50 units, with no article involved.
    EXPECT_EQ(TitleText::smartTitle(track, true, false), QString(50, QLatin1Char('t')));

    // The emoji's two units sit at positions 49 and 50. A 50-unit cut would keep only its high
    // half, so the whole pair goes.
    const QString pairAt49 = QString(49, QLatin1Char('a')) + u(u"\U0001F3B5") + QStringLiteral("b");
    const QString cut = TitleText::cutToLength(pairAt49);
    EXPECT_EQ(cut, QString(49, QLatin1Char('a')));
    EXPECT_FALSE(cut.back().isHighSurrogate());

    // A letter keeps its combining mark: both go when the mark would be cut off.
    const QString markAt50 = QString(49, QLatin1Char('a')) + QStringLiteral("e\u0301b");
    // The e sits at 49 and its mark at 50, so a 50-unit cut would strand the e without its mark.
    EXPECT_EQ(TitleText::cutToLength(markAt50), QString(49, QLatin1Char('a')));
    const QString markAt49 = QString(48, QLatin1Char('a')) + QStringLiteral("e\u0301b");
    // Here the mark ends at unit 49, so the letter and its mark fit within 50 and are kept.
    EXPECT_EQ(TitleText::cutToLength(markAt49), QString(48, QLatin1Char('a')) + QStringLiteral("e\u0301"));
}

TEST(TextRules, firstCharacter_isAWholeCharacter)
{
    // The expected first character is a whole grapheme: a letter with its combining mark, a
    // surrogate pair, or an emoji with its skin-tone modifier. Empty text gives empty.
    const struct
    {
        const char16_t *text;
        const char16_t *first;
    } cases[] = {
        {u"", u""},
        {u"abba", u"a"},
        {u"\u00C9lan", u"\u00C9"},                             // a letter of the BMP
        {u"e\u0301clair", u"e\u0301"},                         // a letter with its combining mark
        {u"\U0001D504bc", u"\U0001D504"},                      // a letter outside the BMP
        {u"\U0001F3B5 Songs", u"\U0001F3B5"},                  // an emoji
        {u"\U0001F44D\U0001F3FD ok", u"\U0001F44D\U0001F3FD"}, // an emoji with its skin tone
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleText::firstCharacter(u(c.text)), u(c.first)) << qPrintable(u(c.text));
}

struct ArtistCase
{
    const char16_t *first;
    const char16_t *last;
    bool sortDisplay;
    bool firstCap;
    const char16_t *stored;
};

TEST(TextRules, artistDisplay_table)
{
    // Sort display gives "last, first" and plain display gives "first last". An empty name leaves
    // the other alone with no comma. A first name of blanks does not count as empty, so "smith, "
    // is trimmed to "smith,".
    const ArtistCase cases[] = {
        {u"", u"", true, true, u""},
        {u"", u"", false, true, u""},
        {u"john", u"smith", true, false, u"smith, john"},
        {u"john", u"smith", true, true, u"Smith, John"},
        {u"john", u"", true, false, u"john"},
        {u"", u"smith", true, false, u"smith"},
        {u"john", u"smith", false, false, u"john smith"},
        {u"", u"smith", false, false, u"smith"},
        {u"   ", u"smith", true, false, u"smith,"},
        {u"jo \"jo\"", u"x", false, false, u"jo 'jo' x"},
    };
    for (const ArtistCase &c : cases) {
        EXPECT_EQ(TitleText::artistDisplay(u(c.first), u(c.last), c.sortDisplay, c.firstCap), u(c.stored))
            << qPrintable(u(c.first)) << "/" << qPrintable(u(c.last));
    }
}

// The shared-variable forms read the options from the Properties row at every call.
TEST(TextRules, applySmartTitle_readsOptionsAtEachCall_andCleansEntryText)
{
    FakeRow properties;
    properties.fields.insert(QStringLiteral("FirstCap"), true);
    properties.fields.insert(QStringLiteral("Sort Display"), true);
    // PropertiesTextOptions looks the option fields up by these names in the row.
    PropertiesTextOptions options(properties);
    AppState state;
    // TextRules works on the given state and options: Apply_SmartTitle reads EntryText, writes the
    // cleaned text back and sets StoredTitle.
    TextRules rules(state, options);

    state.EntryText = QStringLiteral("the \"best\" of it");
    rules.Apply_SmartTitle();
    EXPECT_EQ(state.EntryText, QStringLiteral("the 'best' of it"));
    // Quotes are swapped, "the" moves to the end, and capitals follow. "'best'" stays lower case
    // because its word starts with a quote, not a letter.
    EXPECT_EQ(state.StoredTitle, QStringLiteral("'best' Of It, The"));

    properties.fields.insert(QStringLiteral("Sort Display"), QVariant()); // Null counts as off
    properties.fields.insert(QStringLiteral("FirstCap"), false);
    state.EntryText = QStringLiteral("Long Road, The");
    rules.Apply_SmartTitle();
    // The sorted form goes back to the front, and with capitals off the case stays as typed.
    EXPECT_EQ(state.StoredTitle, QStringLiteral("The Long Road"));
}

TEST(TextRules, buildArtistDisplay_writesStoredTitle_andOnlyCleansEntryText)
{
    FakeRow properties;
    properties.fields.insert(QStringLiteral("FirstCap"), true);
    properties.fields.insert(QStringLiteral("Sort Display"), true);
    PropertiesTextOptions options(properties);
    AppState state;
    TextRules rules(state, options);

    state.EntryText = QStringLiteral("john \"jj\" smith");
    // The names come as arguments. EntryText only gets its quotes swapped and no capitals.
    rules.Build_Artist_Display(QStringLiteral("john"), QStringLiteral("smith"));
    EXPECT_EQ(state.StoredTitle, QStringLiteral("Smith, John"));
    EXPECT_EQ(state.EntryText, QStringLiteral("john 'jj' smith"));

    QString box = QStringLiteral("  the wall ");
    // Apply_FirstCap changes the passed string in place and also returns the result.
    EXPECT_EQ(rules.Apply_FirstCap(box), QStringLiteral("The Wall"));
    EXPECT_EQ(box, QStringLiteral("The Wall"));
}

TEST(TextRules, selectAllText_selectsTextBoxOnly)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(QStringLiteral("Abbey Road"), &window);
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    layout->addWidget(box);
    layout->addWidget(button);
    window.show();

    // A button and a null pointer select nothing; only the line edit gets all of its text
    // selected.
    selectAllText(button);
    EXPECT_FALSE(box->hasSelectedText());
    selectAllText(nullptr);
    EXPECT_FALSE(box->hasSelectedText());
    selectAllText(box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("Abbey Road"));
}

} // namespace
