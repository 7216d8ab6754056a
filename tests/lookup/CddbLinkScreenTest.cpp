// The CDDB Link screen in a real main window on the sample disc image: which
// frames show on the way in and out, the unlinked and linked disc, and the
// corrections of a linked disc through Update.
#include "tests/mainwindow/MainWindowRun.h"

#include "editing/store/EditValues.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "core/HelpTopicNumbers.h"
#include "core/ui/WhatsThisHelp.h"
#include "lookup/ui/CustomerPanel.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/ui/CDPlayerScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const char *TonesId = "11000D03";

struct CddbRun : MainWindowRun
{
    ManualClock clock;

    CddbRun()
    {
        options.makeMci = [this] {
            return std::make_unique<MciService>(&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); });
        };
        set("Properties", "ItemKey", "1CDDB Link");
    }
    ~CddbRun()
    {
        window.reset();
        for (const ShownMessageBox &box : boxes.shown())
            ADD_FAILURE() << "unexpected box: " << box.title.toStdString() << ": " << box.text.toStdString();
    }
    frmMain &startOnScreen()
    {
        frmMain &w = start();
        auto *timer1 = w.findChild<QTimer *>(QStringLiteral("Timer1"));
        EXPECT_TRUE(timer1 && QTest::qWaitFor([timer1] { return !timer1->isActive(); }, 10000));
        w.show();
        poll();
        return w;
    }
    void linkTones()
    {
        catalogue.addDisc("Test Tones", "Signal Lab", "Noise");
        catalogue.addDisc("Other Disc", "Signal Lab", "Noise");
        catalogue.addTrack("Test Tones", 1, "First Tone", 0, 3);
        catalogue.addMagazine("Box");
        catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = ?, \"Purchase Price\" = 12.5, "
                                      "\"CD Player Display\" = 'TONES', \"Magazine\" = 'Box', \"Slot\" = 4, "
                                      "\"Purchase Date\" = '2024-12-28' "
                                      "WHERE \"CD Title\" = 'Test Tones'",
                                      {TonesId});
    }
    CDPlayerScreen &player() { return *window->findChild<CDPlayerScreen *>(); }
    CddbLinkScreen &screen() { return *window->findChild<CddbLinkScreen *>(); }
    CustomerPanel &panel() { return screen().panel(); }
    void poll() { player().CD_Refresh(); }
    QString label(const char *name) { return window->findChild<QLabel *>(name)->text(); }
    bool shown(const char *name) { return window->findChild<QWidget *>(name)->isVisibleTo(window.get()); }
    QVariant stored(const char *field, const QString &title = "Test Tones")
    {
        auto rs = catalogue.database()->openRecordset("Discs");
        rs->findFirst("CD Title", title);
        return rs->noMatch() ? QVariant("<gone>") : rs->value(field);
    }
    // A box the test expects: answered, and taken off the list of shown boxes.
    ShownMessageBox takeBox()
    {
        if (boxes.shown().isEmpty())
            return {};
        ShownMessageBox box = boxes.shown().constLast();
        boxes.clearShown();
        return box;
    }
    void clickUpdate() { QTest::mouseClick(panel().cmdUpdate(), Qt::LeftButton); }
};

} // namespace

// Into the screen, back to the CD Player and into it again: the customer panel
// and the online list take the transport's and the player list's places and
// give them back.
TEST(CddbLinkScreen, framesFollowEveryWayInAndOut)
{
    CddbRun run;
    run.linkTones();
    frmMain &w = run.startOnScreen();
    const auto expectCddb = [&] {
        EXPECT_EQ(w.shownFrame(), "fraPlayer");
        EXPECT_TRUE(run.shown("fraCDDBCustomer"));
        EXPECT_TRUE(run.shown("lvwCddbList"));
        EXPECT_FALSE(run.shown("fraPlayBottom"));
        EXPECT_FALSE(run.shown("lvwPlayList"));
        EXPECT_TRUE(run.shown("txtCDDBTitle"));
        EXPECT_TRUE(run.shown("cboCDDBArtist"));
        EXPECT_FALSE(run.shown("lblCDTitle")); // behind the title box
        EXPECT_TRUE(w.commands().toolbar("tbrCDDB")->isVisibleTo(&w));
        EXPECT_TRUE(w.commands().menuItem("mnuFileSubmit")->isVisible());
        EXPECT_EQ(w.commands().menuItem("mnuFileLink")->text(), "CDDB &Link");
        // The Edit menu offers Refresh only: there is nothing to find here.
        EXPECT_TRUE(w.commands().menuItem("mnuEditRefresh")->isVisible());
        EXPECT_FALSE(w.commands().menuItem("mnuEditFind")->isVisible());
    };
    {
        SCOPED_TRACE("started on the screen");
        expectCddb();
    }
    w.ItemClick("1CD Player");
    run.poll();
    EXPECT_TRUE(run.shown("fraPlayBottom"));
    EXPECT_TRUE(run.shown("lvwPlayList"));
    EXPECT_FALSE(run.shown("fraCDDBCustomer"));
    EXPECT_FALSE(run.shown("lvwCddbList"));
    EXPECT_FALSE(run.shown("txtCDDBTitle"));
    EXPECT_FALSE(run.shown("cboCDDBStyle"));
    EXPECT_TRUE(run.shown("lblCDTitle"));
    EXPECT_EQ(run.label("lblCDTitle"), "Test Tones");

    w.ItemClick("1CDDB Link");
    // Before the poll has read the disc: no panel, no fields, Link disabled.
    EXPECT_FALSE(run.shown("fraCDDBCustomer"));
    EXPECT_FALSE(run.shown("txtCDDBTitle"));
    EXPECT_FALSE(w.commands().menuItem("mnuFileLink")->isEnabled());
    run.poll();
    {
        SCOPED_TRACE("back from the CD Player");
        expectCddb();
    }
    w.ItemClick("2CD Title");
    EXPECT_FALSE(run.shown("fraPlayer"));
    EXPECT_FALSE(w.commands().menuItem("mnuFileSubmit")->isVisible());
}

// Without the Music Browser's address the screen offers no Music Browser.
TEST(CddbLinkScreen, musicBrowserIsHiddenWithoutItsAddress)
{
    CddbRun run;
    frmMain &w = run.startOnScreen();
    run.screen().setMusicBrowserOffered(false);
    w.ItemClick("1CD Player");
    w.ItemClick("1CDDB Link");
    EXPECT_FALSE(w.commands().menuItem("mnuFileBrowser")->isVisible());
    EXPECT_FALSE(w.commands().toolbarButton("tbrCDDB", "Browser")->isVisible());
}

TEST(CddbLinkScreen, unlinkedDiscShowsTheEmptyLockedPanel)
{
    CddbRun run;
    run.linkTones();
    frmMain &w = run.startOnScreen();
    ASSERT_TRUE(run.panel().txtDisplay()->isEnabled());
    // The disc loses its link; the next read shows it unlinked where a linked disc was shown.
    run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = NULL");
    w.commands().menuItem("mnuEditRefresh")->trigger();

    EXPECT_EQ(run.label("lblCDTitle"), "Unlinked");
    EXPECT_TRUE(run.shown("lblCDTitle"));
    EXPECT_FALSE(run.shown("txtCDDBTitle"));
    EXPECT_FALSE(run.shown("cboCDDBArtist"));
    EXPECT_EQ(run.screen().titleBox()->text(), "Unlinked");
    EXPECT_TRUE(run.shown("fraCDDBCustomer"));
    for (QLineEdit *box : {run.panel().txtDisplay(), run.panel().txtPrice(), run.panel().txtDate()}) {
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_TRUE(run.panel().lblMagazine()->text().isEmpty());
    EXPECT_TRUE(run.panel().lblSlot()->text().isEmpty());
    EXPECT_FALSE(run.panel().cmdUpdate()->isEnabled());
}

TEST(CddbLinkScreen, linkedDiscFillsTheFieldsAndWaitsForAChange)
{
    CddbRun run;
    run.linkTones();
    run.startOnScreen();
    EXPECT_EQ(run.screen().titleBox()->text(), "Test Tones");
    EXPECT_EQ(run.screen().artistBox()->currentText(), "Signal Lab");
    EXPECT_EQ(run.screen().styleBox()->currentText(), "Noise");
    EXPECT_EQ(run.panel().txtDisplay()->text(), "TONES");
    EXPECT_EQ(run.panel().txtPrice()->text(), EditValues::priceText(12.5));
    // The whole date in the locale's form, however long that is.
    EXPECT_EQ(run.panel().txtDate()->text(), EditValues::dateText(QDate(2024, 12, 28)));
    EXPECT_EQ(run.panel().lblMagazine()->text(), "Box");
    EXPECT_EQ(run.panel().lblSlot()->text(), "4");
    EXPECT_FALSE(run.panel().cmdUpdate()->isEnabled());
    EXPECT_GE(run.screen().artistBox()->findText("Signal Lab"), 0);

    run.panel().txtDate()->setFocus();
    QTest::keyClicks(run.panel().txtDate(), "1");
    EXPECT_TRUE(run.panel().cmdUpdate()->isEnabled());
}

// A rename through Update stores the row found by its key and names the disc
// anew in the title label; the next Update goes to the renamed row.
TEST(CddbLinkScreen, updateRenamesTheDiscAndTheLabelFollows)
{
    CddbRun run;
    run.linkTones();
    frmMain &w = run.startOnScreen();
    QLineEdit *title = run.screen().titleBox();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "  tones \"live\" ");
    run.clickUpdate();
    // The clean-up ran before the write: trimmed, apostrophes, FirstCap.
    EXPECT_EQ(run.stored("CD Title", "Tones 'live'"), "Tones 'live'");
    EXPECT_EQ(run.label("lblCDTitle"), "Tones 'live'");
    EXPECT_EQ(run.state.CurrentKey, "Tones 'live'");
    EXPECT_FALSE(run.panel().cmdUpdate()->isEnabled());

    run.panel().txtDisplay()->setText("");
    run.clickUpdate();
    EXPECT_TRUE(run.stored("CD Player Display", "Tones 'live'").isNull());
    EXPECT_EQ(run.catalogue.count("Discs"), 2);

    // Refresh reads the disc again under its new title.
    w.commands().menuItem("mnuEditRefresh")->trigger();
    run.poll();
    EXPECT_EQ(title->text(), "Tones 'live'");
}

TEST(CddbLinkScreen, refusedUpdateShowsItsBoxAndMovesTheFocus)
{
    CddbRun run;
    run.linkTones();
    run.startOnScreen();
    run.boxes.queueAnswer(1);
    run.panel().txtPrice()->setText("abc");
    run.clickUpdate();
    const ShownMessageBox box = run.takeBox();
    EXPECT_EQ(box.title, "CDDB Update");
    EXPECT_EQ(box.text, "Purchase Price must be numeric.");
    EXPECT_TRUE(run.panel().txtPrice()->hasFocus());
    EXPECT_EQ(run.stored("Purchase Price").toDouble(), 12.5);

    // The disc deleted behind the screen: refused, nothing added under the typed title.
    run.panel().txtPrice()->setText("");
    run.catalogue.database()->execute("DELETE FROM Discs WHERE \"CD Title\" = 'Test Tones'");
    run.boxes.queueAnswer(1);
    run.clickUpdate();
    EXPECT_TRUE(run.takeBox().text.contains("no longer in the catalogue"));
    EXPECT_EQ(run.catalogue.count("Discs"), 1);
}

// A right click on the customer panel's boxes and its Update button offers their own
// help topics.
TEST(CddbLinkScreen, thePanelsControlsOfferTheirHelpTopics)
{
    CddbRun run;
    run.startOnScreen();
    const struct
    {
        QWidget *control;
        int topic;
    } cases[] = {
        {run.panel().cmdUpdate(), HelpTopic::UpdateButton},
        {run.panel().txtDisplay(), HelpTopic::ChangerDisplay},
        {run.panel().txtPrice(), HelpTopic::PurchasePrice},
        {run.panel().txtDate(), HelpTopic::PurchaseDate},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WhatsThisHelp::tagTopic(c.control), c.topic) << c.control->objectName().toStdString();
}

// Both link screens watch the drive: whatever stopped the disc poll before
// (a lookup, the player's own pause), showing either screen starts it again.
TEST(CddbLinkScreen, eitherLinkScreenRestartsTheDiscPoll)
{
    CddbRun run;
    frmMain &w = run.startOnScreen();
    for (const char *item : {"1CDDB Link", "1Offline Link"}) {
        SCOPED_TRACE(item);
        w.ItemClick("1CD Player");
        run.player().poll().setTimerEnabled(false);
        w.ItemClick(item);
        EXPECT_TRUE(run.player().poll().timerEnabled());
    }
}
