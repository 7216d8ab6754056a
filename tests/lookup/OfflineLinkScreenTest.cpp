// The Offline Link screen in a real main window on the sample disc image: the
// way in and out, the list with its count, search and sort, and linking and
// unlinking the disc by hand.
#include "tests/mainwindow/MainWindowRun.h"

#include "lookup/ui/OfflineLinkScreen.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/ui/CDPlayerScreen.h"
#include "tests/fixtures/HeadingClick.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The ID written into "CD ID" to link a title, and expected there after a link by hand. The tests
// only compare it as text.
const char *TonesId = "11000D03";

// A main window whose MCI service runs on a manual clock with a null audio output, started on the
// Offline Link item. Three discs are added in title order, each with the artist "Artist of
// <title>", so sorting by artist gives the same order as sorting by title.
struct OfflineRun : MainWindowRun
{
    ManualClock clock;

    OfflineRun()
    {
        options.makeMci = [this] {
            return std::make_unique<MciService>(&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); });
        };
        set("Properties", "ItemKey", "1Offline Link");
        for (const char *title : {"Abbey Road", "Blue Train", "Test Tones"})
            catalogue.addDisc(QString::fromLatin1(title), QStringLiteral("Artist of ") + QLatin1String(title));
    }
    ~OfflineRun()
    {
        // The window is reset first, while the clock its MCI service and audio output were given
        // is still alive. After that, any box still listed was never taken by a test and fails it.
        window.reset();
        for (const ShownMessageBox &box : boxes.shown())
            ADD_FAILURE() << "unexpected box: " << box.title.toStdString() << ": " << box.text.toStdString();
    }
    // Waits up to ten seconds for Timer1 to stop before showing the window. With read false no
    // poll runs, so the disc has not been read when the test begins.
    frmMain &startOnScreen(bool read = true)
    {
        frmMain &w = start();
        auto *timer1 = w.findChild<QTimer *>(QStringLiteral("Timer1"));
        EXPECT_TRUE(timer1 && QTest::qWaitFor([timer1] { return !timer1->isActive(); }, 10000));
        w.show();
        if (read)
            poll();
        return w;
    }
    CDPlayerScreen &player() { return *window->findChild<CDPlayerScreen *>(); }
    OfflineLinkScreen &screen() { return *window->findChild<OfflineLinkScreen *>(); }
    QTreeWidget &list() { return *screen().lvwOffline(); }
    // Reads the disc at once through CD_Refresh rather than waiting on a timer.
    void poll() { player().CD_Refresh(); }
    bool shown(const char *name) { return window->findChild<QWidget *>(name)->isVisibleTo(window.get()); }
    // Text of the sbrOffline status bar panel with the given key, such as Count, Message or Link.
    QString panel(const char *key) { return window->panelText("sbrOffline", QString::fromLatin1(key)); }
    // Column 0 of every top-level row, in the order the list shows them.
    QStringList rows()
    {
        QStringList titles;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            titles << list().topLevelItem(i)->text(0);
        return titles;
    }
    QTreeWidgetItem *row(const QString &title)
    {
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            if (list().topLevelItem(i)->text(0) == title)
                return list().topLevelItem(i);
        }
        return nullptr;
    }
    // When the title is missing the failure is recorded and no click is made, so the test goes on
    // without touching a null item.
    void click(const QString &title)
    {
        QTreeWidgetItem *item = row(title);
        EXPECT_NE(item, nullptr) << title.toStdString();
        if (item)
            QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(item).center());
    }
    void doubleClick(const QString &title)
    {
        // A single click first makes the row current, then the double click lands on the same
        // spot.
        click(title);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(row(title)).center());
    }
    QVariant cdId(const QString &title)
    {
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT \"CD ID\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {title});
        return rs->value(0);
    }
    int trackRows(const QString &title)
    {
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM \"Tracks\" WHERE \"CD Title\" = ?"), {title});
        return rs->value(0).toInt();
    }
    // Returns an empty box when none was shown. Otherwise it returns the last one and clears the
    // whole list, so the destructor does not report it as unexpected.
    ShownMessageBox takeBox()
    {
        if (boxes.shown().isEmpty())
            return {};
        ShownMessageBox box = boxes.shown().constLast();
        boxes.clearShown();
        return box;
    }
};

} // namespace

TEST(OfflineLinkScreen, framesAndCommandsFollowEveryWayInAndOut)
{
    OfflineRun run;
    frmMain &w = run.startOnScreen();
    const auto expectOffline = [&] {
        EXPECT_EQ(w.shownFrame(), "fraOffline");
        EXPECT_TRUE(run.shown("lvwOffline"));
        EXPECT_TRUE(run.shown("txtOfflineSearch"));
        EXPECT_TRUE(run.shown("lblTitleLink"));
        EXPECT_FALSE(run.shown("fraPlayer"));
        EXPECT_TRUE(w.commands().toolbar("tbrCDDB")->isVisibleTo(&w));
        EXPECT_TRUE(w.commands().menuItem("mnuFileLink")->isVisible());
        EXPECT_EQ(w.commands().menuItem("mnuFileLink")->text(), "&Link/Unlink");
        EXPECT_FALSE(w.commands().menuItem("mnuFileSubmit")->isVisible());
        EXPECT_FALSE(w.commands().toolbarButton("tbrCDDB", "Refresh")->isVisible());
        EXPECT_EQ(w.commands().toolbarButton("tbrCDDB", "CDDB Link")->toolTip(), "Link/Unlink");
        // The View menu holds none of the player's items.
        for (const char *item : {"mnuViewElapsed", "mnuViewRemaining", "mnuViewSongList"})
            EXPECT_FALSE(w.commands().menuItem(item)->isVisible()) << item;
    };
    {
        SCOPED_TRACE("started on the screen");
        expectOffline();
    }
    w.ItemClick("1CD Player");
    run.poll();
    EXPECT_EQ(w.shownFrame(), "fraPlayer");
    EXPECT_FALSE(run.shown("fraOffline"));
    w.ItemClick("1Offline Link");
    run.poll();
    {
        SCOPED_TRACE("straight from the CD Player screen");
        expectOffline();
    }
    w.ItemClick("1CD Player");
    run.poll();
    // On the CDDB Link screen the File item reads "CDDB &Link"; expectOffline then checks it
    // changes back to "&Link/Unlink".
    w.ItemClick("1CDDB Link");
    run.poll();
    EXPECT_EQ(w.commands().menuItem("mnuFileLink")->text(), "CDDB &Link");
    w.ItemClick("1Offline Link");
    EXPECT_TRUE(run.screen().lblTitleLink()->text().isEmpty()) << "no link state before the poll reads the disc";
    run.poll();
    {
        SCOPED_TRACE("back from the CDDB Link screen");
        expectOffline();
    }
    // Leaving for the CD Title view hides the frame and the File menu's Link item.
    w.ItemClick("2CD Title");
    EXPECT_FALSE(run.shown("fraOffline"));
    EXPECT_FALSE(w.commands().menuItem("mnuFileLink")->isVisible());
}

// The user links the sample disc to a title by hand, then unlinks it again.
TEST(OfflineLinkScreen, linkAndUnlinkTheDiscByHand)
{
    OfflineRun run;
    // Abbey Road holds the link at start, so the screen must show it as linked and make it the
    // current row.
    run.catalogue.database()->execute(
        QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ? WHERE \"CD Title\" = 'Abbey Road'"), {TonesId});
    frmMain &w = run.startOnScreen();
    EXPECT_EQ(run.screen().lblTitleLink()->text(), "Abbey Road");
    EXPECT_EQ(run.list().currentItem()->text(0), "Abbey Road");

    // A double click on another title links it: the ID moves off Abbey Road and the tracks of the
    // read disc are written under the new title.
    run.doubleClick("Test Tones");
    EXPECT_EQ(run.cdId("Test Tones").toString(), TonesId);
    EXPECT_TRUE(run.cdId("Abbey Road").isNull()) << "the link moved";
    EXPECT_EQ(run.trackRows("Test Tones"), 3) << "one row for each track of the disc";
    EXPECT_EQ(run.screen().lblTitleLink()->text(), "Test Tones");
    EXPECT_EQ(run.panel("Message"), "\"Test Tones\" is now linked.");
    EXPECT_EQ(run.panel("Link"), "Linked");

    // The File menu's Link/Unlink on the title shown unlinks it.
    w.commands().menuItem("mnuFileLink")->trigger();
    // The ID is cleared but the track rows stay, as the last check of this block shows.
    EXPECT_TRUE(run.cdId("Test Tones").isNull());
    EXPECT_EQ(run.screen().lblTitleLink()->text(), "Unlinked");
    EXPECT_EQ(run.panel("Message"), "\"Test Tones\" is now unlinked.");
    EXPECT_EQ(run.panel("Link"), "Unlinked");
    EXPECT_EQ(run.trackRows("Test Tones"), 3) << "unlinking keeps the tracks";

    // The player reads the disc as unlinked from then on.
    w.ItemClick("1Offline Link");
    // A fresh read after coming back to the screen still finds no title with the disc's ID.
    run.poll();
    EXPECT_EQ(run.screen().lblTitleLink()->text(), "Unlinked");
}

// A title from the catalogue is shown as it is stored: markup in it is text.
TEST(OfflineLinkScreen, theLinkedTitleIsShownAsPlainText)
{
    OfflineRun run;
    const QString title = QStringLiteral("<b>Bold</b> <font size=7>Big</font>");
    run.catalogue.addDisc(title);
    run.catalogue.database()->execute(QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ? WHERE \"CD Title\" = ?"),
                                      {TonesId, title});
    run.startOnScreen();
    const QLabel *label = run.screen().lblTitleLink();
    ASSERT_EQ(label->text(), title);
    // Rich text, or auto text that Qt would take as rich, would render the markup. The label must
    // use neither.
    const bool formatted = label->textFormat() == Qt::RichText ||
                           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    EXPECT_FALSE(formatted);
}

TEST(OfflineLinkScreen, linkIsRefusedUntilTheDiscHasBeenRead)
{
    OfflineRun run;
    // The disc is not read yet, so Link is refused with a box, answered with Ok, and neither an ID
    // nor tracks are written.
    frmMain &w = run.startOnScreen(false);
    run.click("Test Tones");
    run.boxes.queueAnswer(MsgAnswer::Ok);
    w.commands().menuItem("mnuFileLink")->trigger();
    const ShownMessageBox box = run.takeBox();
    EXPECT_EQ(box.title, "Offline Link");
    EXPECT_TRUE(run.cdId("Test Tones").isNull());
    EXPECT_EQ(run.trackRows("Test Tones"), 0);

    // With no row selected, Link does nothing at all.
    run.poll();
    // A press near the viewport's bottom-left corner, below the three rows, leaves no row
    // selected.
    QTest::mouseClick(run.list().viewport(), Qt::LeftButton, {}, QPoint(5, run.list().viewport()->height() - 5));
    EXPECT_TRUE(run.list().selectedItems().isEmpty()) << "a press beside the rows leaves none selected";
    w.commands().menuItem("mnuFileLink")->trigger();
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_TRUE(run.cdId("Test Tones").isNull());
}

TEST(OfflineLinkScreen, countSearchSortAndTheUnlinkedOnlyList)
{
    OfflineRun run;
    // Blue Train gets an ID of its own, so it is linked and the unlinked-only list drops it.
    run.catalogue.database()->execute(
        QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = '0D01A402' WHERE \"CD Title\" = 'Blue Train'"));
    run.startOnScreen();
    EXPECT_EQ(run.panel("Count"), "CD Count: 3");
    EXPECT_EQ(run.rows(), (QStringList{"Abbey Road", "Blue Train", "Test Tones"}));

    // Typing picks the first title that begins with the text, in any letter case.
    QLineEdit *search = run.screen().txtOfflineSearch();
    search->setFocus();
    // "bl" matches "Blue Train" although the title starts with a capital letter.
    QTest::keyClicks(search, "bl");
    EXPECT_EQ(run.list().currentItem()->text(0), "Blue Train");
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(run.list().currentItem()->text(0), "Abbey Road") << "an empty box goes back to the first row";

    // Heading clicks with the mouse: ascending, then descending; the order stays over a reload.
    QHeaderView *header = run.list().header();
    // Column 1 is the artist. Because each artist is "Artist of <title>", descending by artist is
    // the reverse title order.
    HeadingClick::click(header, 1);
    HeadingClick::click(header, 1);
    EXPECT_EQ(run.rows(), (QStringList{"Test Tones", "Blue Train", "Abbey Road"}));

    // The filtered list keeps the descending order set before the reload, and the count still
    // counts the linked disc.
    QTest::mouseClick(run.screen().chkUnlink(), Qt::LeftButton);
    EXPECT_EQ(run.rows(), (QStringList{"Test Tones", "Abbey Road"}));
    EXPECT_EQ(run.panel("Count"), "CD Count: 3") << "the count is of every catalogued CD";

    // Another heading starts ascending, whatever order the last one had.
    HeadingClick::click(header, 0);
    EXPECT_EQ(run.rows(), (QStringList{"Abbey Road", "Test Tones"}));
    // Column 1 starts ascending again even though its last sort was descending; by artist this is
    // the same order as by title.
    HeadingClick::click(header, 1);
    EXPECT_EQ(run.rows(), (QStringList{"Abbey Road", "Test Tones"}));
}

TEST(OfflineLinkScreen, anEmptyCatalogueOffersNothingToLink)
{
    OfflineRun run;
    // With no discs the count is zero, the search box is disabled and Link shows no box.
    run.catalogue.database()->execute(QStringLiteral("DELETE FROM \"Discs\""));
    frmMain &w = run.startOnScreen();
    EXPECT_EQ(run.panel("Count"), "CD Count: 0");
    EXPECT_FALSE(run.screen().txtOfflineSearch()->isEnabled());
    EXPECT_EQ(run.list().topLevelItemCount(), 0);
    w.commands().menuItem("mnuFileLink")->trigger();
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

// The list sorts itself as the catalogue compares: letter case plays no part and an
// accented letter stands where the catalogue's folding puts it, by title and by
// artist alike; the quick search then finds the first title in that order.
TEST(OfflineLinkScreen, headingClicksSortAsTheCatalogueCompares)
{
    OfflineRun run;
    run.catalogue.database()->execute(QStringLiteral("DELETE FROM \"Discs\""));
    const struct
    {
        const char *title, *artist;
    } discs[] = {{"AC/DC Live", "zucchero"},
                 {"abba gold", "Über Alles"},
                 {"Who, The", "ABBA"},
                 {"pink moon", "Nick Drake"},
                 {"Élan", "aha"},
                 {"Zoom", "nena"}};
    for (const auto &d : discs)
        run.catalogue.addDisc(QString::fromUtf8(d.title), QString::fromUtf8(d.artist));
    run.startOnScreen();
    // Letter case is ignored, so "abba gold" comes before "AC/DC Live", and "Élan" stands after
    // "Zoom" where the catalogue's folding puts it.
    const QStringList byTitle{"abba gold", "AC/DC Live", "pink moon", "Who, The", "Zoom", "Élan"};
    // Asserted, since every later order here is derived from this one.
    ASSERT_EQ(run.rows(), byTitle) << "the catalogue's own order";

    QHeaderView *header = run.list().header();
    // The first click on the title heading sorts ascending, which matches the order the list
    // loaded in.
    HeadingClick::click(header, 0);
    EXPECT_EQ(run.rows(), byTitle);
    HeadingClick::click(header, 0);
    QStringList descending = byTitle;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(run.rows(), descending);

    HeadingClick::click(header, 1);
    QStringList artists;
    for (int i = 0; i < run.list().topLevelItemCount(); ++i)
        artists << run.list().topLevelItem(i)->text(1);
    // Case is ignored among the artists too: "nena" sorts before "Nick Drake", and "Über Alles"
    // comes last.
    EXPECT_EQ(artists, (QStringList{"ABBA", "aha", "nena", "Nick Drake", "zucchero", "Über Alles"}));

    HeadingClick::click(header, 0);
    QLineEdit *search = run.screen().txtOfflineSearch();
    search->setFocus();
    // With the list back in title order, "a" finds "abba gold" first, and "ac" then moves on to
    // "AC/DC Live".
    QTest::keyClicks(search, "a");
    EXPECT_EQ(run.list().currentItem()->text(0), "abba gold");
    QTest::keyClicks(search, "c");
    EXPECT_EQ(run.list().currentItem()->text(0), "AC/DC Live");
}
