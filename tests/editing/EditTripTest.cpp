/*
 * Tests the Edit screen's trips away from a CD. From a CD, the Track button, the artist or style
 * combo entries, or the CD frame's popup move to another screen and relabel cmdTrack "&Back". Back
 * stores what that screen shows and returns to the CD in Modifying mode. Each test builds its own
 * EditHarness, drives it with open, click, type and the screen's click handlers, then checks the
 * tables through SQL, the shared state's CurrentScreen, the list selection and the button's
 * caption. tripCd names the CD a trip belongs to and is empty once Back has returned successfully.
 */
#include "tests/editing/EditHarness.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using Mode = EditScreen::Mode;

// Gives column 0 of the first selected row, or an empty QString when nothing is selected, so a
// wrong selection fails the comparison instead of indexing an empty list.
QString selectedText(const QTreeWidget &list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text(0);
}

// Chooses an entry of a drop-down list as the user does.
void choose(QComboBox *combo, const QString &entry)
{
    const int index = combo->findText(entry);
    // A missing entry fails the test with the entry's text. ASSERT_GE returns only from this
    // helper, so the caller keeps running after the failure.
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal Qt sends for a user's choice, so it is
    // emitted here to reach the screen's handler.
    emit combo->activated(index);
}

// Modifying the CD "Help", the artist box's "Add new artist" entry opens the Artist screen.
void startNewArtistTripFromHelp(EditHarness &h)
{
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Help"));
    h.edit->mnuEditModify_Click();
    choose(h.edit->cboArtist(), QStringLiteral("Add new artist"));
}

} // namespace

TEST(EditTrips, trackStoresANewCdAndOpensItsFirstTrack_backStoresTheTrackAndModifiesTheCd)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.edit->mnuFileNew_Click();
    h.type("txtCDTitle", QStringLiteral("Rubber Soul"));
    QPushButton *track = h.edit->button(QStringLiteral("cmdTrack"));
    ASSERT_TRUE(track->isEnabled());
    // The CD has not been stored yet; clicking Track must store it before the trip starts, which
    // the count below checks.
    QTest::mouseClick(track, Qt::LeftButton);

    EXPECT_EQ(h.value(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [CD Title] = 'Rubber Soul'")).toInt(), 1);
    EXPECT_EQ(h.state.CurrentScreen, Screen::TrackTitle);
    // itemClicks records each navigation key the screen asked the host to click. Exactly one key
    // means the trip went through the host's own screen switch.
    EXPECT_EQ(h.host->itemClicks, QStringList{QStringLiteral("3Track Title")});
    EXPECT_EQ(selectedText(h.list()), QStringLiteral("Rubber Soul"));
    EXPECT_EQ(h.edit->mode(), Mode::Adding);
    EXPECT_EQ(h.edit->label(QStringLiteral("fraEditTrackCaption"))->text(), QStringLiteral("Track 1"));
    EXPECT_EQ(track->text(), QStringLiteral("&Back"));
    EXPECT_FALSE(track->isHidden());
    EXPECT_TRUE(track->isEnabled());

    h.type("txtTrack", QStringLiteral("Drive My Car"));
    h.type("txtTime(0)", QStringLiteral("2"));
    h.type("txtTime(1)", QStringLiteral("30"));
    // The same button, now captioned Back, stores track 1 and returns to the CD.
    QTest::mouseClick(track, Qt::LeftButton);
    EXPECT_EQ(h.value(QStringLiteral("SELECT [Track Title] FROM [Tracks] WHERE [CD Title] = 'Rubber Soul'"
                                     " AND [Track Number] = 1"))
                  .toString(),
              QStringLiteral("Drive My Car"));
    EXPECT_EQ(h.state.CurrentScreen, Screen::CDTitle);
    EXPECT_EQ(selectedText(h.list()), QStringLiteral("Rubber Soul"));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    EXPECT_EQ(h.field("txtCDTitle"), QStringLiteral("Rubber Soul"));
    EXPECT_EQ(track->text(), QStringLiteral("&Track"));
    EXPECT_TRUE(track->isEnabled());
    // A successful return ends the trip, so no CD is remembered.
    EXPECT_TRUE(h.edit->tripCd().isEmpty());
}

TEST(EditTrips, trackOnACdWithTracksListsThem_backWithEmptyFieldsStoresNothing)
{
    EditHarness h;
    h.fx.addDisc(QStringLiteral("Animals"), QStringLiteral("Pink Floyd"), QStringLiteral("Rock"));
    h.fx.addTrack(QStringLiteral("Animals"), 1, QStringLiteral("Pigs On The Wing 1"), 1, 25);
    h.fx.addTrack(QStringLiteral("Animals"), 2, QStringLiteral("Dogs"), 17, 4);
    h.open(QStringLiteral("CD Title"));
    h.click(QStringLiteral("Animals"));
    h.edit->mnuEditModify_Click();
    h.edit->cmdTrack_Click();
    // The streamed message is only built when the assertion fails, so at(0) is read only when a
    // box was actually shown.
    ASSERT_TRUE(h.boxes.shown().isEmpty()) << h.boxes.shown().at(0).text.toStdString();
    EXPECT_EQ(h.state.CurrentScreen, Screen::TrackTitle);
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 1), (QStringList{"1", "2"}));
    // Unlike the trip from a new CD, the trip from an existing CD lands Idle with New offered, and
    // the song list shows the two stored tracks by number.
    EXPECT_EQ(h.edit->mode(), Mode::Idle);
    EXPECT_TRUE(h.host->enabled("mnuFileNew"));

    // total_changes() is SQLite's running count of rows changed on the connection. An unchanged
    // count proves that Back with empty fields wrote nothing.
    const int changes = h.value(QStringLiteral("SELECT total_changes()")).toInt();
    h.edit->cmdTrack_Click();
    EXPECT_EQ(h.value(QStringLiteral("SELECT total_changes()")).toInt(), changes);
    EXPECT_EQ(h.state.CurrentScreen, Screen::CDTitle);
    EXPECT_EQ(selectedText(h.list()), QStringLiteral("Animals"));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
}

TEST(EditTrips, aRefusedCdStaysOnItsScreen_aRefusedTrackStaysOnTheTrip)
{
    EditHarness h;
    h.open(QStringLiteral("CD Title"));
    h.edit->mnuFileNew_Click();
    h.type("txtDisplay(2)", QStringLiteral("NO TITLE"));
    // The answer must be queued before the click, because the message box is shown during
    // cmdTrack_Click.
    h.boxes.queueAnswer(MsgAnswer::Ok);
    h.edit->cmdTrack_Click();
    ASSERT_EQ(h.boxes.shown().size(), 1);
    EXPECT_EQ(h.boxes.shown().at(0).text, QStringLiteral("CD Title is required."));
    EXPECT_EQ(h.state.CurrentScreen, Screen::CDTitle);
    EXPECT_TRUE(h.host->itemClicks.isEmpty());
    // The refused click leaves what was typed in place.
    EXPECT_EQ(h.field("txtDisplay(2)"), QStringLiteral("NO TITLE"));

    // On the track screen, a track without a title keeps the user there.
    h.type("txtCDTitle", QStringLiteral("Revolver"));
    h.edit->cmdTrack_Click();
    ASSERT_EQ(h.state.CurrentScreen, Screen::TrackTitle);
    h.type("txtTime(0)", QStringLiteral("3"));
    h.boxes.queueAnswer(MsgAnswer::Ok);
    h.edit->cmdTrack_Click();
    // shown() keeps every box shown so far, so 2 means one more box, for the track without a
    // title.
    EXPECT_EQ(h.boxes.shown().size(), 2);
    EXPECT_EQ(h.state.CurrentScreen, Screen::TrackTitle);
    EXPECT_EQ(h.edit->button(QStringLiteral("cmdTrack"))->text(), QStringLiteral("&Back"));
    EXPECT_EQ(h.field("txtTime(0)"), QStringLiteral("3"));
    EXPECT_EQ(h.edit->tripCd(), QStringLiteral("Revolver"));
}

// New Artist and New Music Style, from the combo's entry or the CD frame's popup:
// Back hands the CD whatever the boxes show, and nothing when they are empty.
TEST(EditTrips, newArtistOrStyleHandsWhatTheBoxesShowToTheCd)
{
    enum class Start
    {
        Combo,
        Popup
    };
    enum class Act
    {
        Type,
        TypeThenOk,
        ClickRow,
        Nothing
    };
    struct Case
    {
        const char *name;
        const char *screen;
        Start start;
        Act act;
        const char *value; // typed or clicked
        // The Artist or Music Style value expected in Help's Discs row after Back.
        const char *stored;
        // How many rows the Artists or Music Styles table should gain. Clicking an existing row or
        // typing nothing adds none.
        int addedRows;
    } cases[] = {
        {"combo, group typed", "Artist", Start::Combo, Act::Type, "Kinks", "Kinks", 1},
        {"popup, group typed and OK", "Artist", Start::Popup, Act::TypeThenOk, "Kinks", "Kinks", 1},
        {"combo, existing row clicked", "Artist", Start::Combo, Act::ClickRow, "Pink Floyd", "Pink Floyd", 0},
        {"combo, nothing typed", "Artist", Start::Combo, Act::Nothing, "", "*Unknown Artist*", 0},
        {"popup, nothing typed", "Artist", Start::Popup, Act::Nothing, "", "Beatles, The", 0},
        {"popup, style typed", "Music Style", Start::Popup, Act::Type, "Ska", "Ska", 1},
        {"combo, nothing typed", "Music Style", Start::Combo, Act::Nothing, "", "*Unknown Style*", 0},
        {"combo, existing row clicked", "Music Style", Start::Combo, Act::ClickRow, "Jazz", "Jazz", 0},
    };
    for (const Case &c : cases) {
        // Case names repeat across the two screens, so the trace carries both.
        SCOPED_TRACE(std::string(c.screen) + ": " + c.name);
        // Each case gets a fresh harness, so the row count taken below starts from the same
        // fixture.
        EditHarness h;
        const bool artist = QLatin1String(c.screen) == QLatin1String("Artist");
        const QString table = artist ? QStringLiteral("Artists") : QStringLiteral("Music Styles");
        const QString field = artist ? QStringLiteral("Artist") : QStringLiteral("Music Style");
        const int rowsBefore = h.fx.count(table);
        h.open(QStringLiteral("CD Title"));
        h.click(QStringLiteral("Help"));
        h.edit->mnuEditModify_Click();
        if (c.start == Start::Combo) {
            choose(artist ? h.edit->cboArtist() : h.edit->cboStyle(),
                   artist ? QStringLiteral("Add new artist") : QStringLiteral("Add new music style"));
        } else {
            QAction *entry = h.edit->popupEditCD()->findChild<QAction *>(
                artist ? QStringLiteral("mnuPopupEditCDArtist") : QStringLiteral("mnuPopupEditCDStyle"));
            // Replaces showing the menu. The CD popup answers with the chosen entry, and any other
            // menu answers nullptr, as if dismissed.
            h.edit->setPopupRunner([&](QMenu *menu) { return menu == h.edit->popupEditCD() ? entry : nullptr; });
            QWidget *cdFrame = h.edit->fieldFrame(Screen::CDTitle);
            // The press point must be bare frame, not a child widget, or the right press would not
            // reach the frame's popup handling.
            ASSERT_EQ(cdFrame->childAt(2, 2), nullptr);
            QTest::mousePress(cdFrame, Qt::RightButton, {}, QPoint(2, 2));
        }
        ASSERT_EQ(h.state.CurrentScreen, ScreenNames::screenNamed(QString::fromLatin1(c.screen)));
        EXPECT_EQ(h.edit->mode(), Mode::Adding);
        EXPECT_EQ(h.edit->button(QStringLiteral("cmdTrack"))->text(), QStringLiteral("&Back"));
        EXPECT_EQ(h.edit->tripCd(), QStringLiteral("Help"));

        const char *box = artist ? "txtGroup" : "txtStyle";
        if (c.act == Act::Type || c.act == Act::TypeThenOk)
            h.type(box, QString::fromLatin1(c.value));
        if (c.act == Act::TypeThenOk) {
            ASSERT_TRUE(h.edit->cmdOK_Click());
        }
        if (c.act == Act::ClickRow)
            h.click(QString::fromLatin1(c.value));
        // The player's poll moves the shared Discs row while the user is away.
        h.host->dataControl(QStringLiteral("datDiscs")).recordset()->moveLast();

        // Back must still write to Help's row although the datDiscs recordset was moved to its
        // last row.
        h.edit->cmdTrack_Click();
        EXPECT_EQ(h.value(QStringLiteral("SELECT [%1] FROM [Discs] WHERE [CD Title] = 'Help'").arg(field)).toString(),
                  QString::fromLatin1(c.stored));
        // Checks the rows added against the fixture's count taken before the trip started.
        EXPECT_EQ(h.fx.count(table), rowsBefore + c.addedRows);
        EXPECT_EQ(h.state.CurrentScreen, Screen::CDTitle);
        EXPECT_EQ(selectedText(h.list()), QStringLiteral("Help"));
        EXPECT_EQ(h.edit->mode(), Mode::Modifying);
        EXPECT_EQ((artist ? h.edit->cboArtist() : h.edit->cboStyle())->currentText(), QString::fromLatin1(c.stored));
        EXPECT_EQ(h.edit->button(QStringLiteral("cmdTrack"))->text(), QStringLiteral("&Track"));
    }
}

// The CD is gone when Back hands it the new artist: the error is shown and the user
// stays on the trip, with what was stored kept.
TEST(EditTrips, backWhenTheCdIsGone_reportsItAndStaysOnTheTrip)
{
    EditHarness h;
    startNewArtistTripFromHelp(h);
    ASSERT_EQ(h.state.CurrentScreen, Screen::Artist);
    h.type("txtGroup", QStringLiteral("Kinks"));
    // Removes the CD behind the screen's back, after the new artist was typed.
    h.fx.database()->execute(QStringLiteral("DELETE FROM [Discs] WHERE [CD Title] = 'Help'"));

    h.boxes.queueAnswer(MsgAnswer::Ok);
    h.edit->cmdTrack_Click();
    ASSERT_EQ(h.boxes.shown().size(), 1);
    EXPECT_EQ(h.boxes.shown().at(0).style, QStringLiteral("16"));
    // The failed hand-over keeps the user on the Artist screen with the trip still open.
    EXPECT_EQ(h.state.CurrentScreen, Screen::Artist);
    EXPECT_EQ(h.edit->tripCd(), QStringLiteral("Help"));
    EXPECT_EQ(h.edit->button(QStringLiteral("cmdTrack"))->text(), QStringLiteral("&Back"));
    // The artist row added before the failure is kept.
    EXPECT_EQ(h.value(QStringLiteral("SELECT count(*) FROM [Artists] WHERE [Artist] = 'Kinks'")).toInt(), 1);
}

// Leaving a trip through the navigation bar: Back waits on the CD screen.
TEST(EditTrips, aTripLeftThroughTheNavigationBarWaitsForBackOnTheCdScreen)
{
    EditHarness h;
    startNewArtistTripFromHelp(h);
    ASSERT_EQ(h.state.CurrentScreen, Screen::Artist);
    QPushButton *track = h.edit->button(QStringLiteral("cmdTrack"));
    // On a screen outside the trip, the Back button is hidden.
    h.open(QStringLiteral("Magazine"));
    EXPECT_TRUE(track->isHidden());
    h.open(QStringLiteral("CD Title"));
    EXPECT_EQ(track->text(), QStringLiteral("&Back"));
    EXPECT_TRUE(track->isEnabled());
    // Selects a different CD while the trip is still open.
    h.click(QStringLiteral("The Wall"));

    // Back returns to the trip's CD, Help, not to the CD selected just before.
    QTest::mouseClick(track, Qt::LeftButton);
    EXPECT_EQ(selectedText(h.list()), QStringLiteral("Help"));
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    EXPECT_EQ(h.edit->editedKey(), QStringLiteral("Help"));
    EXPECT_EQ(track->text(), QStringLiteral("&Track"));
    // After the return, Cancel leaves the CD screen with the Track button disabled.
    h.edit->cmdCancel_Click();
    EXPECT_FALSE(track->isEnabled());
}
