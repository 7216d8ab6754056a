/*
 * Tests the main window's exit sequence through an ExitRun fixture: File Exit and the close box,
 * each with Confirm Exit off, answered Yes or answered No, plus the session-end path systemExit.
 * Each test starts a shown window, queues answers for the message boxes it expects, asks for the
 * exit and checks what it can observe: process ends, layout saves counted by the Appearance
 * trigger, the window's visibility, the exit mark and the boxes shown. Other tests hook in a
 * drive, the dial-up wait, extra windows, the remote player, help and a database handle to see
 * what the exit closes and in what order.
 */
#include "ExitRun.h"

#include "core/ui/HelpDialog.h"
#include "core/MciCommand.h"
#include "mainwindow/ExitSequence.h"
#include "mainwindow/options/PropertiesScreen.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/TestDrive.h"
#include "player/ui/CDPlayerScreen.h"
#include "player/ui/frmRemote.h"

#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The two ways a user asks to leave; requestExit turns each into its call.
enum class Way
{
    FileExit,
    CloseBox
};
// Off switches the Confirm Exit property off; Yes and No switch it on and queue that answer for
// the question.
enum class Confirm
{
    Off,
    Yes,
    No
};

struct ExitCase
{
    // Used both for failure messages and as the generated test name, so it may hold only letters,
    // digits and underscores.
    const char *name;
    Way way;
    Confirm confirm;
};

void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

// File Exit runs by operation name; the close box is QWidget::close, which sends the window a
// close event and returns whether it was accepted.
void requestExit(frmMain &w, Way way)
{
    if (way == Way::FileExit)
        w.runOperation("mnuFileExit");
    else
        w.close();
}

class ExitWays : public ::testing::TestWithParam<ExitCase>
{};

// Both ways out: at most one question, and the sequence runs once or not at all.
TEST_P(ExitWays, AskAtMostOnceAndExitOnceOrStay)
{
    const ExitCase c = GetParam();
    ExitRun run;
    run.set("Properties", "Confirm Exit", c.confirm != Confirm::Off);
    frmMain &w = run.startShown("2Artist");
    // Later counts are taken as differences from this baseline, so only the saves made by the exit
    // are counted.
    const int savesBefore = run.layoutSaves();
    if (c.confirm != Confirm::Off)
        run.boxes.queueAnswer(c.confirm == Confirm::Yes ? MsgAnswer::Yes : MsgAnswer::No);

    requestExit(w, c.way);

    // Only a No keeps the program running: for CloseBoxConfirmNo, exits is false, so no process
    // end, no layout save, the window stays visible and no exit mark is set.
    const bool exits = c.confirm != Confirm::No;
    EXPECT_EQ(run.boxesTitled("Confirm Exit"), c.confirm == Confirm::Off ? 0 : 1);
    EXPECT_EQ(run.boxes.shown().size(), c.confirm == Confirm::Off ? 0 : 1);
    if (c.confirm != Confirm::Off) {
        EXPECT_EQ(run.boxes.shown().first().text, "Are you sure you want to exit Orvak 2?");
    }
    EXPECT_EQ(run.processEnds, exits ? 1 : 0);
    EXPECT_EQ(run.layoutSaves() - savesBefore, exits ? 1 : 0);
    EXPECT_EQ(w.isVisible(), !exits);
    EXPECT_EQ(w.exitSequence().exitMarked(), exits);
    EXPECT_EQ(run.state.CurrentScreen, Screen::Artist);

    // The window's close that follows an exit neither asks nor runs the sequence again.
    run.boxes.clearShown();
    // After an exit, a second close is accepted without a question and File Exit runs nothing
    // more, so the process-end and save counts stay at 1.
    if (exits) {
        EXPECT_TRUE(w.close());
        w.runOperation("mnuFileExit");
        EXPECT_TRUE(run.boxes.shown().isEmpty());
        EXPECT_EQ(run.processEnds, 1);
        EXPECT_EQ(run.layoutSaves() - savesBefore, 1);
    }
}

// The empty prefix leaves only each case's name in the test name.
INSTANTIATE_TEST_SUITE_P(, ExitWays,
                         ::testing::Values(ExitCase{"FileExitConfirmOff", Way::FileExit, Confirm::Off},
                                           ExitCase{"FileExitConfirmYes", Way::FileExit, Confirm::Yes},
                                           ExitCase{"FileExitConfirmNo", Way::FileExit, Confirm::No},
                                           ExitCase{"CloseBoxConfirmOff", Way::CloseBox, Confirm::Off},
                                           ExitCase{"CloseBoxConfirmYes", Way::CloseBox, Confirm::Yes},
                                           ExitCase{"CloseBoxConfirmNo", Way::CloseBox, Confirm::No}),
                         [](const auto &info) { return std::string(info.param.name); });

// A drive that notes when the service closes it.
class NotingDrive : public TestDrive
{
public:
    NotingDrive(QString name, PlaybackClock *clock, QStringList *events)
        : TestDrive(std::move(name), clock)
        , m_events(events)
    {
    }
    MciError inspectCommand(const QString &command) override
    {
        // The command is recorded before it is passed on, so it is noted whatever the drive
        // returns.
        m_events->append(command);
        return TestDrive::inspectCommand(command);
    }
    // Only notes the close; the base class's closeDevice is not called.
    void closeDevice() override { m_events->append(QStringLiteral("closed ") + name()); }

private:
    QStringList *m_events;
};

TEST(ExitSequence, StopsTheDriveThenClosesEveryDevice)
{
    ExitRun run;
    frmMain &w = run.startShown();
    ManualClock clock;
    QStringList events;
    MciService &mci = w.mciCommand().service();
    ASSERT_TRUE(mci.addDrive(std::make_unique<NotingDrive>("test0", &clock, &events)));
    ASSERT_EQ(mci.sendString("open test0 type cdaudio shareable"), 0);
    run.state.CurrentDrive = "test0";
    const QString sample = run.state.CurrentDrive;

    w.runOperation("mnuFileExit");

    // Exactly these two entries, in this order: the exit stops the current drive before the
    // service closes it.
    EXPECT_EQ(events, QStringList({"stop test0", "closed test0"}));
    // The sample image drive the scan opened is closed too.
    QString reply;
    // A nonzero result means the sample image's device no longer answers a status query, so it was
    // closed.
    EXPECT_NE(mci.sendString("status " + MainWindowRun::sampleDisc("tones.cue") + " mode", &reply), 0);
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

TEST(ExitSequence, NoDriveShowsNoErrorBox)
{
    ExitRun run;
    frmMain &w = run.startShown();
    // With no current drive there is nothing to stop, and the exit still ends the process without
    // an error box.
    run.state.CurrentDrive.clear();
    w.runOperation("mnuFileExit");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(run.processEnds, 1);
}

// The dial-up wait handles events: a close box and File Exit arriving then are
// turned away, and the sequence finishes once.
TEST(ExitSequence, ClosesDuringTheDialupWaitDoNotRunItAgain)
{
    ExitRun run;
    // Set before startShown, because makeDialup copies it into the fake backend when the window
    // creates it.
    run.dialupUp = true;
    run.set("Properties", "Confirm Exit", true);
    frmMain &w = run.startShown();
    const int savesBefore = run.layoutSaves();
    // Both flags start at the opposite of what is expected, so passing proves the callback ran
    // during the wait.
    bool closedDuringWait = true;
    bool visibleDuringWait = false;
    // SteppingClock runs this once, on the first slice, while the sequence waits on the dial-up
    // service.
    run.clock->duringWait = [&] {
        closedDuringWait = w.close();
        w.runOperation("mnuFileExit");
        visibleDuringWait = w.isVisible();
    };
    // Answers are taken in order: Yes to the exit question, then Yes to the hang-up question.
    run.boxes.queueAnswer(MsgAnswer::Yes); // the exit question
    run.boxes.queueAnswer(MsgAnswer::Yes); // hang up

    w.runOperation("mnuFileExit");

    EXPECT_FALSE(closedDuringWait);
    EXPECT_TRUE(visibleDuringWait);
    EXPECT_EQ(run.boxesTitled("Confirm Exit"), 1);
    // Exactly two boxes: the File Exit sent during the wait asked nothing more.
    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown().at(1).title, "Orvak 2");
    EXPECT_EQ(run.boxes.shown().at(1).text, "Would you like to disconnect from the Internet now?");
    EXPECT_EQ(run.dialup->hangUps, 1);
    EXPECT_EQ(run.layoutSaves() - savesBefore, 1);
    EXPECT_EQ(run.processEnds, 1);
    EXPECT_FALSE(w.isVisible());
}

// A window of the program that records when it is closed.
class RecordingWindow : public QWidget
{
public:
    RecordingWindow(QString name, QStringList *order, frmMain *main)
        : m_name(std::move(name))
        , m_order(order)
        , m_main(main)
    {
        // Lets show() mark the widget visible without putting a window on the screen.
        setAttribute(Qt::WA_DontShowOnScreen);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The suffix records whether the main window was still visible when this window was
        // closed.
        m_order->append(m_name + (m_main->isVisible() ? " before main" : " after main"));
        event->accept();
    }

private:
    QString m_name;
    QStringList *m_order;
    frmMain *m_main;
};

TEST(ExitSequence, ClosesTheOtherWindowsLastShownFirstThenTheMainWindow)
{
    ExitRun run;
    frmMain &w = run.startShown();
    QStringList order;
    RecordingWindow first("first", &order, &w), second("second", &order, &w);
    first.show();
    second.show();

    w.runOperation("mnuFileExit");

    // The window shown last closes first, and both close while the main window is still visible.
    EXPECT_EQ(order, QStringList({"second before main", "first before main"}));
    EXPECT_FALSE(w.isVisible());
}

// The remote player, shown or hidden in the tray, is unloaded by the exit: its
// close does not merely hide it, its icon goes, and its place is stored.
TEST(ExitSequence, UnloadsTheRemotePlayerAndStoresItsPlace)
{
    // Forces the tray to be available so the remote player has a tray icon; reset to the default
    // after the loop.
    frmRemote::setTrayAvailableForTests(true);
    for (const bool shown : {false, true}) {
        ExitRun run;
        run.set("Properties", "Remote Player", true);
        frmMain &w = run.startShown();
        auto *remote = dynamic_cast<frmRemote *>(w.findChild<CDPlayerScreen *>()->remotePlayer().window());
        ASSERT_NE(remote, nullptr);
        if (shown)
            remote->showWindow();
        // Each stored coordinate comes out fifteen times the pixel position: top 50 gives 750,
        // left 100 gives 1500.
        remote->move(100, 50);
        w.runOperation("mnuFileExit");
        EXPECT_FALSE(remote->isVisible()) << shown;
        EXPECT_FALSE(remote->trayIcon()->isVisible()) << shown;
        auto stored =
            run.reopen()->openRecordset("SELECT \"Remote Top\" AS t, \"Remote Left\" AS l FROM \"Appearance\"", {});
        EXPECT_EQ(stored->value("t").toInt(), 750) << shown;
        EXPECT_EQ(stored->value("l").toInt(), 1500) << shown;
    }
    frmRemote::setTrayAvailableForTests(std::nullopt);
}

TEST(ExitSequence, ClosesHelp)
{
    ExitRun run;
    frmMain &w = run.startShown();
    // F1 opens the help window through dlgCommon; the close box then hides it.
    w.runOperation("mnuHelpF1");
    ASSERT_NE(w.dlgCommon().window(), nullptr);
    ASSERT_TRUE(w.dlgCommon().window()->isVisible());
    w.close();
    EXPECT_FALSE(w.dlgCommon().window()->isVisible());
}

TEST(ExitSequence, EveryDatabaseObjectIsClosed)
{
    ExitRun run;
    frmMain &w = run.startShown();
    // Taken before the exit, so the check sees the same object the exit closes.
    auto handle = run.catalogue.database();
    w.runOperation("mnuFileExit");
    EXPECT_FALSE(handle->isOpen());
}

// An invalid Properties value refuses File Exit and the close box alike.
// The value is refused before anything is asked: Confirm Exit on or off, one box only.
TEST(ExitSequence, InvalidPropertiesValueRefusesTheExit)
{
    // Each way out, with Confirm Exit off and on; in all four the only box is the validation
    // message.
    for (const auto &[way, confirm] : {std::pair{Way::FileExit, false}, std::pair{Way::CloseBox, false},
                                       std::pair{Way::FileExit, true}, std::pair{Way::CloseBox, true}}) {
        SCOPED_TRACE(confirm ? "Confirm Exit on" : "Confirm Exit off");
        ExitRun run;
        run.set("Properties", "Confirm Exit", confirm);
        frmMain &w = run.startShown("3Properties");
        // Zero lies outside the allowed range of 1 to 30.
        w.propertiesScreen().numberBox("txtIntroSecs")->setText("0");
        // Answers the validation box; no Yes or No is queued because the exit question never
        // appears.
        run.boxes.queueAnswer(MsgAnswer::Ok);
        requestExit(w, way);
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown().first().text, "Intro Seconds must be a number between 1 and 30.");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(run.processEnds, 0);
        EXPECT_FALSE(w.exitSequence().exitMarked());
        EXPECT_EQ(run.state.CurrentScreen, Screen::Properties);
        // The stored Intro keeps its value of 10, because the refused text is not saved.
        EXPECT_EQ(run.get("Properties", "Intro").toInt(), 10);
    }
}

// The session ends: nothing is asked, an invalid value is dropped, the program ends.
TEST(ExitSequence, SystemExitIsNeverRefused)
{
    ExitRun run;
    run.set("Properties", "Confirm Exit", true);
    frmMain &w = run.startShown("3Properties");
    // Intro 12 is valid but Skip 99 is not; after the system exit both stored values stay at 10
    // and 5, so with one invalid value none of the screen's values are kept.
    w.propertiesScreen().numberBox("txtIntroSecs")->setText("12");
    w.propertiesScreen().numberBox("txtSkipSecs")->setText("99");

    w.exitSequence().systemExit();

    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(run.processEnds, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(run.read("Properties", "Intro").toInt(), 10);
    EXPECT_EQ(run.read("Properties", "Skip").toInt(), 5);
}

TEST(ExitSequence, SystemExitKeepsValidPropertiesValues)
{
    ExitRun run;
    frmMain &w = run.startShown("3Properties");
    w.propertiesScreen().numberBox("txtIntroSecs")->setText("12");
    // With only valid values, the system exit stores them: Intro becomes 12.
    w.exitSequence().systemExit();
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(run.read("Properties", "Intro").toInt(), 12);
}

} // namespace
