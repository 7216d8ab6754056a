// The pictures of the player's transport buttons: the seek buttons point away from
// each other, and the symmetric pictures stay symmetric.
#include "player/ui/PlayerFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage pictureOf(const QIcon &icon)
{
    return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference in any channel between two pictures (all of 255 when their sizes differ).
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

} // namespace

TEST(TransportPictures, mirroredPictures_matchTheirPartners)
{
    QFrame fraPlayer;
    PlayerFrame frame(&fraPlayer, nullptr, nullptr);
    const struct
    {
        const char *key;
        const char *mirrorKey;
    } cases[] = {
        {"Rewind", "Forward"}, {"Prev", "Next"}, {"Pause", "Pause"}, {"Stop", "Stop"}, {"Eject", "Eject"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QImage picture = pictureOf(frame.transportButton(c.key)->icon());
        const QImage partner = pictureOf(frame.transportButton(c.mirrorKey)->icon());
        ASSERT_EQ(picture.size(), QSize(48, 48));
        EXPECT_GT(inkedPixels(picture), 100);
        EXPECT_LE(largestDifference(picture.mirrored(true, false), partner), 8);
    }
    // The hold buttons show the seek buttons' pictures.
    for (const auto &[hold, key] : {std::pair{"cmdRewind", "Rewind"}, std::pair{"cmdFF", "Forward"}}) {
        SCOPED_TRACE(hold);
        EXPECT_EQ(
            largestDifference(pictureOf(frame.holdButton(hold)->icon()), pictureOf(frame.transportButton(key)->icon())),
            0);
    }
}
