// The Edit list: an entry opened from a View row, quick search, header clicks,
// double clicks and what OK leaves the View screens to return to.
#include "tests/editing/EditHarness.h"

#include "core/host/ControlNames.h"
#include "editing/store/EditValues.h"
#include "tests/fixtures/HeadingClick.h"
#include "views/ViewListModel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

using Mode = EditScreen::Mode;

} // namespace

TEST(EditScreen, aViewRowOpensItsExactEntryForModifyAndBackReselectsIt)
{
    EditHarness h;
    struct Case
    {
        QString screen, viewRow, editRow;
    } cases[] = {
        {QStringLiteral("CD Title"), QStringLiteral("Help"), QStringLiteral("Help")},
        {QStringLiteral("Music Style"), QStringLiteral("Rock"), QStringLiteral("Rock")},
    };
    for (const Case &c : cases) {
        // Each case resets screen, group, mode and filter, because the harness is shared and the
        // previous case left its own.
        h.state.CurrentScreen = ScreenNames::screenNamed(c.screen);
        h.state.CurrentGroupKey = ScreenGroup::View;
        h.state.CurrentMode = ScreenMode::View;
        h.state.WhereClause.clear();
        // The loader is looked up by "2" followed by the screen name, and fills the View list for
        // the screen set above.
        h.host->loader(QStringLiteral("2") + c.screen)->loadScreen(h.state.CurrentScreen);
        ViewListModel *model = h.views->model();
        // Stays -1 if no View row has the text, which the ASSERT below reports with that text;
        // when two rows match, the last one wins.
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->rowText(r) == c.viewRow)
                row = r;
        ASSERT_GE(row, 0) << c.viewRow.toStdString();
        // Making the row current with ClearAndSelect and Rows is what Edit_Selected_Item then
        // reads as the View's chosen row.
        h.views->lvwView()->selectionModel()->setCurrentIndex(
            model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The operation is run by name through the host, and the case stops if the host reports
        // that it failed.
        ASSERT_TRUE(h.host->runOperation(QStringLiteral("Edit_Selected_Item")));
        EXPECT_EQ(h.list().currentItem()->text(0), c.editRow);
        EXPECT_EQ(h.edit->mode(), Mode::Modifying);
        EXPECT_EQ(h.edit->editedKey(), c.editRow);
        EXPECT_EQ(h.message(), QStringLiteral("Click Back button to return to previous window."));
        // Opening the entry leaves the shared mode at View, and ReturnItem keeps the View row,
        // which Back reselects.
        EXPECT_EQ(h.state.CurrentMode, ScreenMode::View);
        EXPECT_EQ(h.views->ReturnItem, c.viewRow);
    }
    // OK after a change of key: Back finds the row under its new name.
    h.type("txtStyle", QStringLiteral("Rock And Roll"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    // ReturnItem follows the rename, so Back can find the row that "Rock" became.
    EXPECT_EQ(h.views->ReturnItem, QStringLiteral("Rock And Roll"));
}

TEST(EditScreen, aViewTrackRowOpensTheTrackOfItsCdAndNumber)
{
    EditHarness h;
    // Two tracks of one title on The Wall: the row opens its own number.
    h.fx.database()->execute(
        QStringLiteral("UPDATE [Tracks] SET [Track Title] = 'In The Flesh?' WHERE [Track Number] = 3"));
    h.state.CurrentScreen = Screen::TrackTitle;
    h.state.CurrentGroupKey = ScreenGroup::View;
    h.state.CurrentMode = ScreenMode::View;
    h.host->loader(QStringLiteral("2Track Title"))->loadScreen(Screen::TrackTitle);
    ViewListModel *model = h.views->model();
    int row = -1;
    // The "No." column is found by its trimmed header text, not by a fixed index, and the row
    // holding "3" in it is kept.
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed() == QLatin1String("No.") &&
                model->index(r, c).data().toString() == QLatin1String("3"))
                row = r;
    }
    ASSERT_GE(row, 0);
    h.views->lvwView()->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                    QItemSelectionModel::Rows);
    // Called directly, not through runOperation, but it must still pick the row's track by its
    // number.
    h.edit->Edit_Selected_Item();
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("The Wall"));
    EXPECT_EQ(h.edit->editedTrackNumber(), 3);
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    // The track opened can be deleted, or modified again after a Cancel.
    EXPECT_TRUE(h.host->enabled("mnuEditDelete"));
    EXPECT_TRUE(h.host->enabled("mnuEditModify"));
}

TEST(EditScreen, quickSearchSelectsWithoutShowing_andBoxesCleanUpOnLeaving)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Abbey Road"));
    // The search ignores letter case: "hel" selects "Help".
    h.edit->txtEditSearch()->setText(QStringLiteral("hel"));
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("Help"));
    EXPECT_EQ(h.field("txtCDTitle"), QStringLiteral("Abbey Road")) << "the fields keep what they showed";
    // The typed search is also kept in the shared state's SearchText.
    EXPECT_EQ(h.state.SearchText, QStringLiteral("hel"));

    // FirstCap = 1 turns on the clean-up that the "left" column expects when a box loses focus.
    h.fx.database()->execute(QStringLiteral("UPDATE [Properties] SET [FirstCap] = 1"));
    // New opens an empty entry so every box below can be typed into.
    h.edit->mnuFileNew_Click();
    struct Case
    {
        // The box's object name as the screen registers it, with the index such as "(2)" included.
        const char *box;
        QString typed, left;
    } cases[] = {
        {"txtCDTitle", QStringLiteral("  say \"hello\" now "), QStringLiteral("Say 'hello' Now")},
        {"txtDisplay(2)", QStringLiteral(" cd one"), QStringLiteral("Cd One")},
        {"txtFirst", QStringLiteral("paul "), QStringLiteral("Paul")},
        {"txtLast", QStringLiteral(" van halen"), QStringLiteral("Van Halen")},
        {"txtGroup", QStringLiteral("the kinks"), QStringLiteral("The Kinks")},
        {"txtStyle", QStringLiteral("hard rock"), QStringLiteral("Hard Rock")},
        {"txtMagTitle", QStringLiteral("shelf one"), QStringLiteral("Shelf One")},
        {"txtTrack", QStringLiteral("\"taxman\""), QStringLiteral("'taxman'")},
        {"txtSlots", QStringLiteral(" 12"), QStringLiteral(" 12")},
        {"txtPrice(2)", QStringLiteral(" 12 "), QStringLiteral(" 12 ")},
        {"txtDate(2)", QStringLiteral(" x y"), QStringLiteral(" x y")},
    };
    // Worked example: "  say \"hello\" now " is trimmed, its double quotes become single ones and
    // its words are capitalised to "Say 'hello' Now"; the slots, price and date boxes keep what
    // was typed, spaces included.
    for (const Case &c : cases) {
        QLineEdit *box = h.edit->box(QString::fromLatin1(c.box));
        box->setText(c.typed);
        // The window going inactive or closing keeps the box as typed.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(box, &away);
        EXPECT_EQ(box->text(), c.typed) << c.box;
        // Only a focus-out for another reason, such as Tab, applies the clean-up.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), c.left) << c.box;
    }
}

TEST(EditScreen, headerClicksToggleOnlyOnTheSameScreenAndColumn)
{
    EditHarness h;
    // The main window is shown so the header can be clicked where it is drawn.
    h.host->mainWindow()->show();
    h.open(QStringLiteral("Music Style"));
    const QStringList ascending = h.rowTexts();
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The first click sorts ascending, which is already the fill order, so the rows must not move.
    HeadingClick::click(h.list().header(), 0);
    EXPECT_EQ(h.rowTexts(), ascending) << "the first click sorts ascending";
    HeadingClick::click(h.list().header(), 0);
    EXPECT_EQ(h.rowTexts(), descending);
    // The list stays sorted for later fills; another screen's first click starts ascending.
    h.open(QStringLiteral("Magazine"));
    h.fx.addMagazine(QStringLiteral("Attic"));
    h.open(QStringLiteral("Magazine"));
    // "Living Room" before "Attic" is descending: the fill keeps the order chosen by Music Style's
    // second click.
    EXPECT_EQ(h.rowTexts(), (QStringList{QStringLiteral("Living Room"), QStringLiteral("Attic")}));
    // A first click on another screen's column sorts ascending instead of toggling from the order
    // carried over.
    HeadingClick::click(h.list().header(), 0);
    EXPECT_EQ(h.rowTexts(), (QStringList{QStringLiteral("Attic"), QStringLiteral("Living Room")}));
}

TEST(EditScreen, doubleClickModifies_pressOnEmptySpaceCancels)
{
    EditHarness h;
    h.open(QStringLiteral("Music Style"));
    h.list().setCurrentItem(h.row(QStringLiteral("Jazz")));
    // A double click on the current row enters Modifying with that row's fields.
    h.edit->lvwEdit_DblClick();
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    EXPECT_EQ(h.field("txtStyle"), QStringLiteral("Jazz"));
    // Two pixels above the viewport's bottom, checked below to be under no row.
    const QPoint below(5, h.list().viewport()->height() - 2);
    ASSERT_EQ(h.list().itemAt(below), nullptr);
    // A left press on empty space cancels: the mode goes back to Idle, the selection clears and
    // the fields empty.
    h.edit->lvwEdit_MouseDown(Qt::LeftButton, below);
    EXPECT_EQ(h.edit->mode(), Mode::Idle);
    EXPECT_TRUE(h.list().selectedItems().isEmpty());
    EXPECT_EQ(h.field("txtStyle"), QString());

    // On the Track Title screen a new track needs a CD row.
    h.open(QStringLiteral("Track Title"));
    h.click(QStringLiteral("The Wall"));
    EXPECT_TRUE(h.host->enabled("mnuFileNew"));
    // On the Track Title screen the same press deselects the CD, so New, which needs a CD row,
    // turns off.
    h.edit->lvwEdit_MouseDown(Qt::LeftButton, below);
    EXPECT_FALSE(h.host->enabled("mnuFileNew"));
}

TEST(EditScreen, aViewFilterOnAColumnTheEditListLacksStillOpensTheEntry)
{
    EditHarness h;
    h.state.CurrentScreen = Screen::Artist;
    h.state.CurrentGroupKey = ScreenGroup::View;
    h.state.CurrentMode = ScreenMode::View;
    h.host->loader(QStringLiteral("2Artist"))->loadScreen(Screen::Artist);
    // The filter is set after the View list loaded and names [Discs].[Artist], a column the Edit
    // Artist list does not have.
    h.state.WhereClause = QStringLiteral("WHERE [Discs].[Artist] LIKE 'pink%' ESCAPE '\\'");
    ViewListModel *model = h.views->model();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->rowText(r) == QLatin1String("Pink Floyd"))
            row = r;
    ASSERT_GE(row, 0);
    h.views->lvwView()->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                    QItemSelectionModel::Rows);
    h.edit->Edit_Selected_Item();
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("Pink Floyd"));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    // The heading stays plain, without the "(Filtered using …)" part a filter on the Edit list's
    // own column adds.
    EXPECT_EQ(h.host->heading(), QStringLiteral(" Edit Artist"));
}

TEST(EditScreen, okOnAScreenOpenedFromTheNavigationBarLeavesTheViewsReturnItem)
{
    EditHarness h;
    // Preset as if the View had left it; a screen opened by open rather than from a View row must
    // not touch it on OK.
    h.views->ReturnItem = QStringLiteral("Help");
    h.open(QStringLiteral("Music Style"));
    h.click(QStringLiteral("Jazz"));
    h.edit->mnuEditModify_Click();
    h.type("txtStyle", QStringLiteral("Modal Jazz"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    EXPECT_EQ(h.views->ReturnItem, QStringLiteral("Help"));
}

// The quick search is off over an empty list and on again over a list with rows.
TEST(EditScreen, theSearchBoxFollowsWhetherTheListHasRows)
{
    EditHarness h;
    // Discs are unhooked from their magazines and slots first, so no disc still names a magazine
    // being deleted.
    h.fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = NULL, [Slot] = NULL"));
    h.fx.database()->execute(QStringLiteral("DELETE FROM [Magazines]"));
    h.open(QStringLiteral("Magazine"));
    ASSERT_EQ(h.list().topLevelItemCount(), 0);
    EXPECT_FALSE(h.edit->txtEditSearch()->isEnabled());
    // Switching to a screen with rows enables the search box again.
    h.open(QStringLiteral("Artist"));
    ASSERT_GT(h.list().topLevelItemCount(), 0);
    EXPECT_TRUE(h.edit->txtEditSearch()->isEnabled());
}

// The Edit list sorts itself as the catalogue compares: letter case plays no part and
// an accented letter stands where the catalogue's folding puts it, for an entry stored
// into the list, for heading clicks and for later fills in the order they chose; the
// quick search then finds the first entry in that order.
TEST(EditScreen, theListSortsAsTheCatalogueCompares)
{
    EditHarness h;
    h.host->mainWindow()->show();
    h.fx.database()->execute(QStringLiteral("UPDATE [Properties] SET [FirstCap] = 0")); // stored as typed
    // Mixed case and an accented capital, added alongside the fixture's styles.
    for (const char *style : {"AOR", "acid jazz", "Électro", "zydeco", "Ska"})
        h.fx.addStyle(QString::fromUtf8(style));
    h.open(QStringLiteral("Music Style"));
    // Letter case is ignored ("acid jazz" before "AOR"), "Électro" stands after "zydeco", and the
    // placeholder comes first.
    ASSERT_EQ(h.rowTexts(),
              (QStringList{"*Unknown Style*", "acid jazz", "AOR", "Jazz", "Rock", "Ska", "zydeco", "Électro"}))
        << "the catalogue's own order";

    h.edit->mnuFileNew_Click();
    h.type("txtStyle", QStringLiteral("bebop"));
    // OK stores "bebop" between "AOR" and "Jazz" rather than appending it, and makes it current.
    ASSERT_TRUE(h.edit->cmdOK_Click());
    const QStringList ascending{"*Unknown Style*", "acid jazz", "AOR", "bebop", "Jazz", "Rock", "Ska",
                                "zydeco",          "Électro"};
    EXPECT_EQ(h.rowTexts(), ascending) << "a stored entry goes into its place";
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("bebop"));
    h.edit->txtEditSearch()->setText(QStringLiteral("a"));
    // "acid jazz" is the first row in list order beginning with "a", ahead of "AOR".
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("acid jazz"));

    HeadingClick::click(h.list().header(), 0);
    EXPECT_EQ(h.rowTexts(), ascending);
    HeadingClick::click(h.list().header(), 0);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(h.rowTexts(), descending);

    // Stored into the descending list, and the list filled again in that order.
    h.edit->mnuFileNew_Click();
    h.type("txtStyle", QStringLiteral("Blues"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    // "Blues" sorts after "bebop" ascending ("be" before "bl"), so in the descending list it goes
    // just before "bebop".
    descending.insert(descending.indexOf(QStringLiteral("bebop")), QStringLiteral("Blues"));
    EXPECT_EQ(h.rowTexts(), descending);
    h.open(QStringLiteral("Music Style"));
    // Reopening refills in the descending order the clicks chose.
    EXPECT_EQ(h.rowTexts(), descending);
}

// Opening the same View row for editing again shows its fields again, though they
// are the entry edited last.
TEST(EditScreen, theSameViewRowOpenedAgainShowsItsFields)
{
    EditHarness h;
    // The second round opens the entry edited last; its fields must still be filled again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        h.state.CurrentScreen = Screen::CDTitle;
        h.state.CurrentGroupKey = ScreenGroup::View;
        h.state.CurrentMode = ScreenMode::View;
        h.host->loader(QStringLiteral("2CD Title"))->loadScreen(Screen::CDTitle);
        ViewListModel *model = h.views->model();
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->rowText(r) == QLatin1String("Help"))
                row = r;
        ASSERT_GE(row, 0);
        h.views->lvwView()->selectionModel()->setCurrentIndex(
            model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_TRUE(h.host->runOperation(QStringLiteral("Edit_Selected_Item")));
        EXPECT_EQ(h.edit->mode(), Mode::Modifying);
        EXPECT_EQ(h.field("txtCDTitle"), QStringLiteral("Help"));
        // The display and a non-empty price show that every field is refilled, not just the key.
        EXPECT_EQ(h.field("txtDisplay(2)"), QStringLiteral("HELP"));
        EXPECT_FALSE(h.field("txtPrice(2)").isEmpty());
    }
}
