/*
 * Checks window placement at two levels: FramePlace's rectangle arithmetic (keeping a frame inside
 * the free area, centring it, and converting between a frame and its inner area), and the widget
 * helpers placeFrame, centreOnScreen, keepFrameInside and fillWindowPlacement on real shown
 * windows. The widget tests wait with QTest::qWaitFor until the platform has given the window
 * frame margins, because placement goes by the whole frame. The ScreenPanel fixture leaves a free
 * area shorter than the screen.
 */
#include "core/ui/CentreOnScreen.h"
#include "core/ui/WindowPlacement.h"
#include "tests/fixtures/ScreenPanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The free area runs from y 24 to 1023.
const QRect Area(0, 24, 1280, 1000); // a screen of 1280x1024 under a panel 24 high

TEST(FramePlace, aFrameIsKeptWhollyInsideTheFreeAreaAndNoLargerThanIt)
{
    struct Case
    {
        const char *what;
        QRect wanted;
        QSize minimum;
        QRect expected;
    };
    // Off the bottom right: 1000 + 600 passes 1280, so x becomes 1280 - 600 = 680, and y becomes
    // 1024 - 400 = 624. A frame is first grown to its minimum, but the area still caps the size,
    // and an oversized frame is set on the area's top left.
    const Case cases[] = {
        {"inside: unchanged", QRect(100, 100, 600, 400), QSize(300, 200), QRect(100, 100, 600, 400)},
        {"above the area: its title bar comes down", QRect(0, 0, 600, 400), QSize(300, 200), QRect(0, 24, 600, 400)},
        {"left of the screen", QRect(-300, 500, 600, 400), QSize(300, 200), QRect(0, 500, 600, 400)},
        {"off the bottom right", QRect(1000, 900, 600, 400), QSize(300, 200), QRect(680, 624, 600, 400)},
        {"larger than the area", QRect(-10, -10, 2000, 1100), QSize(300, 200), QRect(0, 24, 1280, 1000)},
        {"smaller than its minimum", QRect(50, 50, 100, 100), QSize(300, 200), QRect(50, 50, 300, 200)},
        {"minimum larger than the area", QRect(50, 50, 100, 100), QSize(1500, 1100), QRect(0, 24, 1280, 1000)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FramePlace::keptInside(c.wanted, c.minimum, Area), c.expected) << c.what;
}

TEST(FramePlace, centredOnTheScreenAndInsideItsFreeArea)
{
    const QRect screen(0, 0, 1280, 1024);
    // It is centred on the whole screen, not the free area: (1280 - 400) / 2 = 440 and (1024 -
    // 300) / 2 = 362.
    EXPECT_EQ(FramePlace::centred(QSize(400, 300), screen, Area), QRect(440, 362, 400, 300));
    // Taller than the free area: it fills it from the panel down.
    EXPECT_EQ(FramePlace::centred(QSize(400, 1024), screen, Area), QRect(440, 24, 400, 1000));
}

TEST(FramePlace, theInnerAreaOfAFrameAndBack)
{
    const QRect frame(10, 0, 402, 325);
    const QMargins margins(1, 24, 1, 1);
    // The inner area is the frame less its margins: x 10 + 1, y 0 + 24, width 402 - 2, height 325
    // - 25. margins() recovers the margins from the frame and the inner area.
    const QRect inner = FramePlace::innerArea(frame, margins);
    EXPECT_EQ(inner, QRect(11, 24, 400, 300));
    EXPECT_EQ(FramePlace::margins(frame, inner), margins);
}

// The platform of the tests frames a shown window with a margin of its own; the
// window takes its place by its frame once it is framed.
TEST(placeFrame, theShownWindowsWholeFrameStandsWhereItWasPlaced)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(area.topLeft(), QSize(300, 200));
    // Runs once placing before the first show and once placing a window that is already shown.
    for (bool placedWhenShown : {false, true}) {
        QWidget window;
        if (placedWhenShown)
            window.show();
        // The callback gets the frame margins and returns the whole frame wanted.
        placeFrame(&window, [&](const QMargins &) { return wanted; });
        window.show();
        // Fails if no margins arrive within ten seconds. The next wait is not asserted, so the
        // checks after it report any miss.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(window).isNull(); }, 10000));
        QTest::qWaitFor([&] { return window.frameGeometry() == wanted; }, 10000);
        EXPECT_EQ(window.frameGeometry(), wanted);
        EXPECT_TRUE(area.contains(window.frameGeometry())) << placedWhenShown;
        EXPECT_EQ(normalFrame(window), wanted);
    }
}

TEST(centreOnScreen, theFrameIsInTheMiddleOfTheScreen)
{
    QWidget window;
    window.resize(301, 201);
    centreOnScreen(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(window).isNull(); }, 10000));
    const QRect screen = window.screen()->geometry();
    QTest::qWaitFor([&] { return window.frameGeometry().center() == screen.center(); }, 10000);
    EXPECT_EQ(window.frameGeometry().center(), screen.center());
    // Centring moves the window but keeps its own size.
    EXPECT_EQ(window.size(), QSize(301, 201));
}

// A window that grew where it stands keeps its place as far as its whole frame stays
// inside the free area, and is no larger than the area.
TEST(keepFrameInside, aWindowStaysWhereItStands_asFarAsItsFrameFitsTheFreeArea)
{
    ScreenPanel panel; // the free area ends above a panel along the bottom
    const QRect area = ScreenPanel::freeArea();
    ASSERT_LT(area.height(), ScreenPanel::screen().height());
    struct Case
    {
        const char *what;
        QPoint at;     // the frame's top left
        QSize grownTo; // the window's own size
        bool stays;    // the frame keeps its top left
    };
    // Past the right, the frame starts 150 from the right edge and grows to 300 plus its margins,
    // so it must move left. Larger than the area, it is capped to the area's size at the corner it
    // already stands on.
    const Case cases[] = {
        {"inside", area.topLeft() + QPoint(20, 10), QSize(200, 100), true},
        {"grown past the right", area.topRight() + QPoint(-150, 10), QSize(300, 100), false},
        {"grown past the bottom", area.bottomLeft() + QPoint(20, -100), QSize(200, 150), false},
        {"grown larger than the area", area.topLeft(), area.size() + QSize(50, 50), true},
    };
    for (const Case &c : cases) {
        QWidget window;
        // Starts as a 100x80 window together with its frame.
        placeFrame(&window, [&](const QMargins &margins) { return QRect(c.at, QSize(100, 80).grownBy(margins)); });
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(window).isNull(); }, 10000)) << c.what;
        QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == c.at; }, 10000);
        window.resize(c.grownTo);
        keepFrameInside(&window);
        QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }, 10000);
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << c.what;
        // The expected frame size is the grown window plus its margins, capped at the area's size.
        EXPECT_EQ(frame.size(), c.grownTo.grownBy(frameMargins(window)).boundedTo(area.size())) << c.what;
        if (c.stays)
            EXPECT_EQ(frame.topLeft(), c.at) << c.what;
        else
            EXPECT_TRUE(frame.right() == area.right() || frame.bottom() == area.bottom()) << c.what;
    }
}

TEST(fillWindowPlacement, storesTheFrameInTwips)
{
    QWidget window;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(area.topLeft() + QPoint(40, 30), QSize(300, 200));
    placeFrame(&window, [&](const QMargins &) { return wanted; });
    window.show();
    QTest::qWaitFor([&] { return window.frameGeometry() == wanted; }, 10000);
    EXPECT_EQ(window.frameGeometry(), wanted);
    ASSERT_FALSE(frameMargins(window).isNull());
    LayoutSnapshot snapshot;
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so each frame value is multiplied by
    // 15.
    fillWindowPlacement(snapshot, window, 96);
    EXPECT_EQ(snapshot.left, wanted.left() * 15);
    EXPECT_EQ(snapshot.top, wanted.top() * 15);
    EXPECT_EQ(snapshot.width, 300 * 15);
    EXPECT_EQ(snapshot.height, 200 * 15);
}

} // namespace
