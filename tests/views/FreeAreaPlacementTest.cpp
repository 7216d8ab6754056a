// Windows that open at a place of their own stand with their whole frame inside the
// screen's free area: a panel along the bottom keeps them above it. CTest runs these
// at the screen's own scale and again at QT_SCALE_FACTOR=2, where a 1280x1024 screen
// is 640x512 logical pixels.
#include "tests/fixtures/ScreenPanel.h"
#include "tests/views/ViewScreenHarness.h"

#include "core/ui/HelpDialog.h"
#include "core/ui/WindowPlacement.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/Twips.h"
#include "views/frmFind.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Waits until the test platform has framed the window and the frame has taken its place.
bool framedAndPlaced(QWidget &window, const std::function<bool()> &placed)
{
    if (!QTest::qWaitFor([&] { return !frameMargins(window).isNull(); }, 10000))
        return false;
    return QTest::qWaitFor(placed, 10000);
}

class FreeArea : public ::testing::Test
{
protected:
    ScreenPanel panel; // 1280x1024, a panel 40 pixels high along the bottom
};

// The help window opens at its wanted size, no larger than the free area, in the
// middle of the screen and wholly inside the free area; the user may resize it.
TEST_F(FreeArea, helpWindow_standsWholeInsideTheFreeArea_andStaysResizable)
{
    const QRect area = ScreenPanel::freeArea();
    ASSERT_LT(area.height(), ScreenPanel::screen().height());
    QTemporaryDir folder;
    HelpDialog dlgCommon;
    dlgCommon.HelpFile = folder.path();
    dlgCommon.HelpCommand = HelpDialog::cdlHelpIndex;
    dlgCommon.ShowHelp();
    HelpWindow *window = dlgCommon.window();
    ASSERT_NE(window, nullptr);
    const auto expected = [&] {
        const QSize wanted = HelpWindow::WantedSize.grownBy(frameMargins(*window));
        return FramePlace::centred(wanted, ScreenPanel::screen(), area);
    };
    const auto describe = [&] {
        const QRect f = window->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4 in an area of %5x%6")
            .arg(f.x())
            .arg(f.y())
            .arg(f.width())
            .arg(f.height())
            .arg(area.width())
            .arg(area.height())
            .toStdString();
    };
    ASSERT_TRUE(framedAndPlaced(*window, [&] { return window->frameGeometry() == expected(); })) << describe();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << describe();
    EXPECT_EQ(window->frameGeometry().size(),
              HelpWindow::WantedSize.grownBy(frameMargins(*window)).boundedTo(area.size()));

    // Resizable either way, as a user expects.
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(300, 200));
}

// Find's frame stands at the bottom right of the free area: 200 twips in from its
// right edge and 400 up from its bottom edge, whatever size its captions gave it; a
// frame too wide for the 200 twips keeps its left edge on the area instead.
TEST_F(FreeArea, find_standsAtTheBottomRightOfTheFreeArea_byItsWholeFrame)
{
    const QRect area = ScreenPanel::freeArea();
    ViewScreenHarness h;
    h.open(QStringLiteral("Artist"));
    h.host->runOperation(QStringLiteral("mnuEditFind"));
    frmFind *dialog = h.views->findDialog();
    ASSERT_NE(dialog, nullptr);
    const auto right = [&] {
        return std::max(area.right() - Twips::toPixels(200), area.left() + dialog->frameGeometry().width() - 1);
    };
    const int bottom = area.bottom() - Twips::toPixels(400);
    const auto describe = [&] {
        const QRect f = dialog->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4, wanted to end at %5,%6 in an area of %7x%8")
            .arg(f.x())
            .arg(f.y())
            .arg(f.width())
            .arg(f.height())
            .arg(right())
            .arg(bottom)
            .arg(area.width())
            .arg(area.height())
            .toStdString();
    };
    ASSERT_TRUE(framedAndPlaced(*dialog, [&] {
        return dialog->frameGeometry().right() == right() && dialog->frameGeometry().bottom() == bottom;
    })) << describe();
    EXPECT_TRUE(area.contains(dialog->frameGeometry())) << describe();
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace
