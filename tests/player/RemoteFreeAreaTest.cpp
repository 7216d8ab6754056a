// The remote player window on a screen of 1280x1024 with a panel 40 pixels high along
// its bottom: its whole frame stands inside the free area, wherever its place comes
// from. CTest runs it at the screen's own scale and again at QT_SCALE_FACTOR=2, where
// the free area is 640x492 logical pixels.
#include "core/ui/WindowPlacement.h"
#include "platform/desktop/Twips.h"
#include "player/RemotePlayer.h"
#include "player/ui/frmRemote.h"
#include "tests/fixtures/ScreenPanel.h"

#include <QTest>

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace {

class NoCommands : public RemoteCommands
{
public:
    void remoteButtonClicked(const QString &) override {}
    void remoteSeekPressed(bool) override {}
    void remoteSeekReleased() override {}
    void remoteVolumeChanged(int) override {}
    void remoteHelp() override {}
    bool remoteClosing(QPoint) override { return false; }
};

// Never placed, it stands near the lower right corner of the free area: its frame's
// top left 7735 twips in from the area's right edge and 2665 up from its bottom (a
// frame wider than that keeps its right edge on the area). A stored place stays as
// the user left it where the frame fits, else the frame is brought inside the area.
TEST(RemoteFreeArea, theFrameStandsInsideTheFreeArea_itsFirstPlaceMeasuredFromTheAreasCorner)
{
    ScreenPanel panel;
    const QRect area = ScreenPanel::freeArea();
    ASSERT_LT(area.height(), ScreenPanel::screen().height());
    const auto twips = [](int pixels) { return int(std::lround(Twips::fromPixels(pixels))); };
    struct Case
    {
        const char *what;
        std::optional<QPoint> stored; // in twips; none: never placed
        QPoint wanted;                // the frame's top left, in pixels
    };
    const QPoint corner = area.bottomRight() + QPoint(1, 1);
    const Case cases[] = {
        {"never placed", std::nullopt, corner - QPoint(Twips::toPixels(7735), Twips::toPixels(2665))},
        {"stored inside", QPoint(twips(area.left() + 30), twips(area.top() + 20)), area.topLeft() + QPoint(30, 20)},
        {"stored on the panel", QPoint(twips(area.left() + 40), twips(area.bottom() - 10)),
         QPoint(area.left() + 40, area.bottom() - 10)},
        {"stored past the bottom right", QPoint(999999, 999999), QPoint(999999, 999999)},
        {"stored past the top left", QPoint(-999999, -999999), QPoint(-999999, -999999)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NoCommands commands;
        frmRemote remote(commands);
        remote.placeAt(c.stored ? *c.stored : RemotePlayer::firstPlace(remote.screenArea()));
        remote.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(remote).isNull(); }, 10000));
        const auto expected = [&] {
            const QSize frame = remote.frameGeometry().size();
            return FramePlace::keptInside(QRect(c.wanted, frame), frame, area);
        };
        QTest::qWaitFor([&] { return remote.frameGeometry() == expected(); }, 5000);
        const QRect frame = remote.frameGeometry();
        EXPECT_EQ(frame, expected()) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                     << " in an area of " << area.width() << "x" << area.height();
        EXPECT_TRUE(area.contains(frame));
    }
}

} // namespace
