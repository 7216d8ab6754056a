/*
 * Tests the main window's Properties screen by driving a real window with QTest and checking the
 * results through gtest. PropertiesRun builds on ExitRun and stores the properties before open()
 * shows the window on the Properties item, so the screen loads them. Each test queues its answers
 * in run.boxes before the action that shows a message box. It then checks the boxes shown, the
 * values stored through get, the focus and the run state. Parameterised suites cover validation
 * when leaving the screen and the OK and Cancel paths of each option box. Two helpers at the end
 * record the progress bar's painted values and read disc titles from the catalogue.
 */
#include "ExitRun.h"

#include "core/ui/HelpDialog.h"
#include "mainwindow/ExitSequence.h"
#include "mainwindow/options/PropertiesScreen.h"
#include "platform/desktop/HelpWindow.h"
#include "tests/platform/desktop/XdgSandbox.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The Properties screen shown on an active main window, with Intro 10, Skip 5,
// Default Slots 10 stored and magazines on (so every box can be changed).
struct PropertiesRun : ExitRun
{
    // The values are stored before open() so the screen's load reads them; passing false turns
    // magazines off, which disables the Default Slots box.
    explicit PropertiesRun(bool magazines = true)
    {
        set("Properties", "Magazine Assign", magazines);
        set("Properties", "Intro", 10);
        set("Properties", "Skip", 5);
        set("Properties", "Default Slots", 10);
    }
    frmMain &open()
    {
        // The window must be active before returning, or the focus checks made through
        // QApplication::focusWidget would not hold.
        frmMain &w = startShown("3Properties");
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    PropertiesScreen &screen() { return window->propertiesScreen(); }
    QLineEdit *box(const char *name) { return screen().numberBox(name); }
    QCheckBox *option(const char *name) { return screen().optionBox(name); }
    // Typing replaces the box's text rather than adding to it.
    void type(const char *name, const QString &text)
    {
        // Without the clear, keyClicks would append, so typing "17" over the loaded "10" would
        // give "1017".
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }
};

void clickBox(QCheckBox *box)
{
    // Clicks 6 pixels from the left edge at half the height, so the click lands on the left end of
    // the check box rather than its centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST(PropertiesScreen, LoadFillsTheScreenWithoutAnyQuestion)
{
    PropertiesRun run;
    // A stored true for Bypass Question must show as the checked chkOverlay box.
    run.set("Properties", "Bypass Question", true);
    frmMain &w = run.open();
    // Loading the screen shows no message box at all.
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Edit - Orvak");
    EXPECT_EQ(w.shownFrame(), "fraOptions");
    EXPECT_EQ(run.box("txtIntroSecs")->text(), "10");
    EXPECT_EQ(run.box("txtSkipSecs")->text(), "5");
    EXPECT_EQ(run.box("txtDefaultSlots")->text(), "10");
    EXPECT_TRUE(run.option("chkOverlay")->isChecked());
    EXPECT_FALSE(run.option("chkTracksOnly")->isChecked());
    EXPECT_TRUE(run.option("chkMagAssign")->isChecked());
    EXPECT_FALSE(run.screen().pbrOptions()->isVisible());
    EXPECT_EQ(w.panelText("sbrEdit", "Message"), "Change a value to modify properties.");
    EXPECT_EQ(QApplication::focusWidget(), run.box("txtIntroSecs"));
    EXPECT_EQ(run.state.LoadState, "");
    // Help context 2026 is the one the screen sets; the welcome-topic test sees it set again when
    // the screen is shown a second time.
    EXPECT_EQ(w.dlgCommon().HelpContext, 2026);
}

// One row of the leaving-the-screen check: the text typed into each number box, the expected
// message and focused box, and the stored values expected afterwards.
struct ValidationCase
{
    const char *intro;
    const char *skip;
    const char *defaultSlots;
    const char *message; // "" when the values are stored
    // Only read when message is not empty.
    const char *focused;
    // Failing rows expect 10, 5 and 10, the values PropertiesRun stored, because nothing is
    // written on a failure.
    int storedIntro, storedSkip, storedSlots;
};

// gtest prints a failing parameter with this; the quotes make an empty entry visible.
void PrintTo(const ValidationCase &c, std::ostream *os)
{
    *os << '"' << c.intro << "\" \"" << c.skip << "\" \"" << c.defaultSlots << '"';
}

class PropertiesValidation : public ::testing::TestWithParam<ValidationCase>
{};

// Leaving the screen validates Intro, Skip and Default Slots in that order; the
// first failure is the only message, its box gets the focus and nothing is stored.
TEST_P(PropertiesValidation, LeavingTheScreen)
{
    const ValidationCase c = GetParam();
    PropertiesRun run;
    frmMain &w = run.open();
    run.type("txtIntroSecs", c.intro);
    run.type("txtSkipSecs", c.skip);
    run.type("txtDefaultSlots", c.defaultSlots);
    // Boxes shown while the screen opened and while typing are dropped, so only boxes from leaving
    // are counted.
    run.boxes.clearShown();
    // This answers the one error box; in a valid row it stays unused, which the pendingAnswers
    // check confirms.
    run.boxes.queueAnswer(MsgAnswer::Ok);

    // Moving to another item is what runs the validation.
    w.ItemClick("2CD Title");

    const bool valid = QString(c.message).isEmpty();
    if (valid) {
        EXPECT_TRUE(run.boxes.shown().isEmpty());
        EXPECT_EQ(run.boxes.pendingAnswers(), 1);
        EXPECT_EQ(run.state.CurrentScreen, Screen::CDTitle);
    } else {
        ASSERT_EQ(run.boxes.shown().size(), 1);
        EXPECT_EQ(run.boxes.shown().first().text, c.message);
        // Error boxes use style "16", the same style the failed renormalising run shows.
        EXPECT_EQ(run.boxes.shown().first().style, "16");
        EXPECT_EQ(run.state.CurrentScreen, Screen::Properties);
        EXPECT_FALSE(run.state.SaveOK);
        EXPECT_EQ(QApplication::focusWidget(), run.box(c.focused));
    }
    // These checks run in both branches: a valid row stores the typed values, rounded, and a
    // failing row keeps the old ones.
    EXPECT_EQ(run.get("Properties", "Intro").toInt(), c.storedIntro);
    EXPECT_EQ(run.get("Properties", "Skip").toInt(), c.storedSkip);
    EXPECT_EQ(run.get("Properties", "Default Slots").toInt(), c.storedSlots);
}

// In the fraction rows, "2.5" is stored as 2, "3.5" as 4 and "12.5" as 12, half to even. "1e2" is
// rejected even though it reads as 100.
INSTANTIATE_TEST_SUITE_P(
    , PropertiesValidation,
    ::testing::Values(
        ValidationCase{"1", "2", "5", "", "", 1, 2, 5}, ValidationCase{"30", "15", "999", "", "", 30, 15, 999},
        ValidationCase{"", "5", "10", "Intro Seconds is required.", "txtIntroSecs", 10, 5, 10},
        ValidationCase{"0", "5", "10", "Intro Seconds must be a number between 1 and 30.", "txtIntroSecs", 10, 5, 10},
        ValidationCase{"31", "5", "10", "Intro Seconds must be a number between 1 and 30.", "txtIntroSecs", 10, 5, 10},
        ValidationCase{"ten", "5", "10", "Intro Seconds must be a number between 1 and 30.", "txtIntroSecs", 10, 5, 10},
        ValidationCase{"12", "", "10", "Skip Seconds is required.", "txtSkipSecs", 10, 5, 10},
        ValidationCase{"12", "16", "10", "Skip Seconds must be a number between 2 and 15.", "txtSkipSecs", 10, 5, 10},
        // A fraction inside the range passes; it is stored as a whole number, a half to even.
        ValidationCase{"12", "2.5", "10", "", "", 12, 2, 10}, ValidationCase{"12.5", "3.5", "10", "", "", 12, 4, 10},
        ValidationCase{"12", "1.9", "10", "Skip Seconds must be a number between 2 and 15.", "txtSkipSecs", 10, 5, 10},
        ValidationCase{"12", "6", "", "Default Slots is required.", "txtDefaultSlots", 10, 5, 10},
        ValidationCase{"12", "6", "1000", "Default Slots must be a number between 5 and 999.", "txtDefaultSlots", 10, 5,
                       10},
        ValidationCase{"12", "6", "1e2", "Default Slots must be a number between 5 and 999.", "txtDefaultSlots", 10, 5,
                       10},
        // Only the first failure is reported.
        ValidationCase{"", "x", "0", "Intro Seconds is required.", "txtIntroSecs", 10, 5, 10}));

TEST(PropertiesScreen, LeavingTheIntroBoxStoresValidValues)
{
    PropertiesRun run;
    frmMain &w = run.open();
    run.type("txtIntroSecs", "17");
    // Tab leaves the Intro box alone, which checks and stores that one value at once, without
    // leaving the screen.
    QTest::keyClick(run.box("txtIntroSecs"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), run.box("txtSkipSecs"));
    EXPECT_EQ(run.get("Properties", "Intro").toInt(), 17);
    EXPECT_EQ(w.panelText("sbrEdit", "Message"), "Properties updated successfully.");
    EXPECT_TRUE(run.boxes.shown().isEmpty());

    // An invalid value shows its message and the focus goes back to the box.
    run.box("txtIntroSecs")->setFocus();
    // 40 is above Intro's limit of 30.
    run.type("txtIntroSecs", "40");
    run.boxes.queueAnswer(MsgAnswer::Ok);
    QTest::keyClick(run.box("txtIntroSecs"), Qt::Key_Tab);
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown().first().text, "Intro Seconds must be a number between 1 and 30.");
    EXPECT_EQ(QApplication::focusWidget(), run.box("txtIntroSecs"));
    // The rejected value leaves the earlier stored 17 in place.
    EXPECT_EQ(run.get("Properties", "Intro").toInt(), 17);
}

// A value that cannot be corrected (the Default Slots box is disabled while magazines
// are off) neither keeps the user on the screen nor stops the exit; it stays as stored.
TEST(PropertiesScreen, InvalidValueInADisabledBoxBlocksNothing)
{
    // Magazines are off and 0 is stored for Default Slots, which is outside the 5 to 999 range.
    PropertiesRun run(false);
    run.set("Properties", "Default Slots", 0);
    frmMain &w = run.open();
    ASSERT_FALSE(run.box("txtDefaultSlots")->isEnabled());
    run.type("txtIntroSecs", "20");

    w.ItemClick("2Artist");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    EXPECT_EQ(run.state.CurrentScreen, Screen::Artist);
    EXPECT_EQ(run.get("Properties", "Intro").toInt(), 20);
    EXPECT_EQ(run.get("Properties", "Default Slots").toInt(), 0);

    // The window is closed from the Properties screen, so the exit meets the invalid disabled box
    // again.
    w.ItemClick("3Properties");
    w.close();
    EXPECT_TRUE(run.boxes.shown().isEmpty());
    // The exit reached its end exactly once, without a box.
    EXPECT_EQ(run.processEnds, 1);
}

struct OptionCase
{
    // Object name of the check box to click.
    const char *box;
    // Key of the property that the box stores.
    const char *field;
    bool startChecked;
    QStringList followUps; // operation, and the field as stored when it ran; or "Reformat_All_Items"
};

// Prints the box name and whether it started checked.
void PrintTo(const OptionCase &c, std::ostream *os)
{
    *os << c.box << (c.startChecked ? " checked" : " unchecked");
}

class PropertiesOptions : public ::testing::TestWithParam<OptionCase>
{
protected:
    // Records the option operations, with the option's stored value at that moment.
    static void recordOperations(ExitRun &run, const char *field, QStringList *ran)
    {
        // Both remote-player operations are replaced by recorders. Each records its name and the
        // option's stored value at the time it runs. "Load_Remote_Player 1" therefore shows that
        // loading ran after storing, and "Unload_Remote_Player 1" shows that unloading ran before
        // clearing.
        for (const char *operation : {"Load_Remote_Player", "Unload_Remote_Player"}) {
            run.window->setOperation(operation, [&run, ran, operation, field] {
                ran->append(QString(operation) + " " + QString::number(run.get("Properties", field).toInt()));
            });
        }
    }
};

// OK: the option is stored and its follow-up runs, in the designed order.
TEST_P(PropertiesOptions, OkStoresTheOptionAndRunsItsFollowUp)
{
    const OptionCase c = GetParam();
    PropertiesRun run;
    run.set("Properties", c.field, c.startChecked);
    run.open();
    QStringList ran;
    recordOperations(run, c.field, &ran);
    // This OK answers the confirmation box that every option click shows.
    run.boxes.queueAnswer(MsgAnswer::Ok);
    // The re-normalising of the names reports in a box of its own.
    const bool renormalises = c.followUps == QStringList{"Reformat_All_Items"};
    // The second OK answers the "Process was successful." report.
    if (renormalises)
        run.boxes.queueAnswer(MsgAnswer::Ok);

    clickBox(run.option(c.box));

    ASSERT_EQ(run.boxes.shown().size(), renormalises ? 2 : 1);
    EXPECT_EQ(run.boxes.shown().first().title, "Properties");
    EXPECT_EQ(run.boxes.shown().first().style, "49");
    // Unchecking must say "You have removed"; checking is only checked for the shared "You have "
    // start.
    EXPECT_TRUE(run.boxes.shown().first().text.startsWith(c.startChecked ? "You have removed" : "You have "));
    EXPECT_EQ(run.option(c.box)->isChecked(), !c.startChecked);
    EXPECT_EQ(run.get("Properties", c.field).toBool(), !c.startChecked);
    if (renormalises) {
        EXPECT_EQ(run.boxes.shown().at(1).title, "Properties");
        EXPECT_EQ(run.boxes.shown().at(1).style, "64");
        EXPECT_TRUE(run.boxes.shown().at(1).text.startsWith("Process was successful.  "));
    } else {
        // Reformat_All_Items is not recorded by recordOperations, so those rows rely on the second
        // box instead.
        EXPECT_EQ(ran, c.followUps);
    }
    EXPECT_EQ(run.state.LoadState, "");
}

// Cancel: the box goes back, nothing is stored, nothing runs, no second box.
TEST_P(PropertiesOptions, CancelPutsTheBoxBack)
{
    const OptionCase c = GetParam();
    PropertiesRun run;
    run.set("Properties", c.field, c.startChecked);
    run.open();
    QStringList ran;
    recordOperations(run, c.field, &ran);
    // Cancel on the confirmation must undo the click.
    run.boxes.queueAnswer(MsgAnswer::Cancel);

    clickBox(run.option(c.box));

    EXPECT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.option(c.box)->isChecked(), c.startChecked);
    EXPECT_EQ(run.get("Properties", c.field).toBool(), c.startChecked);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(run.state.LoadState, "");

    // The next click asks again.
    run.boxes.queueAnswer(MsgAnswer::Cancel);
    // shown() is not cleared, so a second confirmation brings the count to 2.
    clickBox(run.option(c.box));
    EXPECT_EQ(run.boxes.shown().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(, PropertiesOptions,
                         ::testing::Values(OptionCase{"chkOverlay", "Bypass Question", false, {}},
                                           OptionCase{"chkOverlay", "Bypass Question", true, {}},
                                           OptionCase{"chkTracksOnly", "Tracks Only", false, {}},
                                           OptionCase{"chkTracksOnly", "Tracks Only", true, {}},
                                           OptionCase{"chkSort", "Sort Display", false, {"Reformat_All_Items"}},
                                           OptionCase{"chkSort", "Sort Display", true, {"Reformat_All_Items"}},
                                           OptionCase{"chkFirstCap", "FirstCap", false, {"Reformat_All_Items"}},
                                           // Switching FirstCap off leaves the stored names as they are.
                                           OptionCase{"chkFirstCap", "FirstCap", true, {}},
                                           OptionCase{"chkMagAssign", "Magazine Assign", false, {}},
                                           OptionCase{"chkMagAssign", "Magazine Assign", true, {}},
                                           OptionCase{"chkConfirmExit", "Confirm Exit", false, {}},
                                           OptionCase{"chkConfirmExit", "Confirm Exit", true, {}},
                                           // The remote player is loaded after the option is stored, and
                                           // unloaded before it is cleared.
                                           OptionCase{"chkRemote", "Remote Player", false, {"Load_Remote_Player 1"}},
                                           OptionCase{"chkRemote", "Remote Player", true, {"Unload_Remote_Player 1"}}),
                         [](const auto &info) {
                             // Names each case from the box and the change made. For example,
                             // chkFirstCap starting checked becomes "chkFirstCapOff", which keeps
                             // the fourteen names unique.
                             return std::string(info.param.box) + (info.param.startChecked ? "Off" : "On");
                         });

TEST(PropertiesScreen, UseMagazinesOffDisablesTheMagazineControls)
{
    // Both confirmation texts are covered: with a magazine in the catalogue, the question also
    // warns about that magazine.
    for (const bool magazineExists : {false, true}) {
        PropertiesRun run;
        if (magazineExists)
            run.catalogue.addMagazine("Box 1");
        frmMain &w = run.open();
        run.boxes.queueAnswer(MsgAnswer::Ok);
        clickBox(run.option("chkMagAssign"));

        ASSERT_EQ(run.boxes.shown().size(), 1);
        const QString text = run.boxes.shown().first().text;
        if (magazineExists)
            EXPECT_TRUE(text.endsWith("at least one magazine.\r\n\r\nAre you sure you want to disable all references "
                                      "to Magazines?"));
        else
            EXPECT_EQ(text, "You have removed the checkmark from Use Magazines.  Any references to Magazines will be "
                            "disabled.");
        // Whichever text was shown, after OK the Default Slots box and the View menu's magazine
        // item are disabled.
        EXPECT_FALSE(run.box("txtDefaultSlots")->isEnabled());
        EXPECT_FALSE(w.commands().menuItem("mnuViewMagAssign")->isEnabled());
    }
}

TEST(PropertiesScreen, DefaultPlayerBoxShowsAndSwitchesTheDesktopsChoice)
{
    // The sandbox provides readMimeApps, used to see what the click wrote to the desktop's
    // association file.
    XdgSandbox desktop;
    PropertiesRun run;
    run.open();
    ASSERT_FALSE(run.option("chkDefaultPlayer")->isChecked());

    run.boxes.queueAnswer(MsgAnswer::Ok);
    clickBox(run.option("chkDefaultPlayer"));
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_TRUE(run.boxes.shown().first().text.startsWith("You have placed a checkmark in Default Player."));
    EXPECT_TRUE(run.option("chkDefaultPlayer")->isChecked());
    // Checking the box registers the program as the handler for audio CDs.
    EXPECT_TRUE(desktop.readMimeApps().contains("x-content/audio-cdda=orvak.desktop"));

    // Shown again, the box reads what the desktop says.
    run.window->ItemClick("2CD Title");
    run.window->ItemClick("3Properties");
    EXPECT_TRUE(run.option("chkDefaultPlayer")->isChecked());
}

TEST(PropertiesScreen, FirstShowingAfterANewVersionOpensTheWelcomeTopic)
{
    XdgSandbox desktop;
    PropertiesRun run;
    // Marks a first start, which must open the welcome topic once and clear the flag.
    run.state.FirstTime = true;
    frmMain &w = run.open();
    EXPECT_FALSE(run.state.FirstTime);
    ASSERT_NE(w.dlgCommon().window(), nullptr);
    EXPECT_EQ(w.dlgCommon().window()->currentTopic(), 1010);
    EXPECT_EQ(w.dlgCommon().HelpContext, 1010);

    w.ItemClick("2CD Title");
    // Each screen sets its own help context when it is shown.
    EXPECT_EQ(w.dlgCommon().HelpContext, 2036);
    w.ItemClick("3Properties");
    EXPECT_EQ(w.dlgCommon().HelpContext, 2026);
}

} // namespace

namespace {

// Records the value the progress bar shows each time it paints.
struct PaintedValues : QObject
{
    QList<int> values;
    // Returns false so the paint still reaches the bar; the cast assumes the filter is only
    // installed on a QProgressBar.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            values.append(static_cast<QProgressBar *>(watched)->value());
        return false;
    }
};

// Titles come back in title order, so comparing the lists does not depend on the rows' insertion
// order.
QStringList discTitles(PropertiesRun &run)
{
    QStringList titles;
    auto rs = run.catalogue.database()->openRecordset("SELECT [CD Title] FROM [Discs] ORDER BY [CD Title]", {});
    for (; !rs->eof(); rs->moveNext())
        titles.append(rs->value(0).toString());
    return titles;
}

} // namespace

// SmartTitle switched on: every name is rewritten while the bar moves and repaints,
// with the window disabled; then the report.
TEST(PropertiesScreen, SmartTitleRewritesTheNamesWithTheBarMovingAndReports)
{
    PropertiesRun run;
    // With both options off, clicking chkSort turns Sort Display on and starts the rewrite.
    run.set("Properties", "Sort Display", false);
    run.set("Properties", "FirstCap", false);
    run.catalogue.addDisc("The Wall", "Pink Floyd");
    // Fifty tracks give the bar enough rows to move and repaint several times.
    for (int number = 1; number <= 50; ++number)
        run.catalogue.addTrack("The Wall", number, QStringLiteral("The Song %1").arg(number));
    frmMain &w = run.open();
    QProgressBar *bar = run.screen().pbrOptions();
    PaintedValues painted;
    bar->installEventFilter(&painted);
    bool windowEnabledDuringTheRun = true;
    bool barEndedFull = false;
    run.boxes.queueAnswer(MsgAnswer::Ok);
    // The callback runs when the report is shown, capturing the window's enabled state and the
    // bar's value at that moment.
    run.boxes.queueAnswer(MsgAnswer::Ok, [&] {
        windowEnabledDuringTheRun = w.isEnabled();
        barEndedFull = bar->value() == bar->maximum();
    });

    clickBox(run.option("chkSort"));

    ASSERT_EQ(run.boxes.shown().size(), 2);
    // "The Wall" has a leading "The", and the check below expects it stored as "Wall, The".
    EXPECT_EQ(run.boxes.shown().at(1).text, "Process was successful.  51 out of 54 items were changed.");
    EXPECT_EQ(discTitles(run), QStringList{"Wall, The"});
    EXPECT_EQ(run.get("Properties", "Sort Display").toInt(), 1);
    // At least ten paints show that the bar was redrawn during the run, not only at the end.
    ASSERT_GE(painted.values.size(), 10) << "the bar repaints as the rows go by";
    // A sorted list means the bar never moved backwards.
    EXPECT_TRUE(std::is_sorted(painted.values.begin(), painted.values.end()));
    EXPECT_GE(painted.values.last(), 50);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(windowEnabledDuringTheRun) << "enabled again before the report";
    EXPECT_TRUE(barEndedFull);
    EXPECT_TRUE(run.option("chkSort")->isChecked());
}

// A run that fails part-way stores neither the names nor the option, and the box
// goes back.
TEST(PropertiesScreen, AFailedRenormalisingStoresNothingAndPutsTheBoxBack)
{
    PropertiesRun run;
    run.set("Properties", "Sort Display", false);
    run.catalogue.addDisc("The Wall", "Pink Floyd");
    run.catalogue.addTrack("The Wall", 1, "The Thin Ice");
    // The temporary trigger aborts every update of Tracks, so the run fails on its first track
    // row.
    run.catalogue.database()->execute("CREATE TEMP TRIGGER injected BEFORE UPDATE ON [Tracks]"
                                      " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    run.open();
    run.boxes.queueAnswer(MsgAnswer::Ok);
    run.boxes.queueAnswer(MsgAnswer::Ok);

    clickBox(run.option("chkSort"));

    ASSERT_EQ(run.boxes.shown().size(), 2);
    EXPECT_EQ(run.boxes.shown().at(1).style, "16");
    EXPECT_TRUE(run.boxes.shown().at(1).text.startsWith("Error ")) << run.boxes.shown().at(1).text.toStdString();
    // The disc title is unchanged, so no part of the failed run was kept.
    EXPECT_EQ(discTitles(run), QStringList{"The Wall"});
    EXPECT_EQ(run.get("Properties", "Sort Display").toInt(), 0);
    EXPECT_FALSE(run.option("chkSort")->isChecked());
    // Unchecking the box after the failure must not raise a third box.
    EXPECT_EQ(run.boxes.shown().size(), 2) << "putting the box back asks nothing";
}
