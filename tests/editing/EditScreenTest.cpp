/*
 * Covers the Edit screen from loading a list to storing an entry: lists, headings and counts per
 * screen, the fields a shown row fills, moves between the Idle, Adding and Modifying modes through
 * menu and button handlers, OK's refusals and writes, the track screen and the layout of the
 * button row. Each test builds its own EditHarness over the catalogue fixture; open loads a
 * screen, click shows a row, type fills a named box, and value runs SQL against the same database.
 * Message boxes are answered from a queue set up with queueAnswer before the call that shows them,
 * and shown() lists what appeared.
 */
#include "tests/editing/EditHarness.h"

#include "core/host/ControlNames.h"
#include "editing/store/EditValues.h"
#include "tests/fixtures/ShownText.h"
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

TEST(EditScreen, eachScreenListsItsKeysWithCountAndHeading)
{
    EditHarness h;
    struct Case
    {
        // The screen's id, used to find its field frame, next to the name open takes.
        Screen id;
        QString screen, header;
        QStringList rows;
    } cases[] = {
        {Screen::CDTitle,
         QStringLiteral("CD Title"),
         QStringLiteral("CD Title"),
         {QStringLiteral("Abbey Road"), QStringLiteral("Help"), QStringLiteral("Help!"), QStringLiteral("The Wall"),
          QStringLiteral("Wall, The")}},
        {Screen::Artist,
         QStringLiteral("Artist"),
         QStringLiteral("Artist"),
         {QStringLiteral("*Unknown Artist*"), QStringLiteral("Beatles, The"), QStringLiteral("Pink Floyd")}},
        {Screen::MusicStyle,
         QStringLiteral("Music Style"),
         QStringLiteral("Music Style"),
         {QStringLiteral("*Unknown Style*"), QStringLiteral("Jazz"), QStringLiteral("Rock")}},
        {Screen::Magazine, QStringLiteral("Magazine"), QStringLiteral("Magazine"), {QStringLiteral("Living Room")}},
    };
    for (const Case &c : cases) {
        h.open(c.screen);
        QStringList rows = h.rowTexts();
        // The fixture's fifty-character title is removed from each list before comparing, so every
        // case can name only its ordinary rows.
        rows.removeAll(CatalogueFixture::fiftyCharacterTitle());
        EXPECT_EQ(rows, c.rows) << c.screen.toStdString();
        EXPECT_EQ(h.list().headerItem()->text(0), c.header);
        EXPECT_EQ(h.host->heading(), QStringLiteral(" Edit ") + c.screen);
        // The count text always follows the number of rows actually listed.
        EXPECT_EQ(h.count(), QStringLiteral("Count: ") + QString::number(h.list().topLevelItemCount()));
        EXPECT_EQ(h.edit->mode(), Mode::Idle);
        // A freshly loaded screen is Idle, so its field frame is disabled until New or Modify.
        EXPECT_FALSE(h.edit->fieldFrame(c.id)->isEnabled());
    }
    // The Track Title screen lists CDs and counts songs: none yet.
    h.open(QStringLiteral("Track Title"));
    EXPECT_EQ(h.list().headerItem()->text(0), QStringLiteral("CD Title"));
    // With no CD chosen the track screen has no songs to count and shows "None" rather than 0.
    EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
    EXPECT_FALSE(h.edit->lvwSongs()->isEnabled());
    // Its field frame is the track frame under the song list.
    ASSERT_NE(h.edit->fieldFrame(Screen::TrackTitle), nullptr);
    EXPECT_EQ(h.edit->fieldFrame(Screen::TrackTitle)->objectName(), QLatin1String(Control::fraEditTrack));
    EXPECT_FALSE(h.edit->fieldFrame(Screen::TrackTitle)->isEnabled());
    // The Reports screen has no field frame at all and gets null.
    EXPECT_EQ(h.edit->fieldFrame(Screen::Reports), nullptr);
}

TEST(EditScreen, findFilterLimitsTheListAndNamesItsField)
{
    EditHarness h;
    h.state.CurrentScreen = Screen::CDTitle;
    h.state.CurrentMode = ScreenMode::Edit;
    // As the Find dialog renders it: the typed text is a quoted, escaped literal.
    h.state.WhereClause = QStringLiteral("WHERE [Discs].[CD Title] LIKE 'help%' ESCAPE '\\'");
    // Load_Edit is called directly, so it reads the screen, mode and filter from the shared state
    // set just above.
    h.edit->Load_Edit();
    // The lowercase pattern "help%" still matches both "Help" and "Help!".
    EXPECT_EQ(h.rowTexts(), (QStringList{QStringLiteral("Help"), QStringLiteral("Help!")}));
    // A filtered list names the filtered field in the heading.
    EXPECT_EQ(h.host->heading(), QStringLiteral(" Edit CD Title (Filtered using CD Title)"));
}

TEST(EditScreen, displayFillsTheFieldsAndClearsWhatThePreviousEntryShowed)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Help"));
    EXPECT_EQ(h.field("txtCDTitle"), QStringLiteral("Help"));
    EXPECT_EQ(h.edit->cboArtist()->currentText(), QStringLiteral("Beatles, The"));
    EXPECT_EQ(h.field("txtDisplay(2)"), QStringLiteral("HELP"));
    // Price and date are compared through EditValues' formatting rather than fixed strings.
    EXPECT_EQ(h.field("txtPrice(2)"), EditValues::priceText(12.5));
    EXPECT_EQ(h.field("txtDate(2)"), EditValues::dateText(QDate(2001, 2, 3)));
    EXPECT_EQ(h.edit->label(QStringLiteral("lblMagazine(2)"))->text(), QStringLiteral("Living Room"));
    EXPECT_EQ(h.edit->label(QStringLiteral("lblSlot(2)"))->text(), QStringLiteral("4"));
    EXPECT_EQ(h.edit->editedKey(), QStringLiteral("Help"));

    // "Abbey Road" names its artist and style in other letter case, and has no price or date.
    h.click(QStringLiteral("Abbey Road"));
    EXPECT_EQ(h.edit->cboArtist()->currentText(), QStringLiteral("Beatles, The"));
    EXPECT_EQ(h.edit->cboStyle()->currentText(), QStringLiteral("Rock"));
    // An empty display, price, date and magazine must replace what "Help" showed, not keep it.
    EXPECT_EQ(h.field("txtDisplay(2)"), QString());
    EXPECT_EQ(h.field("txtPrice(2)"), QString());
    EXPECT_EQ(h.field("txtDate(2)"), QString());
    EXPECT_EQ(h.edit->label(QStringLiteral("lblMagazine(2)"))->text(), QString());

    // An artist missing from the combo selects none rather than keeping the last one.
    h.fx.database()->execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    h.fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Artist] = 'Nobody' WHERE [CD Title] = 'Help!'"));
    h.fx.database()->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    h.click(QStringLiteral("Help!"));
    EXPECT_EQ(h.edit->cboArtist()->currentIndex(), -1);
}

// An artist's name and a magazine's title from the catalogue show on the pages as typed.
TEST(EditScreen, namesFromTheCatalogueShowOnThePagesAsTyped)
{
    EditHarness h;
    // Markup tags, an entity, bare angle brackets and ampersands, and one plain name; each must
    // show literally and unformatted.
    const QString names[] = {QStringLiteral("<b>x</b>"), QStringLiteral("<font size=7>big</font>"),
                             QStringLiteral("&lt;b&gt; Hall"), QStringLiteral("a < b & c"), QStringLiteral("Hall")};
    for (const QString &name : names) {
        h.fx.addMagazine(name);
        // Each name is the artist of its own disc, which puts it on the Artist list, and that disc
        // is then placed in a magazine of the same name.
        h.fx.addDisc(QStringLiteral("Disc of ") + name, name);
        h.fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Magazine] = ?, [Slot] = 1 WHERE [CD Title] = ?"),
                                 {name, QStringLiteral("Disc of ") + name});
    }
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        h.open(QStringLiteral("Artist"));
        h.click(name);
        const ShownText::Shown artist = ShownText::of(h.edit->label(QStringLiteral("lblArtist(1)")));
        EXPECT_EQ(artist.text, QStringLiteral("Artist: ") + name);
        EXPECT_FALSE(artist.formatted);

        h.open(QStringLiteral("CD Title"));
        h.click(QStringLiteral("Disc of ") + name);
        const ShownText::Shown magazine = ShownText::of(h.edit->label(QStringLiteral("lblMagazine(2)")));
        EXPECT_EQ(magazine.text, name);
        EXPECT_FALSE(magazine.formatted);
    }
}

TEST(EditScreen, trackScreenListsSongsInTrackOrder)
{
    EditHarness h;
    h.open(QStringLiteral("Track Title"));
    // No songs yet: nothing to move.
    EXPECT_FALSE(h.edit->button(QStringLiteral("cmdUp"))->isEnabled());
    EXPECT_FALSE(h.edit->button(QStringLiteral("cmdDown"))->isEnabled());
    h.click(QStringLiteral("The Wall"));
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 1), (QStringList{"1", "2", "3"}));
    // Column 3 holds the track times as minutes:seconds followed by a space.
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 3), (QStringList{"3:16 ", "2:27 ", "3:11 "}));
    EXPECT_EQ(h.count(), QStringLiteral("Count: 3"));
    EXPECT_TRUE(h.edit->button(QStringLiteral("cmdUp"))->isEnabled());
    EXPECT_TRUE(h.host->enabled("mnuFileNew"));
    // "Help" has no tracks: the song list empties and is disabled, and the count falls back to
    // "None".
    h.click(QStringLiteral("Help"));
    EXPECT_EQ(h.edit->lvwSongs()->topLevelItemCount(), 0);
    EXPECT_FALSE(h.edit->lvwSongs()->isEnabled());
    EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
}

TEST(EditScreen, commandsMoveBetweenTheModes)
{
    EditHarness h;
    h.open(QStringLiteral("Music Style"));
    QAbstractButton *ok = h.edit->button(QStringLiteral("cmdOK"));
    QAbstractButton *next = h.edit->button(QStringLiteral("cmdNext"));
    struct Step
    {
        const char *what;
        std::function<void()> act;
        Mode mode;
        // The expected enabled states after each step; Next is checked against okEnabled, since it
        // follows OK.
        bool okEnabled, frameEnabled, newEnabled;
    };
    const Step steps[] = {
        {"loaded", [] {}, Mode::Idle, false, false, true},
        {"row shown", [&] { h.click(QStringLiteral("Jazz")); }, Mode::Idle, false, false, false},
        {"typing while only shown", [&] { h.type("txtStyle", QStringLiteral("Jazzy")); }, Mode::Idle, false, false,
         false},
        {"New", [&] { h.edit->mnuFileNew_Click(); }, Mode::Adding, false, true, true},
        {"first key", [&] { h.type("txtStyle", QStringLiteral("Blues")); }, Mode::Adding, true, true, false},
        {"Cancel", [&] { h.edit->cmdCancel_Click(); }, Mode::Idle, false, false, true},
        {"Modify without a row",
         [&] {
             // Modify with no row selected stays Idle.
             h.list().clearSelection();
             h.edit->mnuEditModify_Click();
         },
         Mode::Idle, false, false, true},
        {"Modify",
         [&] {
             h.click(QStringLiteral("Jazz"));
             h.edit->mnuEditModify_Click();
         },
         Mode::Modifying, true, true, false},
        {"OK",
         [&] {
             // OK renames "Jazz" to "Cool Jazz" and returns to Idle with the row still shown, so
             // New stays off.
             h.type("txtStyle", QStringLiteral("Cool Jazz"));
             h.edit->cmdOK_Click();
         },
         Mode::Idle, false, false, false},
        {"Next",
         [&] {
             h.edit->mnuFileNew_Click();
             h.type("txtStyle", QStringLiteral("Soul"));
             // Next stores "Soul" and opens a new empty entry in Adding mode; OK is off again
             // until something is typed.
             h.edit->cmdNext_Click();
         },
         Mode::Adding, false, true, true},
    };
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(h.edit->mode(), s.mode) << s.what;
        EXPECT_EQ(ok->isEnabled(), s.okEnabled) << s.what;
        EXPECT_EQ(next->isEnabled(), s.okEnabled) << s.what;
        EXPECT_EQ(h.edit->fieldFrame(Screen::MusicStyle)->isEnabled(), s.frameEnabled) << s.what;
        // The label lblDisp(10) is enabled and disabled with the field frame.
        EXPECT_EQ(h.edit->label(QStringLiteral("lblDisp(10)"))->isEnabled(), s.frameEnabled) << s.what;
        EXPECT_EQ(h.host->enabled("mnuFileNew"), s.newEnabled) << s.what;
    }
    EXPECT_TRUE(h.rowTexts().contains(QStringLiteral("Cool Jazz")));
    EXPECT_TRUE(h.rowTexts().contains(QStringLiteral("Soul")));
    EXPECT_FALSE(h.rowTexts().contains(QStringLiteral("Jazz")));
    EXPECT_EQ(h.value(QStringLiteral("SELECT count(*) FROM [Music Styles] WHERE [Music Style] = 'Jazzy'")).toInt(), 0);
    EXPECT_EQ(h.field("txtStyle"), QString()) << "Next opens an empty entry";
}

TEST(EditScreen, failedOkKeepsWhatWasTypedAndShowsTheMessageUnderTheHeading)
{
    EditHarness h;
    h.open(QStringLiteral("Magazine"));
    h.fx.database()->execute(QStringLiteral("UPDATE [Properties] SET [Default Slots] = 25"));
    h.edit->mnuFileNew_Click();
    // The Default Slots property, 25 here, fills the slots box of a new magazine, while OK stays
    // off until a title is typed.
    EXPECT_EQ(h.field("txtSlots"), QStringLiteral("25"));
    EXPECT_FALSE(h.edit->button(QStringLiteral("cmdOK"))->isEnabled());
    h.type("txtMagTitle", QStringLiteral("Shelf"));
    h.type("txtSlots", QStringLiteral("4"));
    // The queued Ok answers the refusal box that cmdOK_Click shows.
    h.boxes.queueAnswer(MsgAnswer::Ok);
    EXPECT_FALSE(h.edit->cmdOK_Click());
    ASSERT_EQ(h.boxes.shown().size(), 1);
    // Four slots is under the range of 5 to 999, and the box's title is the screen heading.
    EXPECT_EQ(h.boxes.shown().at(0).text, QStringLiteral("Number of Slots must be between 5 and 999."));
    EXPECT_EQ(h.boxes.shown().at(0).title, QStringLiteral(" Edit Magazine"));
    EXPECT_EQ(h.field("txtMagTitle"), QStringLiteral("Shelf"));
    EXPECT_EQ(h.edit->mode(), Mode::Adding);
    // Only the fixture's "Living Room" is stored; the refused "Shelf" is not.
    EXPECT_EQ(h.fx.count(QStringLiteral("Magazines")), 1);
}

TEST(EditScreen, modifyThenOkWithoutChangesWritesNothing)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Help"));
    h.edit->mnuEditModify_Click();
    // SQLite's total_changes() counts rows written on the connection, so an equal count afterwards
    // means OK wrote nothing.
    const qint64 before = h.value(QStringLiteral("SELECT total_changes()")).toLongLong();
    ASSERT_TRUE(h.edit->cmdOK_Click());
    EXPECT_EQ(h.value(QStringLiteral("SELECT total_changes()")).toLongLong(), before);
    EXPECT_EQ(h.value(QStringLiteral("SELECT [Purchase Date] FROM [Discs] WHERE [CD Title] = 'Help'")).toDate(),
              QDate(2001, 2, 3));
    EXPECT_DOUBLE_EQ(
        h.value(QStringLiteral("SELECT [Purchase Price] FROM [Discs] WHERE [CD Title] = 'Help'")).toDouble(), 12.5);
    // OK reports an update even though nothing was written.
    EXPECT_EQ(h.message(), QStringLiteral("\"Help\" updated successfully."));
}

TEST(EditScreen, rightClickModifyEditsTheRightClickedRow)
{
    EditHarness h;
    h.open(QStringLiteral("Music Style"));
    h.click(QStringLiteral("Jazz"));
    QStringList captions;
    h.edit->setPopupRunner([&](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions())
            captions.append(a->text());
        // Choosing the Modify entry by object name, as the user would from the popup.
        return menu->findChild<QAction *>(QStringLiteral("mnuPopupEditModify"));
    });
    // The right press lands on "Rock" while "Jazz" is shown, so the popup must act on the pressed
    // row, not the shown one.
    h.edit->lvwEdit_MouseDown(Qt::RightButton, h.list().visualItemRect(h.row(QStringLiteral("Rock"))).center());
    EXPECT_TRUE(captions.contains(QStringLiteral("&Modify \"Rock\"")));
    EXPECT_TRUE(captions.contains(QStringLiteral("&New Music Style")));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    EXPECT_EQ(h.edit->editedKey(), QStringLiteral("Rock"));
    EXPECT_EQ(h.field("txtStyle"), QStringLiteral("Rock"));
    h.type("txtStyle", QStringLiteral("Hard Rock"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    EXPECT_EQ(h.value(QStringLiteral("SELECT count(*) FROM [Music Styles] WHERE [Music Style] = 'Jazz'")).toInt(), 1);
    // The rename reaches the discs that named "Rock"; the fixture has six of them.
    EXPECT_EQ(h.value(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [Music Style] = 'Hard Rock'")).toInt(), 6);
}

TEST(EditScreen, aPollMovingTheSharedDiscsRowDoesNotChangeWhatOkWrites)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Help"));
    h.edit->mnuEditModify_Click();
    h.type("txtDisplay(2)", QStringLiteral("EDITED"));
    // The player's poll positions the shared data control on another disc.
    bool fired = false;
    // The zero-delay timer runs only inside processEvents below, moving the shared datDiscs
    // recordset to "Help!" between the typing and OK.
    QTimer::singleShot(0, [&] {
        auto rs = h.host->dataControl(QStringLiteral("datDiscs")).recordset();
        rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("Help!"));
        fired = true;
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(fired);
    ASSERT_TRUE(h.edit->cmdOK_Click());
    // OK still writes to the disc being edited, and "Help!" keeps its empty display.
    EXPECT_EQ(h.value(QStringLiteral("SELECT [CD Player Display] FROM [Discs] WHERE [CD Title] = 'Help'")).toString(),
              "EDITED");
    EXPECT_TRUE(h.value(QStringLiteral("SELECT [CD Player Display] FROM [Discs] WHERE [CD Title] = 'Help!'")).isNull());
}

TEST(EditScreen, placeholdersCannotBeModified)
{
    EditHarness h;
    for (const auto &[screen, name] :
         {std::pair{"Artist", "*Unknown Artist*"}, std::pair{"Music Style", "*Unknown Style*"}}) {
        h.open(QString::fromLatin1(screen));
        h.click(QString::fromLatin1(name));
        // The list is cleared so each round counts only its own box.
        h.boxes.clearShown();
        h.boxes.queueAnswer(MsgAnswer::Ok);
        h.edit->mnuEditModify_Click();
        ASSERT_EQ(h.boxes.shown().size(), 1);
        EXPECT_EQ(h.boxes.shown().at(0).text,
                  QStringLiteral("You cannot modify \"") + QString::fromLatin1(name) + "\".");
        // The refusal box is titled "Modify", and the screen stays Idle with OK off.
        EXPECT_EQ(h.boxes.shown().at(0).title, QStringLiteral("Modify"));
        EXPECT_EQ(h.edit->mode(), Mode::Idle);
        EXPECT_FALSE(h.edit->button(QStringLiteral("cmdOK"))->isEnabled());
    }
}

TEST(EditScreen, newCdLeftOnAddNewStoresThePlaceholders)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.edit->mnuFileNew_Click();
    h.type("txtCDTitle", QStringLiteral("Fresh"));
    // Leaving both combos on their "Add new" entries stores the placeholder artist and style.
    h.edit->cboArtist()->setCurrentText(QStringLiteral("Add new artist"));
    h.edit->cboStyle()->setCurrentText(QStringLiteral("Add new music style"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    EXPECT_EQ(h.value(QStringLiteral("SELECT [Artist] FROM [Discs] WHERE [CD Title] = 'Fresh'")).toString(),
              "*Unknown Artist*");
    EXPECT_EQ(h.value(QStringLiteral("SELECT [Music Style] FROM [Discs] WHERE [CD Title] = 'Fresh'")).toString(),
              "*Unknown Style*");
    EXPECT_EQ(h.list().currentItem()->text(0), QStringLiteral("Fresh"));
    EXPECT_EQ(h.message(), QStringLiteral("\"Fresh\" added successfully."));
}

TEST(EditScreen, trackNewAndModifyOnTheChosenCd)
{
    EditHarness h;
    h.open(QStringLiteral("Track Title"));
    h.click(QStringLiteral("The Wall"));
    h.edit->mnuFileNew_Click();
    // The next number after the three tracks of "The Wall".
    EXPECT_EQ(h.edit->label(QStringLiteral("fraEditTrackCaption"))->text(), QStringLiteral("Track 4"));
    h.type("txtTrack", QStringLiteral("Mother"));
    // Minutes and seconds go into two separate boxes.
    h.type("txtTime(0)", QStringLiteral("5"));
    h.type("txtTime(1)", QStringLiteral("32"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    // The new song is appended last in column 2 of the song list.
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 2).last(), QStringLiteral("Mother"));
    // Modify the second song.
    h.edit->lvwSongs()->setCurrentItem(h.edit->lvwSongs()->topLevelItem(1));
    h.edit->mnuEditModify_Click();
    EXPECT_EQ(h.edit->editedTrackNumber(), 2);
    EXPECT_EQ(h.field("txtTrack"), QStringLiteral("The Thin Ice"));
    // The seconds box shows the 27 of 2:27.
    EXPECT_EQ(h.field("txtTime(1)"), QStringLiteral("27"));
    h.type("txtTrack", QStringLiteral("Thin Ice"));
    ASSERT_TRUE(h.edit->cmdOK_Click());
    EXPECT_EQ(h.value(QStringLiteral(
                          "SELECT [Track Title] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 2"))
                  .toString(),
              "Thin Ice");
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 2).at(1), QStringLiteral("Thin Ice"));
}

TEST(EditScreen, trackButtonOnlyWhileEditing_andADismissedPopupRunsNothing)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    QPushButton *track = h.edit->button(QStringLiteral("cmdTrack"));
    // The Track button is shown on the CD Title screen but enabled only while modifying, and
    // Cancel turns it off again.
    EXPECT_FALSE(track->isHidden());
    EXPECT_FALSE(track->isEnabled());
    h.click(QStringLiteral("Help"));
    h.edit->mnuEditModify_Click();
    EXPECT_TRUE(track->isEnabled());
    h.edit->cmdCancel_Click();
    EXPECT_FALSE(track->isEnabled());

    // A runner that returns null is a dismissed popup: nothing runs, not even What's This, yet the
    // right-pressed row is still shown.
    h.edit->setPopupRunner([](QMenu *) -> QAction * { return nullptr; });
    h.host->whatsThisRequests.clear();
    h.edit->lvwEdit_MouseDown(Qt::RightButton, h.list().visualItemRect(h.row(QStringLiteral("Help!"))).center());
    EXPECT_TRUE(h.host->whatsThisRequests.isEmpty());
    EXPECT_EQ(h.edit->mode(), Mode::Idle);
    EXPECT_EQ(h.field("txtCDTitle"), QStringLiteral("Help!")) << "the right-clicked row is shown";
}

// A refused CD puts the focus on the field at fault; the price is shown as stored
// would show it even when a later field is refused.
TEST(EditScreen, aRefusedCdFocusesTheFieldAtFault)
{
    struct Case
    {
        const char *what;
        std::function<void(EditHarness &)> set;
        const char *focus;
    } cases[] = {
        {"no artist", [](EditHarness &h) { h.edit->cboArtist()->setCurrentIndex(-1); }, "cboArtist"},
        {"no music style", [](EditHarness &h) { h.edit->cboStyle()->setCurrentIndex(-1); }, "cboStyle"},
        {"bad price", [](EditHarness &h) { h.type("txtPrice(2)", QStringLiteral("cheap")); }, "txtPrice(2)"},
        {"bad date after a price",
         [](EditHarness &h) {
             // A valid price comes before the bad date, so the price is reformatted before the
             // date is refused.
             h.type("txtPrice(2)", QStringLiteral("7.5"));
             h.type("txtDate(2)", QStringLiteral("99/99/99"));
         },
         "txtDate(2)"},
    };
    for (const Case &c : cases) {
        EditHarness h;
        h.open(QStringLiteral("CD Title"));
        h.click(QStringLiteral("Help"));
        h.edit->mnuEditModify_Click();
        c.set(h);
        h.boxes.queueAnswer(MsgAnswer::Ok);
        EXPECT_FALSE(h.edit->cmdOK_Click()) << c.what;
        // The main window's focus widget is the field OK moved the focus to.
        QWidget *focused = h.host->mainWindow()->focusWidget();
        ASSERT_NE(focused, nullptr) << c.what;
        EXPECT_EQ(focused->objectName(), QLatin1String(c.focus)) << c.what;
        if (QLatin1String(c.focus) == QLatin1String("txtDate(2)")) {
            EXPECT_EQ(h.field("txtPrice(2)"), EditValues::priceText(7.5));
        }
    }
}

// A change of the date or the price alone is a change to store.
TEST(EditScreen, modifyingOnlyThePurchaseDateOrPriceStoresIt)
{
    struct Case
    {
        const char *box;
        QString typed;
        const char *sql;
        QVariant stored;
    } cases[] = {
        {"txtDate(2)", EditValues::dateText(QDate(2002, 5, 4)),
         "SELECT date([Purchase Date]) FROM [Discs] WHERE [CD Title] = 'Help'", QStringLiteral("2002-05-04")},
        {"txtPrice(2)", EditValues::priceText(13.75), "SELECT [Purchase Price] FROM [Discs] WHERE [CD Title] = 'Help'",
         13.75},
    };
    for (const Case &c : cases) {
        EditHarness h;
        h.open(QStringLiteral("CD Title"));
        h.click(QStringLiteral("Help"));
        h.edit->mnuEditModify_Click();
        h.type(c.box, c.typed);
        ASSERT_TRUE(h.edit->cmdOK_Click()) << c.box;
        // Both sides are compared as strings, so one column holds a text date and a number alike.
        EXPECT_EQ(h.value(QString::fromLatin1(c.sql)).toString(), c.stored.toString()) << c.box;
    }
}

// An entry deleted behind the screen's back: OK reports the engine's error, keeps
// the fields and leaves SaveOK false, so that no caller goes on.
TEST(EditScreen, okOnAnEntryGoneMeanwhileReportsTheErrorAndFails)
{
    EditHarness h;
    h.open(QStringLiteral("Music Style"));
    h.click(QStringLiteral("Jazz"));
    h.edit->mnuEditModify_Click();
    // The row is deleted after Modify opened it, behind the screen.
    h.fx.database()->execute(QStringLiteral("DELETE FROM [Music Styles] WHERE [Music Style] = 'Jazz'"));
    h.type("txtStyle", QStringLiteral("Cool Jazz"));
    // Preset true, so the test sees OK set it false.
    h.state.SaveOK = true;
    h.boxes.queueAnswer(MsgAnswer::Ok);
    EXPECT_FALSE(h.edit->cmdOK_Click());
    EXPECT_FALSE(h.state.SaveOK);
    ASSERT_EQ(h.boxes.shown().size(), 1);
    EXPECT_TRUE(h.boxes.shown().at(0).text.startsWith(QStringLiteral("Error 3021: ")));
    EXPECT_EQ(h.field("txtStyle"), QStringLiteral("Cool Jazz"));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    // Jazz is gone and "Cool Jazz" was not added, leaving the other two styles.
    EXPECT_EQ(h.fx.count(QStringLiteral("Music Styles")), 2);
}

// The shown command buttons share the button row: equally wide, equally spaced, with
// the same margin on both sides (up to the pixels an even share leaves over).
TEST(EditScreen, commandButtonsShareTheButtonRowWithEqualMargins)
{
    EditHarness h;
    for (const char *screen : {"CD Title", "Artist", "Music Style", "Magazine", "Track Title"}) {
        SCOPED_TRACE(screen);
        h.open(QString::fromLatin1(screen));
        QWidget *row = h.edit->button(QStringLiteral("cmdOK"))->parentWidget();
        ASSERT_EQ(row->objectName(), QStringLiteral("fraButtons"));
        QList<QPushButton *> shown;
        // Hidden buttons take no share of the row and are left out.
        for (QPushButton *b : row->findChildren<QPushButton *>())
            if (!b->isHidden())
                shown.append(b);
        ASSERT_GE(shown.size(), 3);
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        // QRect::right() is x + width − 1, so a first button at x 10 and width 80 ends at 89; a
        // second at x 100 gives a gap of 10.
        const int gap = shown.at(1)->x() - shown.at(0)->geometry().right() - 1;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown.at(i)->width(), shown.at(0)->width());
            EXPECT_EQ(shown.at(i)->x() - shown.at(i - 1)->geometry().right() - 1, gap);
        }
        const int leftMargin = shown.constFirst()->x();
        const int rightMargin = row->width() - shown.constLast()->geometry().right() - 1;
        EXPECT_GE(rightMargin, leftMargin);
        // An even split can leave a few pixels over; the right margin may exceed the left by fewer
        // pixels than there are buttons.
        EXPECT_LT(rightMargin - leftMargin, shown.size());
    }
}
