// Texts pasted or dropped into the boxes of the Edit CD screen reach the catalogue,
// the Edit list and the status bar on one line, and whole.
#include "tests/editing/EditHarness.h"
#include "tests/fixtures/BoxInput.h"

#include <QComboBox>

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

struct NewCdCase
{
    const char *what;
    QString title, display;             // as pasted or dropped
    QString storedTitle, storedDisplay; // as stored
};

std::vector<NewCdCase> newCdCases()
{
    // Filler that puts each case's tail at the limit: the display keeps 20 UTF-16 units and the
    // title 50, so 19 x plus a two-unit emoji is one unit over.
    const QString x19(19, u'x'), x18(18, u'x'), x17(17, u'x');
    return {
        {"tab and line feed", u(u"Paste\tTab\nNew Line"), u(u"tab\there\nnow"), u(u"Paste Tab New Line"),
         u(u"tab here now")},
        {"carriage return, CR LF and separators", u(u"One\rTwo\r\nThree"), u(u"a\u2028b\u2029c\u0085d"),
         u(u"One Two Three"), u(u"a b c d")},
        {"an emoji at the display's limit", u(u"Smiles"), x19 + u(u"\U0001F600"), u(u"Smiles"), x19},
        {"an emoji that fits the display", u(u"Smiles Too"), x18 + u(u"\U0001F600!"), u(u"Smiles Too"),
         x18 + u(u"\U0001F600")},
        {"a letter with its accent at the limit", u(u"Caf\u00e9"), x19 + u(u"e\u0301"), u(u"Caf\u00e9"), x19},
        {"a flag at the limit", u(u"Flags"), x17 + u(u"\U0001F1E9\U0001F1EA"), u(u"Flags"), x17},
        {"an emoji at the title's limit", QString(49, u'T') + u(u"\U0001F600"), u(u"plain"), QString(49, u'T'),
         u(u"plain")},
        {"plain text", u(u"Plain Title"), u(u"PLAIN"), u(u"Plain Title"), u(u"PLAIN")},
    };
}

TEST(EditOneLineBoxes, aNewCdPastedOrDroppedIn_isStoredListedAndReportedOnOneLine)
{
    // Every case is run both pasted and dropped, each in a fresh harness, so earlier stores cannot
    // collide.
    for (const BoxInput::Way way : {BoxInput::Way::Paste, BoxInput::Way::Drop}) {
        for (const NewCdCase &c : newCdCases()) {
            SCOPED_TRACE(std::string(BoxInput::name(way)) + ": " + c.what);
            EditHarness h;
            h.open(QStringLiteral("CD Title"));
            h.edit->mnuFileNew_Click();
            ASSERT_EQ(h.edit->mode(), EditScreen::Mode::Adding);
            QLineEdit *title = h.edit->box(QStringLiteral("txtCDTitle"));
            QLineEdit *display = h.edit->box(QStringLiteral("txtDisplay(2)"));
            title->resize(400, title->height());
            display->resize(400, display->height());
            BoxInput::put(way, title, c.title);
            BoxInput::put(way, display, c.display);
            EXPECT_EQ(shown(title->text()), shown(c.storedTitle));
            EXPECT_EQ(shown(display->text()), shown(c.storedDisplay));
            // Leaving both combos on their "Add new" entries lets OK store the CD without choosing
            // an artist or style.
            h.edit->cboArtist()->setCurrentText(QStringLiteral("Add new artist"));
            h.edit->cboStyle()->setCurrentText(QStringLiteral("Add new music style"));
            ASSERT_TRUE(h.edit->cmdOK_Click());

            // Looked up by the one-line title, so a title stored with its line breaks would not be
            // found.
            const QVariant display_ = h.value(
                QStringLiteral("SELECT [CD Player Display] FROM [Discs] WHERE [CD Title] = ?"), {c.storedTitle});
            EXPECT_EQ(shown(display_.toString()), shown(c.storedDisplay)) << "stored under its one-line title";
            ASSERT_NE(h.list().currentItem(), nullptr);
            EXPECT_EQ(shown(h.list().currentItem()->text(0)), shown(c.storedTitle));
            // The status message quotes the stored title.
            EXPECT_EQ(shown(h.message()), shown(u'"' + c.storedTitle + QStringLiteral("\" added successfully.")));
        }
    }
}

} // namespace
