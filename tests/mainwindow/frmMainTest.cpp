/*
 * Drives frmMain through MainWindowRun, which holds the stored settings (set and get by section
 * and field), run options such as command-line arguments, drive images, screens and the default
 * printer, and the state record the window fills in. start() returns a loaded window, while
 * create() followed by Load() splits those steps so that counting loaders can be registered
 * between them. The tests cover which screen a stored item key opens and how unusable keys fall
 * back, the switch done by each navigation item, a refused leave of Properties, command-line play
 * requests, the printer and no-drive cases, placement and minimum size in twips converted to
 * pixels, column widths on resize, the layout of the shown screen, real clicks on the navigation
 * bar and the Help boxes.
 */
#include "MainWindowRun.h"
#include "platform/desktop/Rounding.h"

#include "core/ui/AboutBox.h"
#include "core/ui/TechSupportBox.h"
#include "core/ui/WindowPlacement.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/ScreenLayout.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns the first of the five toolbars that is visible relative to the window, or an empty
// string when none is; isVisibleTo lets this work before the window itself is shown. The search
// order decides the answer only if several bars are visible.
QString shownToolbar(frmMain &w)
{
    for (const char *name : {"tbrPlayer", "tbrCDDB", "tbrView", "tbrEdit", "tbrOptions"}) {
        if (QWidget *bar = w.commands().toolbar(name); bar && bar->isVisibleTo(&w))
            return name;
    }
    return QString();
}

// Same search over the four status bars, found by object name; a bar that is not found is skipped.
QString shownStatusBar(frmMain &w)
{
    for (const char *name : {"sbrPlayer", "sbrCDDB", "sbrOffline", "sbrEdit"}) {
        if (QWidget *bar = w.findChild<QWidget *>(name); bar && bar->isVisibleTo(&w))
            return name;
    }
    return QString();
}

TEST(frmMain, LoadOpensTheStoredScreenUnderItsTitle)
{
    // The stored key "2Artist" opens Artist in View mode with fraView; the load also reads the
    // printer, whose name appears in the Print button's tooltip, takes the tones.cue sample image
    // as the drive and measures a positive ScrollBarWidth.
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2Artist");
    frmMain &w = run.start();
    EXPECT_EQ(run.state.CurrentScreen, Screen::Artist);
    EXPECT_EQ(run.state.CurrentMode, ScreenMode::View);
    EXPECT_EQ(run.state.LoadState, "");
    EXPECT_EQ(run.state.MsgTitle, "Orvak 2");
    EXPECT_EQ(w.windowTitle(), "View CDs - Orvak");
    EXPECT_EQ(w.shownFrame(), "fraView");
    EXPECT_EQ(run.state.PrinterName, "Office");
    EXPECT_EQ(w.commands().toolbarButton("tbrView", "Print")->toolTip(), "Print (Office)");
    EXPECT_EQ(run.state.CurrentDrive, MainWindowRun::sampleDisc("tones.cue"));
    EXPECT_GT(run.state.ScrollBarWidth, 0);
}

// The fifteen items: what each switch sets, shows and stores.
TEST(frmMain, EveryItemKeySwitchesToItsScreen)
{
    // The magazine option is on so that the Magazine items switch like the others instead of
    // falling back.
    MainWindowRun run;
    run.set("Properties", "Magazine Assign", true);
    frmMain &w = run.start();
    for (const NavItem &item : NavigationItems::items()) {
        SCOPED_TRACE(item.key.toStdString());
        // A filter is planted before each click so that the WhereClause check can tell whether the
        // switch cleared it.
        run.state.WhereClause = "WHERE x";
        w.ItemClick(item.key);
        EXPECT_EQ(run.state.CurrentScreen, item.screen);
        EXPECT_EQ(run.state.CurrentGroupKey, item.id.group);
        // The mode follows the item's group: Player gives CDPlayer, View gives View, and any other
        // group gives Edit.
        EXPECT_EQ(run.state.CurrentMode, item.group() == ScreenGroup::Player ? ScreenMode::CDPlayer
                                         : item.group() == ScreenGroup::View ? ScreenMode::View
                                                                             : ScreenMode::Edit);
        EXPECT_EQ(w.windowTitle(), NavigationItems::caption(item));
        EXPECT_EQ(w.findChild<QLabel *>("lblPage")->text(), NavigationItems::heading(item));
        EXPECT_EQ(w.shownFrame(), item.frame);
        EXPECT_EQ(shownToolbar(w), item.toolbar);
        EXPECT_EQ(shownStatusBar(w), item.statusBar);
        // Each switch stores the item's key as the item to open at the next start.
        EXPECT_EQ(run.get("Properties", "ItemKey").toString(), item.key);
        // The Find filter is cleared on the View and Edit groups only.
        EXPECT_EQ(run.state.WhereClause.isEmpty(), item.group() != ScreenGroup::Player);
        // The "To add" hint in sbrEdit's Message panel shows on every Edit-group screen except
        // Properties, and on no other screen.
        const bool editHint = item.group() == ScreenGroup::Edit && item.screen != Screen::Properties;
        EXPECT_EQ(w.panelText("sbrEdit", "Message").startsWith("To add: Press New button.  To modify"), editHint);
    }
}

TEST(frmMain, SameItemTwiceOnlySavesTheLayout)
{
    // Clicking the shown item again neither reloads its screen nor clears the filter, but it still
    // saves the layout.
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    ASSERT_EQ(w.shownKey(), ItemKey::ViewCDTitle);
    // In place of the View screens' loader, which the load registered.
    CountingLoader view(w, "fraView", "tbrView", "sbrEdit");
    w.registerScreen(ItemKey::ViewCDTitle, &view);

    // Main Top is set to a value that the save overwrites, so a changed value shows that the
    // layout was saved.
    run.set("Appearance", "Main Top", 123456);
    run.state.WhereClause = "WHERE kept";
    w.ItemClick("2CD Title");
    EXPECT_EQ(view.loads, 0);
    EXPECT_EQ(run.state.WhereClause, "WHERE kept");
    EXPECT_NE(run.get("Appearance", "Main Top").toInt(), 123456); // the layout was saved
}

// After the View screen's Selected Item opened the Edit screen without the switch,
// the View item leads back to the View screen.
TEST(frmMain, SameKeyAfterSelectedItemReturnsToTheView)
{
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    CountingLoader view(w, "fraView", "tbrView", "sbrEdit");
    w.registerScreen(ItemKey::ViewCDTitle, &view);
    // Selected Item: the Edit screen is shown without the switch.
    w.Hide_All_Screens();
    w.showScreen("fraEdit", "tbrEdit", "sbrEdit");

    // The Edit frame is on screen while the current item is still the View item, so the click must
    // compare the shown frame as well: it loads the View screen once and shows fraView again.
    w.ItemClick("2CD Title");
    EXPECT_EQ(view.loads, 1);
    EXPECT_EQ(w.shownFrame(), "fraView");
}

TEST(frmMain, RefusedPropertiesSwitchClosesNothing)
{
    MainWindowRun run;
    // create() without Load, so the counting Properties loader is registered before the load opens
    // the stored "3Properties" key.
    frmMain &w = run.create();
    CountingLoader properties(w, "fraOptions", "tbrOptions", "sbrEdit");
    CountingAssignment assignment;
    w.registerScreen(ItemKey::Properties, &properties);
    run.set("Properties", "ItemKey", "3Properties");
    w.Load();
    // The load registered the real windows; this test counts the closings instead.
    w.setAssignmentWindows(&assignment);

    // While leaving is refused, neither a group click nor an item click switches: no assignment
    // window closes, Properties stays shown and the bar's current group stays "3". Once leaving is
    // allowed, the group click closes the assignment windows once and opens CD Title for group
    // "2".
    properties.leaveAllowed = false;
    w.GroupClick("2");
    EXPECT_EQ(assignment.closes, 0);
    EXPECT_EQ(run.state.CurrentScreen, Screen::Properties);
    EXPECT_EQ(w.shownFrame(), "fraOptions");
    EXPECT_EQ(w.obrMain().get("CurrentGroup").toString(), "3");
    w.ItemClick("1CD Player");
    EXPECT_EQ(run.state.CurrentScreen, Screen::Properties);

    properties.leaveAllowed = true;
    w.GroupClick("2");
    EXPECT_EQ(assignment.closes, 1);
    EXPECT_EQ(run.state.CurrentScreen, Screen::CDTitle);
}

TEST(frmMain, StoredKeyThatOpensNothingFallsBack)
{
    // stored is the ItemKey setting, where a null QVariant means none stored; magazines is the
    // magazine option; opened is the key expected both on screen and written back.
    struct Case
    {
        QVariant stored;
        bool magazines;
        QString opened;
    };
    // Missing or unknown keys fall back to "1CD Player"; an unknown item in a known group, or a
    // Magazine item with the option off, falls back within its group to "2CD Title" or
    // "3Properties". "3Magazine" opens only with the option on.
    const QList<Case> cases = {{QVariant(), true, "1CD Player"},    {"Nonsense", true, "1CD Player"},
                               {"2Bogus", true, "2CD Title"},       {"2Magazine", false, "2CD Title"},
                               {"3Magazine", false, "3Properties"}, {"3Magazine", true, "3Magazine"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        MainWindowRun run;
        run.set("Properties", "ItemKey", c.stored);
        run.set("Properties", "Magazine Assign", c.magazines);
        frmMain &w = run.start();
        EXPECT_EQ(ScreenNames::itemKey(w.shownKey()), c.opened);
        EXPECT_EQ(run.get("Properties", "ItemKey").toString(), c.opened);
    }
}

TEST(frmMain, MagazineOptionOffDisablesItsItemsAndButtons)
{
    // With the option off, the View menu's mnuViewMagAssign item, the Mag Assign button on four
    // toolbars and both Magazine navigation items are disabled, the items' State reading 4.
    MainWindowRun run;
    run.set("Properties", "Magazine Assign", false);
    frmMain &w = run.start();
    EXPECT_FALSE(w.commands().menuItem("mnuViewMagAssign")->isEnabled());
    for (const char *bar : {"tbrView", "tbrPlayer", "tbrEdit", "tbrCDDB"})
        EXPECT_FALSE(w.commands().toolbarButton(bar, "Mag Assign")->isEnabled()) << bar;
    LateBoundObject items = w.obrMain().getObject("Items");
    for (const char *key : {"2Magazine", "3Magazine"})
        EXPECT_EQ(items.callObject("Item", {key}).get("State").toInt(), 4) << key;
}

TEST(frmMain, CommandLineOpensTheCdPlayerAndStoresIt)
{
    // The /play argument names a track inside the tones.cue image; it overrides the stored Artist
    // screen, and the CD Player key is stored in its place.
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2Artist");
    run.options.arguments = {"/play", MainWindowRun::sampleDisc("tones.cue") + "/Track04.cda"};
    // Two images are scanned and the requested one comes second, so the request is matched against
    // every scanned drive, not just the first.
    run.options.drives.imagePaths = {MainWindowRun::sampleDisc("mixed.cue"), MainWindowRun::sampleDisc("tones.cue")};
    frmMain &w = run.start();
    EXPECT_EQ(run.state.CurrentScreen, Screen::CDPlayer);
    EXPECT_EQ(run.get("Properties", "ItemKey").toString(), "1CD Player");
    // The request is used up during the start, leaving its command line empty.
    EXPECT_TRUE(w.commandLineRequest().commandLine.isEmpty());
}

TEST(frmMain, CommandLineDriveOutsideTheScanIsNotUsed)
{
    // A drive outside the scanned images still opens the CD Player, but the current drive stays
    // the default sample image and no track is taken from the request.
    MainWindowRun run;
    run.options.arguments = {"/play", "cdda://sr7/Track%205.wav"};
    frmMain &w = run.start();
    EXPECT_EQ(run.state.CurrentScreen, Screen::CDPlayer);
    EXPECT_EQ(run.state.CurrentDrive, MainWindowRun::sampleDisc("tones.cue"));
    EXPECT_EQ(w.commandTrack(), "");
}

TEST(frmMain, NoPrintServer_thePdfFilePrinterIsTheReportPrinter)
{
    // The default-printer hook returns an empty choice; the report printer then becomes "PDF File"
    // on port "File", and a screen still opens.
    MainWindowRun run;
    run.options.defaultPrinter = [] { return PrinterChoice{}; };
    frmMain &w = run.start();
    EXPECT_EQ(run.state.PrinterName, "PDF File");
    EXPECT_EQ(run.state.PrinterPort, "File");
    EXPECT_EQ(w.commands().toolbarButton("tbrView", "Print")->toolTip(), "Print (PDF File)");
    EXPECT_FALSE(w.shownKey().isNull());
}

TEST(frmMain, NoDriveAsksOnceWhenAnsweredNo)
{
    // With no drive images, the queued No answers the single box shown, the current drive stays
    // empty and the start still opens a screen.
    MainWindowRun run;
    run.options.drives.imagePaths.clear();
    run.boxes.queueAnswer(MsgAnswer::No);
    frmMain &w = run.start();
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown().first().title, "No CD-ROM drive available");
    EXPECT_EQ(run.state.CurrentDrive, "");
    EXPECT_FALSE(w.shownKey().isNull());
}

// Twips of the window's layout in its pixels.
int px(const frmMain &w, double twips)
{
    // Divides by the window's twipsPerPixel and rounds halves to even: at 15 twips per pixel,
    // 11400 twips are 760 pixels, and 97.5 pixels become 98 while 96.5 become 96.
    return int(roundHalfEven(twips / w.twipsPerPixel()));
}

TEST(frmMain, PlacementFromAppearance)
{
    {
        MainWindowRun run; // never placed: centred at its design size
        frmMain &w = run.start();
        const QRect frame = w.frameGeometry();
        EXPECT_EQ(frame.size(), QSize(px(w, 11400), px(w, 8400)));
        // The run's screen is taken as 1600 by 1000 pixels at the origin, and the frame is centred
        // on it.
        EXPECT_EQ(frame.center(), QRect(0, 0, 1600, 1000).center());
    }
    {
        MainWindowRun run; // stored, partly off the screen: kept on it
        // A top of 14000 and a left of 21000 twips with a 12000 by 9000 size would run past the
        // right and bottom edges; the window keeps its stored size and is moved so its far edges
        // meet the screen's at 1600 and 1000.
        run.set("Appearance", "Main Top", 14000);
        run.set("Appearance", "Main Left", 21000);
        run.set("Appearance", "Main Height", 9000);
        run.set("Appearance", "Main Width", 12000);
        frmMain &w = run.start();
        const QSize size(px(w, 12000), px(w, 9000));
        EXPECT_EQ(w.frameGeometry(), QRect(QPoint(1600 - size.width(), 1000 - size.height()), size));
    }
    {
        MainWindowRun run;
        run.set("Appearance", "Main Maximized", true);
        frmMain &w = run.start();
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    }
}

// The place stored is the window's frame (title bar included) and brings the same
// frame back at the next start.
TEST(frmMain, StoredPlaceIsTheWholeFrame_andComesBackUnchanged)
{
    // Two places, the screen's top-left corner and a point inside it; each is stored by one run
    // and restored by the next.
    struct Case
    {
        const char *what;
        int top, left; // twips
    };
    const Case cases[] = {{"top left of the screen", 0, 0}, {"inside it", 1500, 3000}};
    for (const Case &c : cases) {
        QRect frame;
        QVariantList stored;
        {
            MainWindowRun run;
            run.set("Appearance", "Main Top", c.top);
            run.set("Appearance", "Main Left", c.left);
            run.set("Appearance", "Main Height", 9000);
            run.set("Appearance", "Main Width", 12000);
            frmMain &w = run.start();
            frame = QRect(px(w, c.left), px(w, c.top), px(w, 12000), px(w, 9000));
            w.show();
            // Waits for the frame margins first, because frameGeometry cannot include the title
            // bar before they are known; the second wait is not asserted, so a timeout falls
            // through to the EXPECT that reports the frame.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(w).isNull(); }, 10000));
            QTest::qWaitFor([&] { return w.frameGeometry() == frame; }, 10000);
            EXPECT_EQ(w.frameGeometry(), frame);
            // Save_Layout writes the four fields, read back here in top, left, height, width order
            // and converted again with px.
            w.Save_Layout();
            for (const char *field : {"Main Top", "Main Left", "Main Height", "Main Width"})
                stored.append(run.get("Appearance", field));
            // The same place, to the pixel.
            EXPECT_EQ(px(w, stored.at(0).toDouble()), frame.top()) << c.what;
            EXPECT_EQ(px(w, stored.at(1).toDouble()), frame.left()) << c.what;
            EXPECT_EQ(px(w, stored.at(2).toDouble()), frame.height()) << c.what;
            EXPECT_EQ(px(w, stored.at(3).toDouble()), frame.width()) << c.what;
        }
        MainWindowRun next;
        int i = 0;
        // The next run gets exactly the stored values and must show the same frame.
        for (const char *field : {"Main Top", "Main Left", "Main Height", "Main Width"})
            next.set("Appearance", field, stored.at(i++));
        frmMain &w = next.start();
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(w).isNull(); }, 10000));
        QTest::qWaitFor([&] { return w.frameGeometry() == frame; }, 10000);
        EXPECT_EQ(w.frameGeometry(), frame);
    }
}

// On a screen smaller than the layout the window stays within the screen's free
// area, and the client keeps the layout's size and scrolls, so nothing is cut off.
TEST(frmMain, ScreenSmallerThanTheLayout_keepsTheFrameInside_andScrollsTheClient)
{
    MainWindowRun run;
    // A single 400 by 300 free area starting 20 pixels down, narrower than the 9225-twip layout,
    // as the assertion below requires.
    const QRect area(0, 20, 400, 300);
    run.options.screens = {area};
    frmMain &w = run.start();
    ASSERT_GT(px(w, 9225), area.width());
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(w).isNull(); }, 10000));
    QTest::qWaitFor([&] { return w.frameGeometry() == area; }, 10000);
    EXPECT_EQ(w.frameGeometry(), area);
    // The minimum size plus the frame margins fits the area, so the window can shrink to it.
    EXPECT_LE(w.minimumSize().grownBy(frameMargins(w)).width(), area.width());
    EXPECT_LE(w.minimumSize().grownBy(frameMargins(w)).height(), area.height());

    // The central widget is a QScrollArea; both scroll bars get a range because the client keeps
    // the layout's size.
    auto *scroll = qobject_cast<QScrollArea *>(w.centralWidget());
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->horizontalScrollBar()->maximum() > 0; }, 10000));
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The client has the layout's smallest size: the status bar's panels keep their room.
    const QSize beside = w.frameGeometry().size() - scroll->size();
    EXPECT_EQ(scroll->widget()->width(), px(w, 9225) - beside.width());
    EXPECT_EQ(scroll->widget()->height(), px(w, 6270) - beside.height());
    const QWidget *status = w.findChild<QWidget *>("sbrPlayer");
    ASSERT_NE(status, nullptr);
    // The status bar sits at StatusBarTop converted to pixels and ends inside the client.
    EXPECT_EQ(status->y(), px(w, run.state.StatusBarTop));
    EXPECT_LE(status->geometry().bottom(), scroll->widget()->height());
}

TEST(frmMain, ResizeWritesDefaultWidthsAndNarrowsTheShownList)
{
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    QTreeView *lvwView = w.list("lvwView");
    ASSERT_EQ(lvwView->header()->count(), 3); // the CD Title screen's columns
    // A thousand rows make the list overflow, so the vertical scroll bar takes its room from the
    // stretch column.
    run.state.ListCount = 1000;
    w.show();
    w.resize(900, 650);
    QCoreApplication::processEvents();

    const double tpp = w.twipsPerPixel();
    const double width = lvwView->width() * tpp;
    const double viewCD2 = std::floor((width - 450) / 2) - 80;
    // Worked example: a list 600 pixels wide at 15 twips per pixel is 9000 twips, floor(8550 / 2)
    // is 4275, so ViewCD2 is 4195; with a ScrollBarWidth of 255, column 1 gets (4195 - 255) / 15 =
    // 262.67, rounded to 263 pixels.
    EXPECT_DOUBLE_EQ(run.get("Appearance", "ViewCD2").toDouble(), viewCD2);
    // Stored whole, as the field is.
    EXPECT_NEAR(run.get("Appearance", "EditCD1").toDouble(), w.list("lvwEdit")->width() * tpp - 90, 0.5);
    // The rows overflow and the columns fill the list: the stretch column gives up the scroll bar.
    EXPECT_EQ(lvwView->header()->sectionSize(1), int(std::lround((viewCD2 - run.state.ScrollBarWidth) / tpp)));
}

TEST(frmMain, WindowKeepsItsMinimumSize)
{
    MainWindowRun run;
    frmMain &w = run.start();
    w.show();
    // Sizes below the minimum are clamped: 9000 twips wide becomes 9225 while 7005 tall, above the
    // minimum height, is kept; 8000 by 5000 becomes the 9225 by 6270 minimum.
    w.resize(px(w, 9000), px(w, 7005));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().width(), px(w, 9225));
    w.resize(px(w, 8000), px(w, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().size(), QSize(px(w, 9225), px(w, 6270)));
}

TEST(frmMain, LayoutPlacesTheShownScreenWithoutOverlap)
{
    MainWindowRun run;
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    // The CD Title view is shown and events are processed so the layout has placed the frame,
    // toolbar, status bar, navigation bar and page heading before the pairs are checked for
    // overlap.
    w.show();
    QCoreApplication::processEvents();
    const QWidget *frame = w.frame("fraView");
    const QWidget *status = w.findChild<QWidget *>("sbrEdit");
    const QWidget *toolbar = w.commands().toolbar("tbrView");
    const QWidget *nav = w.findChild<QWidget *>("fraNavBar");
    const QWidget *heading = w.findChild<QWidget *>("lblPage");
    EXPECT_FALSE(frame->geometry().intersects(status->geometry()));
    EXPECT_FALSE(frame->geometry().intersects(nav->geometry()));
    EXPECT_FALSE(frame->geometry().intersects(heading->geometry()));
    EXPECT_FALSE(toolbar->geometry().intersects(heading->geometry()));
    EXPECT_FALSE(nav->geometry().intersects(status->geometry()));
    // Whole twips, a fraction to the nearest.
    EXPECT_EQ(run.state.StatusBarTop, int(roundHalfEven(w.centralWidget()->height() * w.twipsPerPixel())) - 410);
}

// A real click on the bar: the group "View CDs by", then its item "Artist".
TEST(frmMain, ClickingABarItemChangesTheScreen)
{
    MainWindowRun run;
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *bar = qobject_cast<QWidget *>(w.obrMain().object());
    ASSERT_NE(bar, nullptr);
    // The bar places its buttons in twips of its own screen, whatever the window's layout scale.
    const double tpp = 1440.0 / bar->logicalDpiX();
    // Converts an item's X and Y twips to bar pixels with the bar's own scale, then adds 20 and 6
    // pixels so the press lands past the item's top-left corner.
    const auto centreOf = [&](LateBoundObject item) {
        return QPoint(int(item.get("X").toDouble() / tpp) + 20, int(item.get("Y").toDouble() / tpp) + 6);
    };
    const auto click = [&](QPoint at) {
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };

    // Clicking group "2" opens CD Title; the Artist item is then clicked 10 pixels below that
    // offset, and the switch to Artist sets the window title.
    click(centreOf(w.obrMain().getObject("Groups").callObject("Item", {"2"})));
    EXPECT_EQ(run.state.CurrentScreen, Screen::CDTitle);
    LateBoundObject artist = w.obrMain().getObject("Items").callObject("Item", {"2Artist"});
    click(centreOf(artist) + QPoint(0, 10));
    EXPECT_EQ(run.state.CurrentScreen, Screen::Artist);
    EXPECT_EQ(w.windowTitle(), "View CDs - Orvak");
}

TEST(frmMain, HelpMenuOpensOneAboutAndOneSupportBox)
{
    MainWindowRun run;
    frmMain &w = run.start();
    QAction *about = w.commands().menuItem("mnuHelpAbout");
    QAction *support = w.commands().menuItem("mnuHelpSupport");
    ASSERT_NE(about, nullptr);
    ASSERT_NE(support, nullptr);

    about->trigger();
    // openInstance returns the About box that is open; a second trigger gives back the same box
    // instead of opening another, and its OK button closes it.
    AboutBox *box = AboutBox::openInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->lblVersion()->text(), AboutBox::versionLine(2, 4));
    about->trigger();
    EXPECT_EQ(AboutBox::openInstance(), box);
    box->cmdOK()->click();

    support->trigger();
    // Counts the visible top-level TechSupportBox windows, each match adding 1; after a second
    // trigger the count must still be one.
    const auto supportBoxes = [] {
        int n = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            n += qobject_cast<TechSupportBox *>(top) && top->isVisible();
        return n;
    };
    EXPECT_EQ(supportBoxes(), 1);
    support->trigger();
    EXPECT_EQ(supportBoxes(), 1);
}

} // namespace
