// The Find dialog: its heading buttons, its checks and messages, and the filter
// it puts on the View list, matched literally.
#include "tests/views/ViewScreenHarness.h"

#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "platform/dao/QueryDef.h"
#include "views/frmFind.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test builds its own ViewScreenHarness, so the screens, the database fixture and the fake
// host start fresh every time.
class FindDialogTest : public ::testing::Test
{
protected:
    // Opens Find the way the menu does, by running mnuEditFind through the host, and then takes
    // the dialog the views keep.
    frmFind &openFind()
    {
        h.host->runOperation(QStringLiteral("mnuEditFind"));
        frmFind *dialog = h.views->findDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Gives one letter per heading button 0 to 4, T when it is enabled; for example "TTFTF" means
    // that buttons 0, 1 and 3 can be chosen.
    QString enabledPattern(const frmFind &dialog) const
    {
        QString out;
        for (int i = 0; i < 5; ++i)
            out += dialog.optField(i)->isEnabled() ? QLatin1Char('T') : QLatin1Char('F');
        return out;
    }
    // Gives the first checked heading button, or -1 when none is checked.
    int selectedHeading(const frmFind &dialog) const
    {
        for (int i = 0; i < 5; ++i) {
            if (dialog.optField(i)->isChecked())
                return i;
        }
        return -1;
    }
    // Sets the mode, screen and group in the shared state, which is what Activate_Items reads to
    // pick the headings.
    void setScreen(const char *mode, const char *screen, const char *group)
    {
        h.state.CurrentMode = ScreenNames::modeNamed(QString::fromLatin1(mode));
        h.state.CurrentScreen = ScreenNames::screenNamed(QString::fromLatin1(screen));
        h.state.CurrentGroupKey = ScreenNames::groupOf(QString::fromLatin1(group));
    }

    ViewScreenHarness h;
};

// On the View Artist screen, headings 0, 1 and 3 are enabled, with heading 0 chosen, so Find
// searches the CD Title column.
TEST_F(FindDialogTest, OpensAboveAllWithTheScreensHeadings)
{
    h.open(QStringLiteral("Artist"));
    frmFind &dialog = openFind();
    EXPECT_TRUE(h.state.FindOpen);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(enabledPattern(dialog), QStringLiteral("TTFTF"));
    EXPECT_EQ(selectedHeading(dialog), 0);
    EXPECT_EQ(h.views->FindField(), QStringLiteral("CD Title"));
    EXPECT_TRUE(dialog.txtFind()->text().isEmpty());
    EXPECT_TRUE(dialog.optStart()->isChecked());
    // Its place at the bottom right: FreeAreaPlacementTest.
}

// Activate_Items is called directly after each setScreen, with no screen actually opened, so only
// the state table drives the result.
TEST_F(FindDialogTest, ActivateItemsFollowsTheScreenTable)
{
    frmFind &dialog = openFind();
    const struct
    {
        const char *mode, *screen, *group, *enabled;
        int selected;
        const char *field;
    } cases[] = {
        {"View", "CD Title", "2", "TFFTF", 0, "CD Title"},
        {"View", "Music Style", "2", "TFTTF", 0, "CD Title"},
        {"View", "Magazine", "2", "TFFTF", 0, "CD Title"},
        {"View", "Track Title", "2", "TTFFT", 0, "CD Title"},
        {"View", "Artist", "2", "TTFTF", 0, "CD Title"},
        {"Edit", "Artist", "3", "FTFFF", 1, "Artist"}, // same screen name, other group
        {"Edit", "CD Title", "3", "TTTTF", 0, "CD Title"},
        {"Edit", "Music Style", "3", "FFTFF", 2, "Music Style"},
        {"Edit", "Magazine", "3", "FFFTF", 3, "Magazine"},
        {"Edit", "Track Title", "3", "TFFFF", 0, "CD Title"},
        {"Edit", "Properties", "3", "FFFFF", -1, "CD Title"},
        {"View", "Reports", "2", "FFFFF", -1, "CD Title"}, // left as they were
    };
    // The rows run in order on one dialog; the Reports row expects FFFFF and -1 because it leaves
    // the buttons as the Properties row before it set them.
    for (const auto &c : cases) {
        setScreen(c.mode, c.screen, c.group);
        dialog.Activate_Items();
        // On a failure, the message names the mode and the screen of the failing row.
        EXPECT_EQ(enabledPattern(dialog).toStdString(), c.enabled) << c.mode << " " << c.screen;
        EXPECT_EQ(selectedHeading(dialog), c.selected) << c.mode << " " << c.screen;
        EXPECT_EQ(h.views->FindField().toStdString(), c.field) << c.mode << " " << c.screen;
    }
    // The same screen again changes nothing, even after the user chose another heading.
    setScreen("Edit", "CD Title", "3");
    dialog.Activate_Items();
    // Choosing heading 3 (Magazine) by hand; the second Activate_Items on the same screen has to
    // keep this choice.
    QTest::mouseClick(dialog.optField(3), Qt::LeftButton);
    dialog.Activate_Items();
    EXPECT_EQ(selectedHeading(dialog), 3);
    EXPECT_EQ(h.views->FindField(), QStringLiteral("Magazine"));
}

// Every row expects either a single message box with a given text, or acceptance with a filter
// built and Load_Edit run.
TEST_F(FindDialogTest, ChecksTheEntryWithTheMessagesAsWritten)
{
    h.open(QStringLiteral("CD Title"));
    frmFind &dialog = openFind();
    const QString notView = QStringLiteral("Artist is not one of the available column headings for this View By "
                                           "screen.\r\n\r\nYou may want to select another View By screen.");
    const QString notEdit = QStringLiteral("Artist is not one of the available column headings for this Edit "
                                           "screen.\r\n\r\nYou may want to select another Edit screen.");
    const QString wrongScreen = QStringLiteral("Must be on a View CDs or Edit screen to use Find.");
    const struct
    {
        const char *mode, *screen, *group, *text, *field;
        QString message; // empty: accepted
    } cases[] = {
        {"View", "CD Title", "2", "", "CD Title", QStringLiteral("Find What is required.")},
        {"CD Player", "CD Player", "1", "", "CD Title", QStringLiteral("Find What is required.")},
        {"CD Player", "CD Player", "1", "x", "CD Title", wrongScreen},
        {"View", "Reports", "2", "x", "CD Title", wrongScreen},
        {"Edit", "Properties", "3", "x", "CD Title", wrongScreen},
        {"View", "CD Title", "2", "x", "Artist", notView},
        {"Edit", "Artist", "3", "x", "Artist", notEdit}, // lvwEdit has no heading yet
        {"Edit", "CD Title", "3", "x", "Music Style", QString()},
    };
    for (const auto &c : cases) {
        setScreen(c.mode, c.screen, c.group);
        // The field is set straight on the filter, skipping the heading buttons, so that a column
        // the screen lacks can be tried.
        h.views->findFilter().field = QString::fromLatin1(c.field);
        dialog.txtFind()->setText(QString::fromLatin1(c.text));
        // Preset on each row, so that a rejected Find can be shown to leave the WHERE clause
        // untouched.
        h.state.WhereClause = QStringLiteral("WHERE kept");
        h.host->unhandledRuns.clear();
        // One Ok is queued, so a message box shown by the click is answered instead of waiting for
        // the user.
        MessageBoxScript boxes;
        boxes.queueAnswer(MsgAnswer::Ok);
        QTest::mouseClick(dialog.cmdFind(), Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.screen;
            EXPECT_TRUE(h.state.SaveOK);
            // Load_Edit has no handler in the fake host, so reaching it shows up in unhandledRuns.
            EXPECT_EQ(h.host->unhandledRuns, QStringList{"Load_Edit"});
            // The Music Style field with the default start position and the text x gives the
            // prefix pattern 'x%'.
            EXPECT_EQ(h.state.WhereClause, QStringLiteral("WHERE [Discs].[Music Style] LIKE 'x%' ESCAPE '\\'"));
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1) << c.mode << " " << c.screen << " " << c.text;
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Find"));
        EXPECT_EQ(boxes.shown().at(0).text, c.message);
        // The style is compared as it is recorded, as the text "16".
        EXPECT_EQ(boxes.shown().at(0).style, QStringLiteral("16"));
        EXPECT_FALSE(h.state.SaveOK);
        EXPECT_EQ(h.state.WhereClause, QStringLiteral("WHERE kept"));
        EXPECT_TRUE(h.host->unhandledRuns.isEmpty());
    }
}

TEST_F(FindDialogTest, TypedTextIsMatchedLiterallyAtEachPosition)
{
    // The titles come in pairs, where a wildcard or quote reading of the first title would also
    // match the second, for example "50% Off" against "500 Off" and "a_b" against "axb".
    const QStringList titles = {"50% Off",    "500 Off", "a_b",         "axb",        "O'Brien",      "OBrien",
                                "say \"hi\"", "say hi",  "*x?",         "ax?",        "#1 Hits",      "21 Hits",
                                "[live]",     "live",    "' OR 1=1 --", "École Days", "ÉCOLE Nights", "ecole nights"};
    for (const QString &title : titles)
        h.fx.addDisc(title);
    h.open(QStringLiteral("CD Title"));
    frmFind &dialog = openFind();

    // The values index the positions array below, so their order has to match optStart, optEnd and
    // optInclude.
    enum Pos
    {
        Start,
        End,
        Anywhere
    };
    const struct
    {
        QString text;
        Pos position;
        QStringList found;
    } cases[] = {
        {"50%", Anywhere, {"50% Off"}},
        {"%", Start, {}},
        {"a_b", Anywhere, {"a_b"}},
        {"O'Brien", Start, {"O'Brien"}},
        {"say \"hi\"", Anywhere, {"say \"hi\""}},
        {"*x?", Start, {"*x?"}},
        {"x?", End, {"*x?", "ax?"}},
        {"#1", Start, {"#1 Hits"}},
        {"[live]", Anywhere, {"[live]"}},
        {"' OR 1=1 --", Anywhere, {"' OR 1=1 --"}},
        {"é", Start, {"École Days", "ÉCOLE Nights"}},
        {"off", End, {"50% Off", "500 Off"}},
        {"B", End, {"a_b", "axb"}},
        {"1 Hit", Anywhere, {"#1 Hits", "21 Hits"}}, // inside the text, at neither end
        {"Of", Anywhere, {"50% Off", "500 Off"}},
    };
    QRadioButton *positions[] = {dialog.optStart(), dialog.optEnd(), dialog.optInclude()};
    // The cases share one dialog and one list, so each click replaces the filter left by the case
    // before it.
    for (const auto &c : cases) {
        dialog.txtFind()->setText(c.text);
        positions[c.position]->setChecked(true);
        QTest::mouseClick(dialog.cmdFind(), Qt::LeftButton);
        QStringList shown = h.rowTexts();
        shown.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.text.toStdString() << " at " << c.position;
        // The heading names the column searched, and it stays the same for every text and
        // position.
        EXPECT_EQ(h.host->heading(), QStringLiteral(" View CDs by CD Title (Filtered using CD Title)"));
    }
    // The table counts stay the same after every search, the quote and comment text included, so
    // no search changed the stored rows.
    EXPECT_EQ(h.fx.count(QStringLiteral("Discs")), titles.size());
    EXPECT_EQ(h.fx.count(QStringLiteral("Artists")), 1);
}

TEST_F(FindDialogTest, FilterOnTrackTitlesUsesTheTracksColumnAndOutlivesTheDialog)
{
    h.fx.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("The Beatles"));
    h.fx.addTrack(QStringLiteral("Abbey Road"), 1, QStringLiteral("Come Together"));
    h.fx.addTrack(QStringLiteral("Abbey Road"), 2, QStringLiteral("Something"));
    h.open(QStringLiteral("Track Title"));
    frmFind &dialog = openFind();
    // Heading 4 is the Track Title column on this screen, as FindField shows.
    QTest::mouseClick(dialog.optField(4), Qt::LeftButton);
    EXPECT_EQ(h.views->FindField(), QStringLiteral("Track Title"));
    dialog.txtFind()->setText(QStringLiteral("some"));
    QTest::keyClick(dialog.txtFind(), Qt::Key_Return); // Enter runs Find
    EXPECT_EQ(h.rowTexts(), QStringList{"Something"});
    // A Track Title search filters on the Tracks table, not on Discs.
    EXPECT_EQ(h.state.WhereClause, QStringLiteral("WHERE [Tracks].[Track Title] LIKE 'some%' ESCAPE '\\'"));

    // Escape closes the dialog and clears FindOpen, but the filter stays on the list.
    QTest::keyClick(dialog.txtFind(), Qt::Key_Escape); // closes
    EXPECT_FALSE(h.state.FindOpen);
    EXPECT_FALSE(dialog.isVisible());
    // A column click keeps the filter; Refresh and the screen switch clear it.
    h.host->runOperation(QStringLiteral("Sort_View"));
    EXPECT_EQ(h.rowTexts(), QStringList{"Something"});
    // Opening the screen again refills it without the filter, so both tracks come back.
    h.open(QStringLiteral("Track Title"));
    EXPECT_EQ(h.model().rowCount(), 2);

    // Opening again starts from the defaults.
    frmFind &again = openFind();
    EXPECT_TRUE(again.txtFind()->text().isEmpty());
    EXPECT_TRUE(again.optStart()->isChecked());
    EXPECT_EQ(selectedHeading(again), 0);
}

// Enter in Find What runs Find however the focus came into the box: by Tab round
// the dialog past Close and Help, or by a click after Help had it. The keys go to
// the window as a user's do; Close and Help do not act.
TEST_F(FindDialogTest, EnterInFindWhatRunsFindWhereverTheFocusCameFrom)
{
    h.fx.addDisc(QStringLiteral("Abbey Road"));
    h.fx.addDisc(QStringLiteral("Blue Train"));
    h.fx.addDisc(QStringLiteral("Blue Moon"));
    h.open(QStringLiteral("CD Title"));
    frmFind &dialog = openFind();
    // The dialog has to be the active window, or the key clicks sent to its window would not reach
    // its widgets.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWindow *window = dialog.windowHandle();
    ASSERT_NE(window, nullptr);
    QLineEdit *box = dialog.txtFind();
    // Find What starts out holding the focus; both ways below begin from there.
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));

    // Presses Tab until the focus comes back to the box, stopping at 20 presses, and checks that
    // the round passed through Find, Close and Help.
    const auto tabRound = [&] {
        QList<QWidget *> visited;
        do {
            QTest::keyClick(window, Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        } while (visited.constLast() != box && visited.size() < 20);
        EXPECT_TRUE(visited.contains(dialog.cmdFind()));
        EXPECT_TRUE(visited.contains(dialog.cmdClose()));
        EXPECT_TRUE(visited.contains(dialog.cmdHelp()));
    };
    // Shift+Tab from the box has to land on Help, which is the case where a click then moves the
    // focus back into the box.
    const auto clickAfterHelp = [&] {
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), dialog.cmdHelp());
        QTest::mouseClick(box, Qt::LeftButton);
    };
    const struct
    {
        const char *way;
        std::function<void()> intoTheBox;
        QString text;
        QStringList found;
    } cases[] = {
        {"Tab round", tabRound, QStringLiteral("blue"), {"Blue Moon", "Blue Train"}},
        {"click after Help", clickAfterHelp, QStringLiteral("abb"), {"Abbey Road"}},
    };
    // The order matters: the first case leaves the focus in the box, which is where the second
    // case's Shift+Tab starts.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        c.intoTheBox();
        ASSERT_EQ(QApplication::focusWidget(), box);
        // The box selects its text as it takes the focus; typing replaces it.
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->selectedText() == box->text(); }));
        QTest::keyClicks(box, c.text);
        ASSERT_EQ(box->text(), c.text);
        // Return goes to the window, as a user's key does, so the default button decides what
        // runs.
        QTest::keyClick(window, Qt::Key_Return);

        QStringList shown = h.rowTexts();
        shown.sort();
        EXPECT_EQ(shown, c.found);
        // The default start position turns the typed text into a prefix, for example 'blue%',
        // which finds both Blue titles.
        EXPECT_EQ(h.state.WhereClause, QStringLiteral("WHERE [Discs].[CD Title] LIKE '%1%' ESCAPE '\\'").arg(c.text));
        EXPECT_TRUE(dialog.cmdFind()->isDefault());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(h.state.FindOpen);
        // An empty list shows that Help opened no topic during the key presses.
        EXPECT_TRUE(h.host->shownTopics.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

TEST_F(FindDialogTest, ListAlwaysShowsTheFilterOfTheLastFind)
{
    h.fx.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("The Beatles"));
    h.fx.addDisc(QStringLiteral("Blue Train"), QStringLiteral("Abe Brown"));
    h.fx.addDisc(QStringLiteral("Kind Of Blue"), QStringLiteral("Miles Davis"));
    h.open(QStringLiteral("Artist"));
    frmFind &dialog = openFind();
    dialog.txtFind()->setText(QStringLiteral("ab"));
    QTest::mouseClick(dialog.cmdFind(), Qt::LeftButton);
    // The filter from the one Find clicked is kept, and every later step must leave it in place.
    const QString where = h.state.WhereClause;
    const QStringList filtered = {"The Beatles"};
    ASSERT_EQ(h.rowTexts(), filtered);

    // Choices made in the dialog without Find, then refills that keep the filter:
    // a heading clicked, the match position and text changed, the dialog closed
    // and opened again (its defaults), the unassigned box, a heading click.
    const struct
    {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"heading clicked", [&] { QTest::mouseClick(dialog.optField(1), Qt::LeftButton); }},
        {"position and text changed",
         [&] {
             dialog.optInclude()->setChecked(true);
             dialog.txtFind()->setText(QStringLiteral("blue"));
         }},
        {"unassigned box", [&] { QTest::mouseClick(h.views->chkFilter(), Qt::LeftButton); }},
        {"unassigned box again", [&] { QTest::mouseClick(h.views->chkFilter(), Qt::LeftButton); }},
        {"dialog reopened",
         [&] {
             // The close is handled before Find opens again, so the reopened dialog starts from
             // its defaults.
             dialog.close();
             QCoreApplication::processEvents();
             openFind();
         }},
        {"column click", [&] { h.host->runOperation(QStringLiteral("Sort_View")); }},
    };
    for (const auto &step : steps) {
        step.act();
        QCoreApplication::processEvents();
        // Each step is followed by a refill of the list, which must still use the filter of the
        // last Find.
        h.host->runOperation(QStringLiteral("Load_View"));
        EXPECT_EQ(h.state.WhereClause, where) << step.step;
        EXPECT_EQ(h.rowTexts(), filtered) << step.step;
        EXPECT_EQ(h.host->heading(), QStringLiteral(" View CDs by Artist (Filtered using CD Title)")) << step.step;
    }
    // The list is what WhereClause says: the stored copy holds the same filter.
    const auto stored = h.fx.database()->queryDef(QStringLiteral("Sort View"));
    EXPECT_TRUE(stored.sql().contains(where)) << stored.sql().toStdString();
}

TEST_F(FindDialogTest, ControlCharactersInTheTextAreMatchedNotCut)
{
    h.fx.addDisc(QStringLiteral("Abbey Road"));
    h.fx.addDisc(QStringLiteral("Blue Train"));
    h.open(QStringLiteral("CD Title"));
    frmFind &dialog = openFind();
    // Anywhere is chosen, so that a cut text would still match part of a title.
    dialog.optInclude()->setChecked(true);
    const struct
    {
        QString text;
        QStringList found;
    } cases[] = {
        {QString(QChar(0)), {}},
        {QStringLiteral("Abbey") + QChar(0) + QStringLiteral("Road"), {}},
        {QStringLiteral("Road") + QChar(u'\t'), {}},
        {QChar(u'\n') + QStringLiteral("Blue"), {}},
        {QStringLiteral("y R"), {"Abbey Road"}},
    };
    for (const auto &c : cases) {
        dialog.txtFind()->setText(c.text);
        QTest::mouseClick(dialog.cmdFind(), Qt::LeftButton);
        EXPECT_EQ(h.rowTexts(), c.found) << c.text.toStdString();
        // The count panel reads "Count: None" when the list is empty, and otherwise the number of
        // rows.
        EXPECT_EQ(h.count(), c.found.isEmpty() ? QStringLiteral("Count: None") : QStringLiteral("Count: 1"));
    }
    // A NUL is written as char(0) joined with ||, and a quote is doubled inside its quotes, giving
    // 'a' || char(0) || '''b'.
    EXPECT_EQ(FindFilter::literal(QStringLiteral("a") + QChar(0) + QStringLiteral("'b")),
              QStringLiteral("'a' || char(0) || '''b'"));
}

} // namespace
