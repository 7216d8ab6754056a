// The File menu's online items in a real main window on the demo disc image,
// looking it up on the loopback CDDB server: the lookup and merge as a user
// meets them, the window while a lookup runs, Web Site, Music Browser and
// Registration.
#include "tests/mainwindow/MainWindowRun.h"

#include "core/host/OperationNames.h"
#include "lookup/LookupAccount.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "lookup/ui/CustomerPanel.h"
#include "lookup/ui/OnlineCommands.h"
#include "platform/cddb/CddbClient.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/PlayerPoll.h"
#include "player/ui/CDPlayerScreen.h"
#include "tests/fixtures/cddb/CddbTestServer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const char *TonesId = "11000D03";

struct FakeAccount : LookupAccount
{
    CddbClient cddb;
    bool registered = true;
    int registrations = 0;
    bool registersWhenAsked = false;
    int pick = 0;
    std::optional<CddbDisc> submitted;

    CddbClient &client() override { return cddb; }
    bool isRegistered() const override { return registered; }
    bool registerUser(QWidget *) override
    {
        ++registrations;
        registered = registered || registersWhenAsked;
        return registered;
    }
    std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool, QWidget *) override
    {
        if (pick < 0 || pick >= matches.size())
            return std::nullopt;
        return matches.at(pick);
    }
    std::optional<CddbDisc> viewAndSubmit(const CddbDisc &, QWidget *) override { return submitted; }
};

// Takes the addresses the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

struct OnlineRun : MainWindowRun
{
    ManualClock clock;
    CddbTestServer server;
    FakeAccount account;
    QPointer<OnlineCommands> commands;
    int toggles = 0;
    QString webSite = "https://cddb.example.org/";
    QString musicBrowser = "https://music.example.org/find?artist={artist}&title={title}";

    OnlineRun()
    {
        options.makeMci = [this] {
            return std::make_unique<MciService>(&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); });
        };
        set("Properties", "ItemKey", "1CDDB Link");
        EXPECT_TRUE(server.listen());
        server.loadEntries(ORVAK_CDDB_ENTRIES_DIR);
        CddbClientSettings settings;
        settings.server = server.serverSetting();
        settings.userName = "Ann Lee";
        settings.timeoutMs = 3000;
        account.cddb.setSettings(settings);
        options.moreScreens.append([this](ScreenWiring &wiring) {
            commands = new OnlineCommands(wiring.host, wiring.host.commands(), wiring.host, wiring.host, wiring.host,
                                          wiring.state, *wiring.player, *wiring.cddbLink, account, webSite,
                                          musicBrowser, wiring.owner);
            commands->registerWith();
            wiring.host.setOperation(Operation::Toggle_CD_Link, [this] { ++toggles; });
        });
    }
    ~OnlineRun()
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
        player().CD_Refresh();
        return w;
    }
    CDPlayerScreen &player() { return *window->findChild<CDPlayerScreen *>(); }
    CddbLinkScreen &screen() { return *window->findChild<CddbLinkScreen *>(); }
    bool pollOn() { return player().poll().timerEnabled(); }
    // Runs a menu item to the end of the lookup it starts.
    void runToEnd(const char *item)
    {
        QSignalSpy ended(&commands->lookup(), &OnlineLookup::finished);
        window->commands().menuItem(item)->trigger();
        if (ended.isEmpty())
            ASSERT_TRUE(ended.wait(10000));
    }
    ShownMessageBox takeBox()
    {
        if (boxes.shown().isEmpty())
            return {};
        ShownMessageBox box = boxes.shown().constFirst();
        boxes.clearShown();
        return box;
    }
    QString stored(const QString &title, const char *field)
    {
        auto rs = catalogue.database()->openRecordset("Discs");
        rs->findFirst("CD Title", title);
        return rs->noMatch() ? QString("<gone>") : rs->value(field).toString();
    }
};

} // namespace

// A newcomer looks the demo disc up: it is merged into the catalogue and shown
// on the screen as a linked disc, with its online track titles.
TEST(OnlineCommands, linkMergesTheDemoDiscAndShowsIt)
{
    OnlineRun run;
    frmMain &w = run.startOnScreen();
    ASSERT_TRUE(w.commands().menuItem("mnuFileLink")->isEnabled());
    run.runToEnd("mnuFileLink");

    EXPECT_EQ(run.stored("Three Tones For A Demo", "CD ID"), TonesId);
    EXPECT_EQ(run.stored("Three Tones For A Demo", "Artist"), "Test Tones, The");
    EXPECT_EQ(run.stored("Three Tones For A Demo", "Music Style"), "Electronic");
    EXPECT_EQ(run.screen().titleBox()->text(), "Three Tones For A Demo");
    EXPECT_TRUE(run.screen().titleBox()->isVisible());
    EXPECT_EQ(run.screen().artistBox()->currentText(), "Test Tones, The");
    EXPECT_TRUE(run.screen().panel().txtDisplay()->isEnabled());
    auto *list = qobject_cast<QTreeWidget *>(w.list("lvwCddbList"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(2), "One Octave Up (880 Hz)");
    EXPECT_EQ(w.panelText("sbrCDDB", "Message"), "\"Three Tones For A Demo\" added successfully.");
    // Given back: the poll runs, navigation and Link work again.
    EXPECT_TRUE(run.pollOn());
    EXPECT_TRUE(w.commands().menuItem("mnuFileLink")->isEnabled());
    EXPECT_TRUE(w.findChild<QWidget *>("fraNavBar")->isEnabled());
    EXPECT_FALSE(run.commands->lookup().isRunning());
}

// While the server is slow, the window keeps running with navigation and the
// online commands disabled and the poll paused; cancelling gives all of it back.
TEST(OnlineCommands, windowWhileALookupRuns)
{
    OnlineRun run;
    frmMain &w = run.startOnScreen();
    run.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    w.commands().menuItem("mnuFileLink")->trigger();
    ASSERT_TRUE(run.commands->lookup().isRunning());
    EXPECT_FALSE(w.findChild<QWidget *>("fraNavBar")->isEnabled());
    for (const char *item : {"mnuFileLink", "mnuFileSubmit", "mnuFileReg", "mnuEditRefresh"})
        EXPECT_FALSE(w.commands().menuItem(item)->isEnabled()) << item;
    EXPECT_FALSE(w.commands().toolbarButton("tbrCDDB", "CDDB Link")->isEnabled());
    EXPECT_FALSE(run.pollOn());
    EXPECT_EQ(w.panelText("sbrCDDB", "Message"), "Retrieving CDDB Link information using the Internet...");
    // A second Link does nothing while the first runs.
    w.commands().menuItem("mnuFileSubmit")->trigger();

    run.commands->lookup().cancel();
    EXPECT_FALSE(run.commands->lookup().isRunning());
    EXPECT_TRUE(w.findChild<QWidget *>("fraNavBar")->isEnabled());
    EXPECT_TRUE(w.commands().menuItem("mnuFileLink")->isEnabled());
    EXPECT_TRUE(run.pollOn());
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
}

// A lookup the server keeps waiting is ended with Escape in the window: the
// status says so, nothing is stored, and the window is given back at once.
TEST(OnlineCommands, escapeCancelsARunningLookup)
{
    OnlineRun run;
    CddbClientSettings patient = run.account.cddb.settings();
    patient.timeoutMs = 120000;
    run.account.cddb.setSettings(patient);
    frmMain &w = run.startOnScreen();
    run.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    QSignalSpy arrived(&run.server, &CddbTestServer::requestReceived);
    w.commands().menuItem("mnuFileLink")->trigger();
    ASSERT_TRUE(run.commands->lookup().isRunning());
    ASSERT_TRUE(arrived.wait(10000));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == &w ? focused : static_cast<QWidget *>(&w), Qt::Key_Escape);

    EXPECT_FALSE(run.commands->lookup().isRunning());
    EXPECT_FALSE(run.account.cddb.isBusy());
    EXPECT_EQ(w.panelText("sbrCDDB", "Message"), "The CDDB lookup was cancelled.");
    EXPECT_TRUE(w.findChild<QWidget *>("fraNavBar")->isEnabled());
    EXPECT_TRUE(w.commands().menuItem("mnuFileLink")->isEnabled());
    EXPECT_TRUE(run.pollOn());
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
}

// Closing the window while the server keeps the lookup waiting ends it quietly.
TEST(OnlineCommands, closingTheWindowDuringALookup)
{
    OnlineRun run;
    frmMain &w = run.startOnScreen();
    run.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    w.commands().menuItem("mnuFileLink")->trigger();
    ASSERT_TRUE(run.commands->lookup().isRunning());
    run.window.reset();
    EXPECT_FALSE(run.account.cddb.isBusy());
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
}

// Link on the Offline Link screen links by hand, without going online.
TEST(OnlineCommands, linkOnTheOfflineScreenLinksByHand)
{
    OnlineRun run;
    frmMain &w = run.startOnScreen();
    run.state.CurrentScreen = Screen::OfflineLink;
    w.runOperation("mnuFileLink");
    EXPECT_EQ(run.toggles, 1);
    EXPECT_TRUE(run.server.requests().isEmpty());
}

TEST(OnlineCommands, notRegisteredIsToldAndNothingLookedUp)
{
    OnlineRun run;
    run.account.registered = false;
    frmMain &w = run.startOnScreen();
    run.boxes.queueAnswer(1);
    run.runToEnd("mnuFileLink");
    const ShownMessageBox box = run.takeBox();
    EXPECT_EQ(box.title, "CDDB Registration");
    EXPECT_EQ(box.text, "You cannot access CDDB information until you register with CDDB.");
    EXPECT_EQ(run.account.registrations, 1); // offered once
    EXPECT_TRUE(run.server.requests().isEmpty());

    // The Registration item offers it again; a user who registers sees nothing more.
    run.account.registersWhenAsked = true;
    w.commands().menuItem("mnuFileReg")->trigger();
    EXPECT_TRUE(run.commands->CddbRegistered);
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

// Web Site and Music Browser open web addresses with the desktop's opener;
// anything else is refused with a box.
TEST(OnlineCommands, webSiteAndMusicBrowserOpenWebAddressesOnly)
{
    UrlCatcher catcher;
    {
        OnlineRun run;
        run.catalogue.addDisc("Wall, The", "Beatles, The", "Rock");
        run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = ?", {TonesId});
        frmMain &w = run.startOnScreen();
        w.commands().menuItem("mnuFileWebSite")->trigger();
        w.commands().menuItem("mnuFileBrowser")->trigger();
        ASSERT_EQ(catcher.opened.size(), 2);
        EXPECT_EQ(catcher.opened.at(0), QUrl("https://cddb.example.org/"));
        const QUrl browser = catcher.opened.at(1);
        EXPECT_EQ(browser.host(), "music.example.org");
        EXPECT_EQ(QUrlQuery(browser).queryItemValue("artist", QUrl::FullyDecoded), "The Beatles");
        EXPECT_EQ(QUrlQuery(browser).queryItemValue("title", QUrl::FullyDecoded), "The Wall");
        EXPECT_TRUE(run.pollOn());
    }
    catcher.opened.clear();
    OnlineRun run;
    run.webSite = "file:///etc/passwd";
    frmMain &w = run.startOnScreen();
    run.boxes.queueAnswer(1);
    w.commands().menuItem("mnuFileWebSite")->trigger();
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_EQ(run.takeBox().title, "CDDB Web Site");
}

// Without a linked disc the Music Browser opens on no title and no artist: the
// player's "Unlinked" is no disc's name.
TEST(OnlineCommands, musicBrowserOnAnUnlinkedDiscNamesNoDisc)
{
    UrlCatcher catcher;
    OnlineRun run;
    frmMain &w = run.startOnScreen();
    ASSERT_EQ(run.player().frame().discTitle(), "Unlinked");
    w.commands().menuItem("mnuFileBrowser")->trigger();
    ASSERT_EQ(catcher.opened.size(), 1);
    const QUrlQuery query(catcher.opened.at(0));
    EXPECT_TRUE(query.hasQueryItem("title"));
    EXPECT_EQ(query.queryItemValue("title", QUrl::FullyDecoded), "");
    EXPECT_EQ(query.queryItemValue("artist", QUrl::FullyDecoded), "");
}

TEST(OnlineCommands, articleMovesToTheFrontOnlyInItsOwnCase)
{
    const struct
    {
        const char *stored, *passed;
    } cases[] = {{"Wall, The", "The Wall"},  {"Tribe, A", "A Tribe"}, {"Wall, the", "Wall, the"},
                 {"Band, THE", "Band, THE"}, {"Thea", "Thea"},        {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(OnlineCommands::articleInFront(c.stored), c.passed) << c.stored;
}

#include "OnlineCommandsTest.moc"
