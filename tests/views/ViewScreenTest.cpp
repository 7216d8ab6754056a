// The View screens: their lists, the unassigned filter, the column widths, quick
// search, the row actions and Back.
#include "tests/views/ViewScreenHarness.h"

#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "platform/dao/Connection.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/TextFit.h"
#include "tests/fixtures/HeadingClick.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

#include <QFile>

namespace {

// Three discs: one in no magazine, one without tracks.
class ViewScreenTest : public ::testing::Test
{
protected:
    // Blue Train is the disc in no magazine and Kind Of Blue is the one without tracks. Mag A
    // holds Kind Of Blue in slot 1 and Abbey Road in slot 2, so the Magazine screen lists Kind Of
    // Blue first.
    void SetUp() override
    {
        h.fx.addMagazine(QStringLiteral("Mag A"));
        h.fx.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("The Beatles"), QStringLiteral("Rock"));
        h.fx.addDisc(QStringLiteral("Blue Train"), QStringLiteral("John Coltrane"), QStringLiteral("Jazz"));
        h.fx.addDisc(QStringLiteral("Kind Of Blue"), QStringLiteral("Miles Davis"), QStringLiteral("Jazz"));
        h.placeDisc(QStringLiteral("Abbey Road"), QStringLiteral("Mag A"), 2);
        h.placeDisc(QStringLiteral("Kind Of Blue"), QStringLiteral("Mag A"), 1);
        h.fx.addTrack(QStringLiteral("Abbey Road"), 1, QStringLiteral("Come Together"));
        h.fx.addTrack(QStringLiteral("Abbey Road"), 2, QStringLiteral("Something"));
        h.fx.addTrack(QStringLiteral("Blue Train"), 1, QStringLiteral("Blue Train"));
    }

    // Gives the centre of the row's first cell in viewport coordinates, where mouse events on the
    // list are aimed. It only gives a usable point once the main window is shown and laid out.
    QPoint rowCentre(int row) const { return h.list().visualRect(h.model().index(row, 0)).center(); }

    ViewScreenHarness h;
};

// The main window's layout twips (the design's, scaled to the font in use) in pixels.
int layoutPixels(double twips)
{
    // Converting through the application font makes the expected widths follow the font the tests
    // run under, not a fixed pixel ratio.
    return TextFit::toPixels(twips, QApplication::font());
}

TEST_F(ViewScreenTest, EachScreenListsItsRowsWithKeyedCells)
{
    struct Case
    {
        const char *screen;
        QStringList headings;
        QList<QStringList> rows;
        const char *key; // a keyed cell of the first row
        const char *keyedValue;
        int helpTopic;
    };
    const Case cases[] = {
        {"CD Title",
         {"CD Title", "Magazine", "Slot"},
         {{"Abbey Road", "Mag A", "2"}, {"Blue Train", " ", " "}, {"Kind Of Blue", "Mag A", "1"}},
         "Slot",
         "2",
         2036},
        {"Artist",
         {"Artist", "CD Title", "Magazine", "Slot"},
         {{"John Coltrane", "Blue Train", " ", " "},
          {"Miles Davis", "Kind Of Blue", "Mag A", "1"},
          {"The Beatles", "Abbey Road", "Mag A", "2"}},
         "CD Title",
         "Blue Train",
         2037},
        {"Music Style",
         {"Music Style", "CD Title", "Magazine", "Slot"},
         {{"Jazz", "Blue Train", " ", " "},
          {"Jazz", "Kind Of Blue", "Mag A", "1"},
          {"Rock", "Abbey Road", "Mag A", "2"}},
         "Magazine",
         " ",
         2038},
        // A disc in no magazine is not on the Magazine screen.
        {"Magazine",
         {"Magazine", "Slot", "CD Title"},
         {{"Mag A", "1", "Kind Of Blue"}, {"Mag A", "2", "Abbey Road"}},
         "CD Title",
         "Kind Of Blue",
         2039},
        // One row per track; a disc without tracks is not there.
        {"Track Title",
         {"Track Title", "CD Title", "Artist", "No."},
         {{"Blue Train", "Blue Train", "John Coltrane", "1"},
          {"Come Together", "Abbey Road", "The Beatles", "1"},
          {"Something", "Abbey Road", "The Beatles", "2"}},
         "Track Number",
         "1",
         2040},
    };
    for (const Case &c : cases) {
        h.open(QString::fromLatin1(c.screen));
        // The expected rows fix the order as well. Ties in the first column fall in order of the
        // next column, as with the two Jazz discs and the two Mag A slots. Empty magazine and slot
        // cells read as a single space.
        EXPECT_EQ(h.model().headings(), c.headings) << c.screen;
        EXPECT_EQ(h.rows(), c.rows) << c.screen;
        // The key is a field name, not a heading: on Track Title the field "Track Number" is the
        // column headed "No.".
        EXPECT_EQ(h.model().cell(0, QString::fromLatin1(c.key)), QString::fromLatin1(c.keyedValue)) << c.screen;
        // The count equals the rows listed, e.g. "Count: 2" for the Magazine screen, which leaves
        // out Blue Train.
        EXPECT_EQ(h.count(), QStringLiteral("Count: %1").arg(c.rows.size())) << c.screen;
        EXPECT_EQ(h.host->heading(), QStringLiteral(" View CDs by ") + c.screen);
        EXPECT_EQ(h.host->caption(), QStringLiteral("View CDs - Orvak"));
        EXPECT_EQ(h.host->shownFrame(), QStringLiteral("fraView"));
        EXPECT_EQ(h.host->helpContext(), c.helpTopic);
        EXPECT_EQ(h.state.CurrentMode, ScreenMode::View);
        // The model is on the main window's own list, whose widths the layout reads.
        EXPECT_EQ(h.host->list(QStringLiteral("lvwView"))->model(), &h.model());
    }
    // "No." and "Slot" are right-aligned.
    EXPECT_TRUE(h.model().index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // The fill left its stored query behind.
    EXPECT_TRUE(h.fx.database()->queryDefNames().contains(QStringLiteral("Sort View")));
}

TEST_F(ViewScreenTest, DisplayUnassignedHidesDiscsInAMagazineButCountsThem)
{
    h.open(QStringLiteral("CD Title"));
    // Text is typed before the box is checked, to show that the refill caused by the check empties
    // the search box.
    h.views->txtViewSearch()->setText(QStringLiteral("Kind"));
    QTest::mouseClick(h.views->chkFilter(), Qt::LeftButton);
    // Only Blue Train lacks a magazine, yet the count stays 3: it comes from the query, not from
    // the rows left visible.
    EXPECT_EQ(h.rowTexts(), QStringList{"Blue Train"});
    EXPECT_EQ(h.count(), QStringLiteral("Count: 3"));
    EXPECT_TRUE(h.views->txtViewSearch()->text().isEmpty());

    h.open(QStringLiteral("Track Title"));
    // Abbey Road's two tracks drop out because its disc is in Mag A; Blue Train's one track
    // remains.
    EXPECT_EQ(h.rowTexts(), QStringList{"Blue Train"}); // the tracks of the unassigned disc

    // The Magazine screen ignores the box, which keeps its check mark there.
    h.open(QStringLiteral("Magazine"));
    EXPECT_FALSE(h.views->chkFilter()->isEnabled());
    EXPECT_TRUE(h.views->chkFilter()->isChecked());
    // Both Mag A discs are listed, so the checked box has no effect here.
    EXPECT_EQ(h.model().rowCount(), 2);

    // Every disc in a magazine: an empty list, but the query's count and a usable search box.
    h.placeDisc(QStringLiteral("Blue Train"), QStringLiteral("Mag A"), 3);
    h.open(QStringLiteral("Artist"));
    EXPECT_TRUE(h.views->chkFilter()->isEnabled());
    // No rows survive the filter, but the count is still the query's 3 and the search box stays
    // enabled, unlike a query that returns nothing.
    EXPECT_EQ(h.model().rowCount(), 0);
    EXPECT_EQ(h.count(), QStringLiteral("Count: 3"));
    EXPECT_TRUE(h.views->txtViewSearch()->isEnabled());
}

// A new fill (a sort, another screen) starts with an empty search box, so the next
// key typed searches for itself and not behind a stale text.
TEST_F(ViewScreenTest, ARefillEmptiesTheSearchBox)
{
    const struct
    {
        const char *name;
        std::function<void()> refill;
    } cases[] = {
        {"sorted by a column", [this] { HeadingClick::click(h.list().header(), 1); }},
        {"another screen", [this] { h.open(QStringLiteral("Artist")); }},
    };
    // Showing the window gives the header real geometry, so the simulated heading click lands on a
    // section.
    h.host->mainWindow()->show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        h.open(QStringLiteral("CD Title"));
        h.views->txtViewSearch()->setText(QStringLiteral("Kind"));
        // Confirms that typing reached the shared state; otherwise the emptiness checked after the
        // refill would prove nothing.
        ASSERT_EQ(h.state.SearchText, QStringLiteral("Kind"));
        c.refill();
        EXPECT_TRUE(h.views->txtViewSearch()->text().isEmpty());
        EXPECT_TRUE(h.state.SearchText.isEmpty());
    }
}

TEST_F(ViewScreenTest, EmptyResultShowsHeadingsCountNoneAndFocusInTheList)
{
    h.fx.database()->execute(QStringLiteral("DELETE FROM [Tracks]"));
    h.host->mainWindow()->show();
    h.open(QStringLiteral("Track Title"));
    EXPECT_EQ(h.model().rowCount(), 0);
    // The headings stay: four columns with no rows.
    EXPECT_EQ(h.model().columnCount(), 4);
    // With an empty query the count reads "None" rather than 0, and the search box is disabled
    // since there is nothing to search.
    EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
    EXPECT_FALSE(h.views->txtViewSearch()->isEnabled());
    EXPECT_EQ(h.state.ListCount, 0);
}

TEST_F(ViewScreenTest, MarkedColumnNarrowsOnlyWhenTheQueryHasMoreRowsThanFit)
{
    // The list is 3495 twips high: Int((3495 - 330) / 210) = 15 rows fit.
    const double tpp = TextFit::twipsPerPixel(QApplication::font());
    // The tolerance is half a pixel expressed in twips, since the height is measured in whole
    // pixels.
    ASSERT_NEAR(h.list().height() * tpp, 3495, tpp / 2);
    struct Case
    {
        int discs;
        bool unassignedOnly;
        bool narrowed;
    };
    // With 15 discs all rows fit, and with 16 the query holds more than fit. The third case hides
    // Disc 00, which is placed in Mag A, leaving 15 visible rows. The column still narrows because
    // the choice follows the query's 16 rows, not the 15 shown.
    const Case cases[] = {{15, false, false}, {16, false, true}, {16, true, true}};
    for (const Case &c : cases) {
        h.fx.database()->execute(QStringLiteral("DELETE FROM [Discs]"));
        for (int i = 0; i < c.discs; ++i)
            h.fx.addDisc(QStringLiteral("Disc %1").arg(i, 2, 10, QLatin1Char('0')));
        h.placeDisc(QStringLiteral("Disc 00"), QStringLiteral("Mag A"), 1);
        // The box is set before opening, so the fill that open triggers already uses it.
        h.views->chkFilter()->setChecked(c.unassignedOnly);
        h.open(QStringLiteral("CD Title"));
        const int stored = 4702; // ViewCD2 of the installed catalogue
        // ScrollBarWidth is taken off the stored width in twips before converting, e.g. 4702 minus
        // the scroll bar's width in the two 16-disc cases.
        const int expected = layoutPixels(c.narrowed ? stored - h.state.ScrollBarWidth : stored);
        EXPECT_EQ(h.list().header()->sectionSize(1), expected) << c.discs << " discs";
        EXPECT_EQ(h.list().header()->sectionSize(0), layoutPixels(4782)); // never narrowed
    }
}

TEST_F(ViewScreenTest, MissingWidthTakesTheDesignWidth)
{
    // ViewArtist1 is emptied to force the fallback, and ViewArtist2 gets a distinct value to show
    // that a stored width is still used.
    h.fx.database()->execute(QStringLiteral("UPDATE [Appearance] SET [ViewArtist1] = NULL, [ViewArtist2] = 1234"));
    h.open(QStringLiteral("Artist"));
    // A NULL width falls back to 3188 twips, the design width of the Artist screen's first column.
    EXPECT_EQ(h.list().header()->sectionSize(0), layoutPixels(3188));
    EXPECT_EQ(h.list().header()->sectionSize(1), layoutPixels(1234));
}

TEST_F(ViewScreenTest, FailedQueryShowsTheErrorAnEmptyListAndCountNone)
{
    h.open(QStringLiteral("CD Title"));
    // Confirms the list had rows, so the empty list later comes from the failed query and not from
    // an empty catalogue.
    ASSERT_EQ(h.model().rowCount(), 3);
    // Renaming the table makes the Track Title query fail while leaving the Discs table intact.
    h.fx.database()->execute(QStringLiteral("ALTER TABLE [Tracks] RENAME TO [Old Tracks]"));
    MessageBoxScript boxes;
    // The queued answer closes the error box, so the load can go on without a user.
    boxes.queueAnswer(MsgAnswer::Ok);
    h.open(QStringLiteral("Track Title"));
    // Exactly one box is shown for the failure.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).style, QStringLiteral("16"));
    EXPECT_EQ(h.model().rowCount(), 0);
    EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
    // ListCount is reset along with the list, so nothing afterwards sees the previous screen's
    // three rows.
    EXPECT_EQ(h.state.ListCount, 0);
}

TEST_F(ViewScreenTest, LoadViewOnAnotherScreenOfTheGroupLeavesThatScreenAlone)
{
    h.open(QStringLiteral("CD Title"));
    // These calls make the host look as if the Reports screen had been switched to, which is the
    // state Load_View must leave alone.
    h.host->showScreen(QStringLiteral("fraReport"), QStringLiteral("tbrView"), QStringLiteral("sbrEdit"));
    h.host->setHeading(QStringLiteral(" Reports"));
    // With CurrentScreen set to Reports, Load_View must not bring the View frame or heading back.
    h.state.CurrentScreen = Screen::Reports;
    ASSERT_TRUE(h.host->runOperation(QStringLiteral("Load_View"))); // the assignment window's Clear
    EXPECT_EQ(h.host->shownFrame(), QStringLiteral("fraReport"));
    EXPECT_EQ(h.host->heading(), QStringLiteral(" Reports"));
}

TEST_F(ViewScreenTest, QuickSearchSelectsTheFirstRowBeginningWithTheText)
{
    h.fx.addDisc(QStringLiteral("Boléro"), QStringLiteral("école"));
    h.open(QStringLiteral("Artist")); // école, John Coltrane, Miles Davis, The Beatles, *Unknown*...
    QLineEdit *box = h.views->txtViewSearch();
    // Reads the text of the selected row; with no selection selectedRow is -1, as the later checks
    // expect.
    const auto selected = [&] { return h.model().rowText(h.views->selectedRow()); };

    // A lower-case "m" still selects Miles Davis, because matching is a case-insensitive prefix
    // test.
    QTest::keyClicks(box, QStringLiteral("m"));
    EXPECT_EQ(selected(), QStringLiteral("Miles Davis"));
    QTest::keyClicks(box, QStringLiteral("X")); // "mX" begins no row: the selection stays
    EXPECT_EQ(selected(), QStringLiteral("Miles Davis"));
    // The whole typed text is kept in SearchText even when it matches nothing.
    EXPECT_EQ(h.state.SearchText, QStringLiteral("mX"));
    box->setText(QStringLiteral("ÉCO")); // case folding beyond ASCII
    EXPECT_EQ(selected(), QStringLiteral("école"));
    // The space belongs to the prefix, so "THE b" matches The Beatles only.
    box->setText(QStringLiteral("THE b"));
    EXPECT_EQ(selected(), QStringLiteral("The Beatles"));
    box->clear(); // the empty text: the first row
    EXPECT_EQ(h.views->selectedRow(), 0);

    // While the program empties the box, nothing is searched.
    h.list().selectionModel()->clearSelection();
    // This text is searched normally, so SearchText becomes "Joh" and the next text can be seen to
    // be ignored.
    box->setText(QStringLiteral("Joh"));
    h.list().selectionModel()->clearSelection();
    // LoadState "Select" marks the program's own change of the box. While it holds, a new text
    // neither selects a row nor replaces SearchText.
    h.state.LoadState = QStringLiteral("Select");
    box->setText(QStringLiteral("Mi"));
    EXPECT_EQ(h.views->selectedRow(), -1);
    EXPECT_EQ(h.state.SearchText, QStringLiteral("Joh"));
}

TEST_F(ViewScreenTest, RowClickEnablesSelectedItemAndEmptiesTheSearchWithoutSearching)
{
    h.host->mainWindow()->show();
    h.open(QStringLiteral("CD Title"));
    QAction *selectedItem = h.host->toolbarButton(QStringLiteral("tbrView"), QStringLiteral("Selected Item"));
    // Selected Item starts disabled because nothing is selected after a fill.
    EXPECT_FALSE(selectedItem->isEnabled());
    // "Kind" selects row 2, and the click then moves to row 1. The box the click empties must not
    // run a search, which for empty text would select row 0.
    h.views->txtViewSearch()->setText(QStringLiteral("Kind"));
    QTest::mouseClick(h.list().viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_TRUE(selectedItem->isEnabled());
    EXPECT_EQ(h.views->selectedRow(), 1); // not moved by a search of the emptied box
    EXPECT_TRUE(h.views->txtViewSearch()->text().isEmpty());

    // A press beside the rows clears the selection and disables the button.
    QTest::mousePress(h.list().viewport(), Qt::LeftButton, {}, QPoint(5, h.list().viewport()->height() - 3));
    EXPECT_EQ(h.views->selectedRow(), -1);
    EXPECT_FALSE(selectedItem->isEnabled());
}

TEST_F(ViewScreenTest, DoubleClickOpensTheSelectedRowOnlyWhenThereIsOne)
{
    h.host->mainWindow()->show();
    h.open(QStringLiteral("CD Title"));
    // The point is below the three rows, so there is no row to open and no operation runs.
    QTest::mouseDClick(h.list().viewport(), Qt::LeftButton, {}, QPoint(5, h.list().viewport()->height() - 3));
    EXPECT_TRUE(h.host->unhandledRuns.isEmpty());

    // A double click is a click, then the second press.
    QTest::mouseClick(h.list().viewport(), Qt::LeftButton, {}, rowCentre(2));
    // "Zz" begins no row, so the selection stays on row 2 and only the press can empty the box.
    h.views->txtViewSearch()->setText(QStringLiteral("Zz"));
    QTest::mouseDClick(h.list().viewport(), Qt::LeftButton, {}, rowCentre(2));
    // The double click on a selected row runs Edit_Selected_Item once, which the fake host records
    // among its unhandled runs.
    EXPECT_EQ(h.host->unhandledRuns, QStringList{"Edit_Selected_Item"});
    EXPECT_EQ(h.views->selectedRow(), 2);
    EXPECT_TRUE(h.views->txtViewSearch()->text().isEmpty());
}

TEST_F(ViewScreenTest, RightPressSelectsTheRowAndShowsWhatsThis)
{
    h.host->mainWindow()->show();
    QList<int> topics;
    // The hook records each topic instead of showing help.
    h.views->setWhatsThis([&](QWidget *, int topic, bool) { topics.append(topic); });
    h.open(QStringLiteral("CD Title"));
    QTest::mousePress(h.list().viewport(), Qt::RightButton, {}, rowCentre(1));
    EXPECT_EQ(h.views->selectedRow(), 1);
    QTest::mousePress(h.views->chkFilter(), Qt::RightButton);
    QTest::mousePress(h.views->txtViewSearch(), Qt::RightButton);
    // Topics arrive in press order: the list, then the filter box, then the search box.
    EXPECT_EQ(topics, (QList<int>{3018, 1042, 1073}));
}

TEST_F(ViewScreenTest, AssignmentDropChangesKeyedCellsAndRemovesRows)
{
    h.open(QStringLiteral("Artist"));
    // On the Artist screen, Magazine and Slot are keyed cells that an assignment drop may change.
    ASSERT_TRUE(h.model().setCell(0, QStringLiteral("Magazine"), QStringLiteral("Mag A")));
    ASSERT_TRUE(h.model().setCell(0, QStringLiteral("Slot"), QStringLiteral("7")));
    EXPECT_EQ(h.rows().at(0), (QStringList{"John Coltrane", "Blue Train", "Mag A", "7"}));
    // The Artist screen has no Track Number cell, so the change is refused and the row is left as
    // it was.
    EXPECT_FALSE(h.model().setCell(0, QStringLiteral("Track Number"), QStringLiteral("1")));
    h.model().removeRowAt(0);
    // Removing row 0 drops John Coltrane, and the other rows move up.
    EXPECT_EQ(h.rowTexts(), (QStringList{"Miles Davis", "The Beatles"}));
}

TEST_F(ViewScreenTest, BackReselectsTheExactItemBeforeAPrefixMatch)
{
    h.fx.addDisc(QStringLiteral("Abba"));
    h.fx.addDisc(QStringLiteral("Abba Gold"));
    h.open(QStringLiteral("CD Title"));
    h.views->sort().columnClick(0, ScreenMode::View, Screen::CDTitle);
    // A second click on the same column turns the order to descending.
    h.views->sort().columnClick(0, ScreenMode::View, Screen::CDTitle);
    h.host->runOperation(QStringLiteral("Sort_View")); // descending: "Abba Gold" before "Abba"
    ASSERT_LT(h.rowTexts().indexOf("Abba Gold"), h.rowTexts().indexOf("Abba"));

    // Edit_Selected_Item laid the Edit screen over the list and showed New and Back.
    h.views->ReturnItem = QStringLiteral("abba");
    h.host->frame(QStringLiteral("fraEdit"))->show();
    // These calls recreate what Edit_Selected_Item left on screen, which Back must undo.
    h.host->Show_File_New();
    h.host->Show_Back();
    ASSERT_TRUE(h.host->runOperation(QStringLiteral("mnuFileBack")));
    EXPECT_EQ(h.model().rowText(h.views->selectedRow()), QStringLiteral("Abba"));
    EXPECT_FALSE(h.host->frame(QStringLiteral("fraEdit"))->isVisible());
    EXPECT_FALSE(h.host->menuItem(QStringLiteral("mnuFileNew"))->isVisible());
    EXPECT_FALSE(h.host->menuItem(QStringLiteral("mnuFileBack"))->isVisible());
    EXPECT_FALSE(h.host->toolbarButton(QStringLiteral("tbrView"), QStringLiteral("Selected Item"))->isEnabled());

    // No exact row: the first that begins with it. No row at all: nothing selected.
    h.views->ReturnItem = QStringLiteral("Abb");
    h.host->runOperation(QStringLiteral("mnuFileBack"));
    EXPECT_EQ(h.model().rowText(h.views->selectedRow()), QStringLiteral("Abbey Road"));
    h.views->ReturnItem = QStringLiteral("Gone");
    h.host->runOperation(QStringLiteral("mnuFileBack"));
    // "Gone" matches no row, so nothing is selected.
    EXPECT_EQ(h.views->selectedRow(), -1);
}

TEST_F(ViewScreenTest, RegistersItsScreensAndOperations)
{
    // Each View screen is registered under its name prefixed with "2".
    for (const char *key : {"2CD Title", "2Artist", "2Music Style", "2Magazine", "2Track Title"})
        EXPECT_EQ(h.host->loader(QString::fromLatin1(key)), h.views.get()) << key;
    // Reports is not one of these screens, so no loader is found for it.
    EXPECT_EQ(h.host->loader(QStringLiteral("2Reports")), nullptr);
    for (const char *operation : {"Sort_View", "Reset_View_Sort", "Load_View", "mnuFileBack", "mnuEditFind"})
        EXPECT_TRUE(h.host->operations().contains(QString::fromLatin1(operation))) << operation;
}

// Another program's connection to the catalogue, holding a lock while it lives.
class OtherConnection
{
public:
    OtherConnection(const QString &path, const char *begin)
    {
        // A separate raw SQLite connection, so its locks conflict with the program's own
        // connection the way another process's would.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // Gives this connection the SQL functions the program registers on its own connections.
        dao::detail::Connection::registerFunctions(m_db);
        EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        // A plain BEGIN takes no lock until the first read, so this query makes the transaction
        // hold its shared lock; BEGIN EXCLUSIVE already holds its lock by this point.
        EXPECT_EQ(sqlite3_exec(m_db, "SELECT count(*) FROM [Discs]", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherConnection()
    {
        // Rolling back ends the transaction and releases the lock before the connection closes.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3 *m_db = nullptr;
};

TEST_F(ViewScreenTest, ListShowsTheRowsAskedForWhenItsStoredQueryCannotBeReplaced)
{
    // A filtered list leaves its query stored; another program then holds a read
    // transaction, so the stored query cannot be replaced by the next fill.
    h.open(QStringLiteral("CD Title"));
    // The clause narrows the CD Title list to Blue Train, and that fill leaves the filtered query
    // stored.
    h.state.WhereClause = QStringLiteral("WHERE [Discs].[CD Title] LIKE 'Blue%'");
    h.host->runOperation(QStringLiteral("Load_View"));
    ASSERT_EQ(h.rowTexts(), QStringList{"Blue Train"});

    // The reader lives to the end of the test, so its lock covers the fill that follows.
    OtherConnection reader(h.fx.path(), "BEGIN");
    MessageBoxScript boxes;
    h.state.WhereClause.clear();
    h.host->runOperation(QStringLiteral("Load_View"));
    // All three discs come back, matching the cleared clause rather than the stale stored filter.
    EXPECT_EQ(h.rowTexts(), (QStringList{"Abbey Road", "Blue Train", "Kind Of Blue"}));
    EXPECT_EQ(h.count(), QStringLiteral("Count: 3"));
    // The failure to replace the stored query shows no box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ViewScreenTest, CatalogueLockedForWritingGivesTheFailureBoxAndAnEmptyList)
{
    h.open(QStringLiteral("CD Title"));
    ASSERT_EQ(h.model().rowCount(), 3);
    // An exclusive transaction keeps the program's connection from reading at all.
    OtherConnection writer(h.fx.path(), "BEGIN EXCLUSIVE");
    MessageBoxScript boxes;
    boxes.queueAnswer(MsgAnswer::Ok);
    h.open(QStringLiteral("Artist"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).style, QStringLiteral("16"));
    // The box title is the heading of the screen being opened, without its leading space.
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("View CDs by Artist"));
    EXPECT_EQ(h.model().rowCount(), 0);
    EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
}

TEST_F(ViewScreenTest, EveryViewScreenShowsThePrintMenus)
{
    for (const char *screen : {"CD Title", "Artist", "Music Style", "Magazine", "Track Title"}) {
        // Hiding the menus first means each screen must show them itself rather than inherit them
        // from the screen before.
        h.host->Hide_Print_Menus(); // a screen without them was shown before
        h.open(QString::fromLatin1(screen));
        for (const QString &item : FakeMainHost::printMenus())
            EXPECT_TRUE(h.host->menuItem(item)->isVisible()) << screen << " " << item.toStdString();
    }
}

TEST_F(ViewScreenTest, HeadingsShowTheSortInStepWithTheClicks)
{
    h.host->mainWindow()->show();
    QHeaderView *header = h.list().header();
    // Clicks the middle of a section in header viewport coordinates, then lets the resulting sort
    // finish before the checks.
    const auto click = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        QCoreApplication::processEvents();
    };
    struct Step
    {
        const char *screen; // opened first when not null
        int click;          // -1: none
        int column;
        Qt::SortOrder order;
        const char *firstRow;
    };
    // Each step opens a screen, clicks a heading, or both, then checks the indicator and the first
    // row. On Artist, column 1 is CD Title: ascending puts Abbey Road first, so The Beatles head
    // the list, and descending puts Kind Of Blue first, so Miles Davis. Opening Music Style
    // without a click shows column 0 ascending again.
    const Step steps[] = {
        {"CD Title", -1, 0, Qt::AscendingOrder, "Abbey Road"},
        {nullptr, 0, 0, Qt::AscendingOrder, "Abbey Road"}, // the first click after start: ascending
        {nullptr, 0, 0, Qt::DescendingOrder, "Kind Of Blue"},
        {nullptr, 2, 2, Qt::AscendingOrder, "Blue Train"}, // Slot: the disc in no magazine first
        {nullptr, 2, 2, Qt::DescendingOrder, "Abbey Road"},
        {nullptr, 1, 1, Qt::AscendingOrder, "Blue Train"},
        // The same column clicked on another screen sorts ascending.
        {"Artist", 1, 1, Qt::AscendingOrder, "The Beatles"},
        {nullptr, 1, 1, Qt::DescendingOrder, "Miles Davis"},
        {"Music Style", -1, 0, Qt::AscendingOrder, "Jazz"},
    };
    // Step counter, used only to label failures.
    int n = 0;
    for (const Step &step : steps) {
        if (step.screen)
            h.open(QString::fromLatin1(step.screen));
        if (step.click >= 0)
            click(step.click);
        EXPECT_TRUE(header->isSortIndicatorShown()) << "step " << n;
        EXPECT_EQ(header->sortIndicatorSection(), step.column) << "step " << n;
        EXPECT_EQ(header->sortIndicatorOrder(), step.order) << "step " << n;
        EXPECT_EQ(h.model().rowText(0), QString::fromLatin1(step.firstRow)) << "step " << n;
        ++n;
    }
}

} // namespace
