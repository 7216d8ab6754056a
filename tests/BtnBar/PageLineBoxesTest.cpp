// The property page's text boxes keep to one line: a pasted or dropped line break
// or tab becomes a blank, and a box's length limit keeps whole characters only.
#include "BtnBar/PropertyPage/NumericBox.h"
#include "BtnBar/PropertyPage/PageLineValidator.h"
#include "tests/fixtures/BoxInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

std::string shown(const QString &text)
{
    std::string out;
    for (const QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f ? std::string(1, char(c.unicode()))
                                                         : "\\u" + QString::number(c.unicode(), 16).toStdString();
    return out;
}

TEST(PageLineBoxes, pastedAndDroppedText_isOneLineAndCutAtAWholeCharacter)
{
    struct Case
    {
        const char *what;
        int limit;
        QString before, put, after;
    };
    const Case cases[] = {
        {"tab and line feed in a caption", PageLineValidator::NoLimit, u(u"Go"), u(u"\tto\nthe list"),
         u(u"Go to the list")},
        {"CR LF and separators in a key", PageLineValidator::NoLimit, {}, u(u"k\r\ne\u2028y\u2029!"), u(u"k e y !")},
        {"an emoji one unit short of room", 3, u(u"12"), u(u"\U0001F600"), u(u"12")},
        {"a letter with its accent one unit short", 4, u(u"123"), u(u"e\u0301"), u(u"123")},
        {"a flag that just fits", 4, {}, u(u"\U0001F1E9\U0001F1EA"), u(u"\U0001F1E9\U0001F1EA")},
        {"digits beyond the limit", 3, u(u"1"), u(u"2345"), u(u"123")},
    };
    for (const BoxInput::Way way : {BoxInput::Way::Paste, BoxInput::Way::Drop}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(BoxInput::name(way)) + ": " + c.what);
            QLineEdit box;
            box.resize(300, 30);
            PageLineValidator::install(&box, c.limit);
            box.setText(c.before);
            BoxInput::put(way, &box, c.put);
            EXPECT_EQ(shown(box.text()), shown(c.after));
        }
    }
}

// Whatever is put over selected characters, a box keeps whole characters within its
// limit, also where the text put in begins as the selected character did (the same
// first half of a surrogate pair, the same letter under another mark).
TEST(PageLineBoxes, textPutOverASelection_neverLeavesHalfACharacter)
{
    const QString note = u(u"\U0001F3B5");
    const QString notes = u(u"\U0001F3B6");
    const QString whiteFlag = u(u"\U0001F3F3\uFE0F");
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
        {"another mark on the same letter", 3, u(u"ae\u0301"), 1, 1, u(u"e\u0300\u0323"), u(u"a")},
        {"digits over digits", 3, u(u"123"), 1, 1, u(u"45"), u(u"143")},
    };
    for (const BoxInput::Over way : {BoxInput::Over::Paste, BoxInput::Over::Key, BoxInput::Over::InputMethod}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(BoxInput::name(way)) + ": " + c.what);
            QLineEdit box;
            box.resize(300, 30);
            PageLineValidator::install(&box, c.limit);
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

// A number box shows a longer value the page writes in full; what is typed or
// pasted still stops at its limit, at a whole character, and on one line.
TEST(PageLineBoxes, numberBox_keepsItsLimitAndShowsAWrittenValueInFull)
{
    NumericBox box(3);
    box.resize(300, 30);
    box.setText(QStringLiteral("-1200"));
    EXPECT_EQ(box.text(), QStringLiteral("-1200"));
    box.clear();
    QSignalSpy edited(&box, &QLineEdit::textEdited);
    BoxInput::paste(&box, u(u"1\t"));
    EXPECT_EQ(box.text(), u(u"1 "));
    BoxInput::paste(&box, u(u"\U0001F600"));
    EXPECT_EQ(shown(box.text()), "1 ");
    QTest::keyClicks(&box, QStringLiteral("57"));
    EXPECT_EQ(box.text(), u(u"1 5"));
    EXPECT_EQ(edited.count(), 2);
}

// A text the box held before it became a one-line box.
TEST(PageLineBoxes, aTextHeldBefore_isMadeOneLine)
{
    QLineEdit box(u(u"Group\r\nOne\tTwo"));
    PageLineValidator::install(&box, 10);
    EXPECT_EQ(box.text(), u(u"Group One "));
}

TEST(PageLineBoxes, editableComboBox)
{
    QComboBox combo;
    combo.setEditable(true);
    PageLineValidator::install(&combo);
    BoxInput::paste(combo.lineEdit(), u(u"images\r\nmain"));
    EXPECT_EQ(combo.currentText(), u(u"images main"));
}

} // namespace
