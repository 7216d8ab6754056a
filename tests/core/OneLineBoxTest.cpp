// One-line text boxes: pasted and dropped line breaks and tabs become blanks, and a
// length limit keeps whole characters only.
#include "core/ui/OneLineValidator.h"
#include "tests/fixtures/BoxInput.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A text as a failure message shows it: line breaks, tabs and characters beyond
// ASCII as escapes.
std::string shown(const QString &text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += char(c.unicode());
        else
            out += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
    }
    return out;
}

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

const QString Emoji = u(u"\U0001F600");                  // one character, two units
const QString AcuteE = u(u"e\u0301");                    // e and a combining acute accent
const QString Flag = u(u"\U0001F1E9\U0001F1EA");         // a flag: two regional indicators, four units
const QString Family = u(u"\U0001F468\u200D\U0001F467"); // man, joiner, girl: five units

struct PasteCase
{
    const char *what;
    QString before; // the box's text, the cursor at its end
    QString put;
    QString after;
};

// A box with the 20-unit limit of the changer display.
std::vector<PasteCase> pasteCases()
{
    const QString x18(18, u'x'), x19(19, u'x'), x17(17, u'x'), x16(16, u'x'), x15(15, u'x');
    return {
        {"tab and line feed", {}, u(u"paste\ttab\nnew line"), u(u"paste tab new line")},
        {"carriage return", {}, u(u"a\rb"), u(u"a b")},
        {"CR LF is one blank", {}, u(u"a\r\nb\r\n"), u(u"a b ")},
        {"two line feeds are two blanks", {}, u(u"a\n\nb"), u(u"a  b")},
        {"line and paragraph separators, next line, vertical tab, form feed",
         {},
         u(u"1\u20282\u20293\u00854\v5\f6"),
         u(u"1 2 3 4 5 6")},
        {"a CR LF that fits only as one blank", x18, u(u"\r\nz"), x18 + u(u" z")},
        {"plain text beyond the limit keeps what fits", x18, u(u"abc"), x18 + u(u"ab")},
        {"an emoji one unit short of room", x19, Emoji, x19},
        {"an emoji that just fits", x18, Emoji + u(u"z"), x18 + Emoji},
        {"a letter with its accent one unit short", x19, AcuteE, x19},
        {"a letter with its accent that just fits", x18, AcuteE + u(u"z"), x18 + AcuteE},
        {"a flag three units short", x17, Flag, x17},
        {"a flag that just fits", x16, Flag + u(u"z"), x16 + Flag},
        {"a joined emoji sequence cut in its middle", x16, Family, x16},
        {"a joined emoji sequence that fits", x15, Family, x15 + Family},
        {"plain text", u(u"abc"), u(u"def"), u(u"abcdef")},
    };
}

TEST(OneLineBox, pastedAndDroppedText_isOneLineAndCutAtAWholeCharacter)
{
    for (const BoxInput::Way way : {BoxInput::Way::Paste, BoxInput::Way::Drop}) {
        for (const PasteCase &c : pasteCases()) {
            SCOPED_TRACE(std::string(BoxInput::name(way)) + ": " + c.what);
            QLineEdit box;
            box.resize(400, 30);
            OneLineValidator::install(&box, 20);
            box.setText(c.before);
            ASSERT_EQ(shown(box.text()), shown(c.before));
            QSignalSpy edited(&box, &QLineEdit::textEdited);
            BoxInput::put(way, &box, c.put);
            EXPECT_EQ(shown(box.text()), shown(c.after));
            // The paste is the user's edit, reported once with the final text.
            ASSERT_EQ(edited.count(), c.after == c.before ? 0 : 1);
            if (!edited.isEmpty())
                EXPECT_EQ(shown(edited.first().first().toString()), shown(c.after));
            EXPECT_TRUE(box.hasAcceptableInput());
        }
    }
}

// The text put in between is what is cut, not the end of the box's text.
TEST(OneLineBox, aPasteInTheMiddle_keepsTheTextAfterTheCursor)
{
    QLineEdit box;
    OneLineValidator::install(&box, 12);
    box.setText(QStringLiteral("abcdefghij"));
    box.setCursorPosition(2);
    QGuiApplication::clipboard()->setText(u(u"1\t") + Emoji + u(u"5"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("ab1 cdefghij"));
    EXPECT_EQ(box.cursorPosition(), 4);
}

// Whatever is put over selected characters, the box keeps whole characters within its
// limit: a character that does not fit goes whole, however the text before the
// selection and the text put in begin alike (the same first half of a surrogate pair,
// the same letter under another mark).
TEST(OneLineBox, textPutOverASelection_neverLeavesHalfACharacter)
{
    const QString note = u(u"\U0001F3B5");
    const QString notes = u(u"\U0001F3B6");
    const QString whiteFlag = u(u"\U0001F3F3\uFE0F"); // three units, the same first half as the note
    const struct
    {
        const char *what;
        int limit;
        QString before;
        int first, count; // the characters selected
        QString put, after;
    } cases[] = {
        {"a flag over the note at the end of a full box", 6, u(u"abcd") + note, 4, 1, whiteFlag, u(u"abcd")},
        {"two notes over one in the middle", 5, u(u"a") + note + u(u"bc"), 1, 1, notes + notes,
         u(u"a") + notes + u(u"bc")},
        {"a flag over the note at the start", 4, note + u(u"ab"), 0, 1, whiteFlag, u(u"ab")},
        {"two notes over the note at the end", 6, u(u"abcd") + note, 4, 1, notes + notes, u(u"abcd") + notes},
        {"another mark on the same letter", 3, u(u"ae\u0301"), 1, 1, u(u"e\u0300\u0323"), u(u"a")},
        {"a note over a letter of a full box", 6, u(u"abcdef"), 2, 1, notes, u(u"abdef")},
        {"letters over letters", 5, u(u"abcde"), 1, 2, u(u"XYZ"), u(u"aXYde")},
        {"letters that fit", 5, u(u"abcde"), 1, 2, u(u"XY"), u(u"aXYde")},
    };
    for (const BoxInput::Over way : {BoxInput::Over::Paste, BoxInput::Over::Key, BoxInput::Over::InputMethod}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(BoxInput::name(way)) + ": " + c.what);
            QLineEdit box;
            box.resize(400, 30);
            OneLineValidator::install(&box, c.limit);
            box.setText(c.before);
            ASSERT_EQ(shown(box.text()), shown(c.before));
            BoxInput::putOver(way, &box, c.first, c.count, c.put);
            const QString text = box.text();
            EXPECT_EQ(shown(text), shown(c.after));
            EXPECT_LE(text.size(), c.limit);
            EXPECT_TRUE(text.isValidUtf16()) << "half a character in " << shown(text);
        }
    }
}

// Typing into a full box changes nothing and reports nothing, as a maxLength does;
// typing over a selection still replaces it.
TEST(OneLineBox, typingIntoAFullBox_changesNothing)
{
    QLineEdit box;
    OneLineValidator::install(&box, 5);
    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
    QSignalSpy edited(&box, &QLineEdit::textEdited);
    QSignalSpy changed(&box, &QLineEdit::textChanged);
    box.setCursorPosition(1);
    QTest::keyClicks(&box, QStringLiteral("z"));
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
    EXPECT_EQ(box.cursorPosition(), 1);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    box.setSelection(1, 2);
    QTest::keyClicks(&box, QStringLiteral("XYZ"));
    EXPECT_EQ(box.text(), QStringLiteral("aXYde"));
    // The refused key leaves the typing before it to undo.
    box.undo();
    EXPECT_EQ(box.text(), QStringLiteral("abcde"));
}

// A text the program sets (from the catalogue, a lookup) gets the same treatment, also
// when the same long text is set twice.
TEST(OneLineBox, textSetByTheProgram_isOneLineAndCut)
{
    QLineEdit box;
    OneLineValidator::install(&box, 20);
    box.setText(u(u"Disc\tOne\r\nLive"));
    EXPECT_EQ(shown(box.text()), "Disc One Live");
    const QString long20 = QString(19, u'w') + Emoji;
    box.setText(long20);
    EXPECT_EQ(shown(box.text()), shown(QString(19, u'w')));
    box.setText(long20);
    EXPECT_EQ(shown(box.text()), shown(QString(19, u'w')));
    box.setText(QString(25, u'v'));
    EXPECT_EQ(box.text(), QString(20, u'v'));
    // A text the box held before it became a one-line box.
    QLineEdit held(u(u"a\r\nb\n") + QString(30, u'c'));
    OneLineValidator::install(&held, 10);
    EXPECT_EQ(shown(held.text()), shown(u(u"a b ") + QString(6, u'c')));
    EXPECT_EQ(held.maxLength(), OneLineValidator::NoLimit);
    EXPECT_EQ(OneLineValidator::of(&held)->limit(), 10);
}

// The cursor stays after the character it stood after, a CR LF pair before it
// counting as the one blank it becomes.
TEST(OneLineBox, theCursorKeepsItsPlaceInTheFlattenedText)
{
    struct Case
    {
        int before, after;
    };
    // a, CR, LF, b, CR, LF, c
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{4, 3}, Case{6, 4}, Case{7, 5}}) {
        QString text = u(u"a\r\nb\r\nc");
        int pos = c.before;
        OneLineValidator().validate(text, pos);
        EXPECT_EQ(shown(text), "a b c");
        EXPECT_EQ(pos, c.after) << "from " << c.before;
    }
}

// A box for numbers keeps its own check, which runs on the flattened text.
TEST(OneLineBox, aValidatorTheBoxHad_stillRuns)
{
    QLineEdit box;
    box.setValidator(new QIntValidator(0, 999, &box));
    OneLineValidator::install(&box, 3);
    BoxInput::paste(&box, QStringLiteral("12"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    BoxInput::paste(&box, QStringLiteral("\t"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    QTest::keyClicks(&box, QStringLiteral("a5"));
    EXPECT_EQ(box.text(), QStringLiteral("125"));
}

// The line edit of an editable combo box.
TEST(OneLineBox, editableComboBox)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(u(u"Long\tName"));
    OneLineValidator::install(&combo, 6);
    EXPECT_EQ(shown(combo.currentText()), "Long N");
    combo.lineEdit()->clear();
    BoxInput::paste(combo.lineEdit(), u(u"ab\ncd") + Emoji);
    EXPECT_EQ(shown(combo.currentText()), "ab cd");
}

} // namespace
