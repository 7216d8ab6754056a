// Walks every window of the program on a screen of 1280x1024 with a panel 40 pixels
// high along its bottom: each window's whole frame stands inside the free area. CTest
// runs it at the screen's own scale and with QT_SCALE_FACTOR=2, where the free area
// is 640x492 logical pixels.
#include "core/ui/WindowPlacement.h"
#include "tests/fixtures/ScreenPanel.h"
#include "tests/mainwindow/WindowWalk.h"

#include <QTest>

#include <gtest/gtest.h>

// Names the window in a failure message (TextFitWalkTest.cpp).
void PrintTo(const QString &text, std::ostream *out);

namespace {

class FreeAreaWalk : public ::testing::TestWithParam<QString>
{};

TEST_P(FreeAreaWalk, theWindowsWholeFrameStandsInsideTheFreeArea)
{
    ScreenPanel panel;
    const QRect area = ScreenPanel::freeArea();
    ASSERT_LT(area.height(), ScreenPanel::screen().height());
    WindowWalk walk(WindowWalk::Screens::Platform);
    QWidget *window = walk.open(GetParam());
    ASSERT_NE(window, nullptr) << "cannot open " << GetParam().toStdString();
    // A window with a frame is framed before it takes its place by it.
    if (!(window->windowFlags() & Qt::FramelessWindowHint))
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(*window).isNull(); }, 10000));
    // A window placed by its frame takes its place once it is framed.
    QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }, 2000);
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << GetParam().toStdString() << ": frame at " << frame.x() << "," << frame.y()
                                      << " of " << frame.width() << "x" << frame.height() << ", free area "
                                      << area.width() << "x" << area.height() << " at " << area.x() << "," << area.y();
    walk.close(window);
}

// Every window of the walk but the bar's property page: the bar designer's tool, not
// a window of the program, keeps the fixed size of its design.
QStringList windows()
{
    QStringList names = WindowWalk::names();
    names.removeAll(QStringLiteral("bar property page"));
    return names;
}

std::string testName(const ::testing::TestParamInfo<QString> &info)
{
    std::string name;
    for (const QChar c : info.param)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, FreeAreaWalk, ::testing::ValuesIn(windows()), testName);

} // namespace
