/*
 * Checks StartPlacement::compute, which turns a stored maximized flag and a stored frame (top,
 * left, height, width) into the frame for the main window's first showing on the given screens.
 * The stored numbers are divided by the last argument, 15, to get pixels. A top of -1 means the
 * window was never placed. A frame that falls outside the screens, or is larger or smaller than
 * allowed, is moved and sized back within the first screen and the minimum size.
 */
#include "mainwindow/StartPlacement.h"

#include <gtest/gtest.h>

namespace {

// Design size: a never-placed window is centred at this size. On the first screen, (1920-760)/2 =
// 580 and (1050-560)/2 = 245.
const QSize Design(760, 560);
const QSize Minimum(615, 418);
// Two screens side by side. The first is the one a lost frame is brought back onto.
const QList<QRect> Screens = {QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};

TEST(StartPlacement, MaximizedIgnoresTheStoredFrame)
{
    const StartPlacement p = StartPlacement::compute(true, 300, 300, 6000, 9000, Design, Minimum, Screens, 15);
    EXPECT_TRUE(p.maximized);
}

TEST(StartPlacement, NeverPlacedIsCentredAtDesignSize)
{
    const StartPlacement p = StartPlacement::compute(false, -1, 0, 0, 0, Design, Minimum, Screens, 15);
    EXPECT_FALSE(p.maximized);
    EXPECT_EQ(p.frame, QRect(580, 245, 760, 560));
}

TEST(StartPlacement, StoredFrameIsUsedWhereItIsVisible)
{
    const StartPlacement p = StartPlacement::compute(false, 1500, 30000, 9000, 12000, Design, Minimum, Screens, 15);
    // 1500/15 = 100 down, 30000/15 = 2000 across, and 12000x9000 / 15 = 800x600, which lies wholly
    // on the second screen.
    EXPECT_EQ(p.frame, QRect(2000, 100, 800, 600)); // on the second screen
}

TEST(StartPlacement, OffScreenFrameIsBroughtBack)
{
    struct Case
    {
        double top, left, height, width;
        QRect expected;
    };
    const QList<Case> cases = {
        {-3000, -60000, 9000, 12000, QRect(0, 0, 800, 600)},     // nowhere: onto the primary screen
        {15000, 22500, 9000, 12000, QRect(1120, 450, 800, 600)}, // hanging off the bottom right
        {0, 0, 30000, 45000, QRect(0, 0, 1920, 1050)},           // larger than the screen
        {0, 0, 1500, 1500, QRect(0, 0, 615, 418)},               // smaller than the minimum
    };
    for (const Case &c : cases) {
        const StartPlacement p =
            StartPlacement::compute(false, c.top, c.left, c.height, c.width, Design, Minimum, Screens, 15);
        EXPECT_EQ(p.frame, c.expected) << c.top << " " << c.left;
    }
}

TEST(StartPlacement, MinimumLargerThanTheScreenGivesWayToTheScreen)
{
    const QList<QRect> small = {QRect(0, 24, 640, 488)};
    // The minimum of 759x516 does not fit the 640x488 screen, so the screen wins both for a stored
    // frame and for a never-placed one.
    const StartPlacement p = StartPlacement::compute(false, 0, 0, 1500, 1500, Design, QSize(759, 516), small, 15);
    EXPECT_EQ(p.frame, QRect(0, 24, 640, 488));
    EXPECT_EQ(p.area, small.constFirst());
    const StartPlacement never = StartPlacement::compute(false, -1, 0, 0, 0, Design, QSize(759, 516), small, 15);
    EXPECT_EQ(never.frame, QRect(0, 24, 640, 488));
}

} // namespace
