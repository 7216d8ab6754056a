#include "BtnBar/AutomationColour.h"
#include "BtnBar/BtnBar.h"
#include "BtnBar/PaintEffects.h"
#include "platform/control/ControlImageList.h"

#include <QIcon>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace BarEnums;

namespace {

QPixmap solid(QColor colour, QColor corner = QColor())
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    if (corner.isValid()) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.setPixelColor(x, y, corner);
    }
    return QPixmap::fromImage(image);
}

// A bar 120 x 260 pixels with the image list "imgNavBar" on its host window.
class BtnBarPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        images = new ControlImageList(QStringLiteral("imgNavBar"), &window);
        images->setMaskColor(0x00FF0000); // blue, as 0x00BBGGRR
        images->add(QStringLiteral("green"), solid(Qt::green, Qt::blue));
        bar = new BtnBar(&window);
        bar->setGeometry(0, 0, 120, 260);
        ASSERT_DOUBLE_EQ(bar->metrics().tx, 15.0) << "tests expect 96 dots per inch";
        bar->setImageList(QStringLiteral("IMGNAVBAR"));
        bar->setGroupBtnHeight(280);
        bar->setShowCaptions(false); // keeps the rows independent of fonts
        bar->setItemVertGap(300);
        for (const char *key : {"1", "2", "3"})
            bar->AddGroup(QStringLiteral("G"), QString::fromLatin1(key));
        for (int i = 1; i <= 4; ++i)
            bar->AddItem(QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("1%1").arg(i), 1);
        bar->setBackColor(0x000000FF); // red
        bar->ChangeGroup(QStringLiteral("1"));
        ASSERT_EQ(error(), 0);
    }

    int error() { return bar->takeAutomationError().value(QStringLiteral("number")).toInt(); }
    QRgb pixel(int x, int y) const { return bar->face().pixel(x, y) | 0xFF000000u; }
    QRgb system(int index) const { return AutomationColour::toColor(0x80000000u | index, bar->palette()).rgb(); }
    CItemPtr item(const char *key) { return bar->model().items()->byKey(QString::fromLatin1(key)); }

    QWidget window;
    ControlImageList *images = nullptr;
    BtnBar *bar = nullptr;
};

TEST(AutomationColour, ByteOrderAndSystemColours)
{
    const QPalette p;
    EXPECT_EQ(AutomationColour::toColor(0x0000FF, p).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(AutomationColour::toColor(0x00FF00, p).rgb(), qRgb(0, 255, 0));
    EXPECT_EQ(AutomationColour::toColor(0xFF0000, p).rgb(), qRgb(0, 0, 255));
    EXPECT_EQ(AutomationColour::toColor(0x80000010, p), p.color(QPalette::Dark));
    EXPECT_EQ(AutomationColour::toColor(0x8000000E, p), p.color(QPalette::HighlightedText));
    EXPECT_EQ(AutomationColour::toColor(0x80000012, p), p.color(QPalette::ButtonText));
}

TEST_F(BtnBarPaint, BackColorFillsTheFaceInItsByteOrder)
{
    EXPECT_EQ(pixel(5, 150), qRgb(255, 0, 0));
}

TEST_F(BtnBarPaint, SunkenBorderOnePixelInsideAndNoneWhenFlat)
{
    EXPECT_EQ(pixel(1, 100), system(21));   // left: 3-D dark shadow
    EXPECT_EQ(pixel(119, 100), system(20)); // right: 3-D highlight
    EXPECT_EQ(pixel(0, 100), qRgb(255, 0, 0));
    bar->setBorderStyle(bsFlat);
    EXPECT_EQ(pixel(1, 100), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(119, 100), qRgb(255, 0, 0));
}

TEST_F(BtnBarPaint, FlatStatePaintsRaisedEdgesOverInBackColor)
{
    const CItemPtr i = item("11");
    const PixelRect r = bar->layout().itemRect(*i);
    i->setState(isUp);
    bar->DrawItem(*i);
    EXPECT_EQ(pixel(r.left, r.top + 5), system(20));
    EXPECT_EQ(pixel(r.right, r.top + 5), system(21));
    i->setState(isFlat);
    bar->DrawItem(*i);
    EXPECT_EQ(pixel(r.left, r.top + 5), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(r.right, r.top + 5), qRgb(255, 0, 0));
}

TEST_F(BtnBarPaint, MaskColourOfABitmapIsTransparent)
{
    // Item 1 sits at 22 px; its 32 px picture is centred in the 40 px button.
    EXPECT_EQ(pixel(44 + 10, 22 + 4 + 10), qRgb(0, 255, 0));
    EXPECT_EQ(pixel(44 + 1, 22 + 4 + 1), qRgb(255, 0, 0));
}

TEST_F(BtnBarPaint, PictureIsClippedAtTheItemArea)
{
    // Item area ends at 3315 twips = 221 px; item 4's picture starts at 206 px.
    ASSERT_EQ(bar->model().itemAreaBottom, 3315);
    const CItemPtr last = item("14");
    ASSERT_FLOAT_EQ(last->Y(), 330 + 3 * 900);
    EXPECT_TRUE(bar->model().moreBelow);
    EXPECT_EQ(pixel(44 + 10, 220), qRgb(0, 255, 0));
    EXPECT_NE(pixel(44 + 10, 221), qRgb(0, 255, 0));
    EXPECT_NE(pixel(44 + 10, 230), qRgb(0, 255, 0));
}

TEST_F(BtnBarPaint, IconIsDrawnOverTheMaskColourAndClippedToo)
{
    QImage transparentCorner(32, 32, QImage::Format_ARGB32);
    transparentCorner.fill(qRgb(0, 128, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            transparentCorner.setPixelColor(x, y, Qt::transparent);
    images->add(QStringLiteral("icon"), QIcon(QPixmap::fromImage(transparentCorner)));
    for (const auto &i : bar->model().items()->objects())
        i->setImageIndex(2);
    bar->Refresh();
    ASSERT_EQ(error(), 0);
    EXPECT_EQ(pixel(44 + 10, 22 + 4 + 10), qRgb(0, 128, 0));
    EXPECT_EQ(pixel(44 + 1, 22 + 4 + 1), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(44 + 10, 220), qRgb(0, 128, 0));
    EXPECT_NE(pixel(44 + 10, 222), qRgb(0, 128, 0));
}

TEST_F(BtnBarPaint, DisabledItemShowsAnEmbossedPictureAndNoEdges)
{
    const CItemPtr i = item("11");
    i->setState(isDisabled);
    bar->Refresh();
    EXPECT_EQ(pixel(44 + 10, 22 + 4 + 10), system(16)); // shape in button shadow on a red bar
    const PixelRect r = bar->layout().itemRect(*i);
    EXPECT_EQ(pixel(r.left, r.top + 2), qRgb(255, 0, 0));
}

// The picture's shape stays on the bar, whatever its colour: the mask corner shows
// the bar, the shape its shadow, one pixel down and right of it the highlight.
TEST_F(BtnBarPaint, DisabledPictureKeepsItsShapeOnTheBarsColour)
{
    struct Case
    {
        const char *name;
        quint32 backColor;
    };
    for (const Case &c : {Case{"red bar", 0x000000FFu}, Case{"bar in button shadow", 0x80000010u}}) {
        SCOPED_TRACE(c.name);
        bar->setBackColor(c.backColor);
        item("11")->setState(isDisabled);
        bar->Refresh();
        ASSERT_EQ(error(), 0);
        const QRgb back = AutomationColour::toColor(c.backColor, bar->palette()).rgb();
        const QRgb inside = pixel(44 + 10, 22 + 4 + 10);
        EXPECT_NE(inside, back) << "the shape vanishes into the bar";
        EXPECT_EQ(pixel(44 + 1, 22 + 4 + 1), back) << "the mask colour stays transparent";
        EXPECT_EQ(pixel(44 + 32, 22 + 4 + 11), system(20)) << "highlight below and right of the shape";
        // The disabled caption is embossed in the same shadow.
        EXPECT_EQ(inside == system(16) || inside == system(21), true);
    }
}

// Hovering and pressing redraw one button at a time; each redraw first puts back
// the bar under the button, so captions never thicken and the face ends exactly as
// a full redraw leaves it.
TEST_F(BtnBarPaint, HoverAndPressInAndOut_changeNoPixel)
{
    bar->setShowCaptions(true);
    bar->RedrawAll();
    const QImage fresh = bar->face().copy();
    const CItemPtr i = item("11");
    const float x = i->X() + 300;
    const float y = i->Y() + 300;
    const float outside = -1500;
    for (int pass = 0; pass < 6; ++pass) {
        bar->handleMouseMove(0, 0, x, y);
        ASSERT_EQ(i->State(), isUp);
        bar->handleMouseMove(0, 0, outside, outside);
    }
    EXPECT_EQ(bar->face(), fresh) << "hover in and out changed the face";

    bar->handleMouseMove(0, 0, x, y);
    bar->handleMouseDown(1, 0, x, y);
    bar->handleMouseUp(1, 0, x, y);
    bar->handleMouseMove(0, 0, outside, outside);
    EXPECT_EQ(bar->face(), fresh) << "a press changed the face";
}

// On a face drawn at device pixel ratio 2, a logical pixel is a block of 2 x 2
// device pixels, and what lies outside the logical face is not drawn.
TEST(PaintEffects, aLogicalPixelCoversItsBlockOfDevicePixels)
{
    QImage face(20, 12, QImage::Format_RGB32); // 10 x 6 logical pixels
    face.setDevicePixelRatio(2.0);
    face.fill(Qt::white);
    EXPECT_EQ(PaintEffects::logicalSize(face), QSize(10, 6));
    const QRgb red = qRgb(255, 0, 0);
    PaintEffects::setLogicalPixel(face, 3, 4, red);
    PaintEffects::setLogicalPixel(face, 10, 0, red); // past the right edge
    PaintEffects::invertLogicalPixel(face, 0, 0);
    PaintEffects::blitWithMaskColour(face, 8, 1, 2, 1, solid(Qt::green, Qt::blue).toImage(), 0, 0, Qt::green);
    int red_ = 0, black = 0, blue = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb c = face.pixel(x, y) | 0xFF000000u;
            red_ += c == red;
            black += c == qRgb(0, 0, 0);
            blue += c == qRgb(0, 0, 255);
        }
    }
    EXPECT_EQ(PaintEffects::devicePixels(face, QRect(3, 4, 1, 1)), QRect(6, 8, 2, 2));
    EXPECT_EQ(face.pixel(6, 8) | 0xFF000000u, red);
    EXPECT_EQ(face.pixel(7, 9) | 0xFF000000u, red);
    EXPECT_EQ(red_, 4) << "one logical pixel, none past the edge";
    EXPECT_EQ(black, 4) << "the inverted logical pixel";
    EXPECT_EQ(face.pixel(1, 1) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(blue, 8) << "two logical pixels of the picture's blue corner";
    EXPECT_EQ(face.pixel(16, 2) | 0xFF000000u, qRgb(0, 0, 255));
    EXPECT_EQ(face.pixel(19, 3) | 0xFF000000u, qRgb(0, 0, 255));
}

// On a face at device pixel ratio 2 a picture is drawn at the face's own pixels: a
// picture made at that ratio keeps its finest detail, an icon is drawn at the
// doubled size; the mask colour stays transparent and the visible rows are kept.
TEST(PaintEffects, aPictureOnAFaceOfRatio2_isDrawnAtItsDevicePixels)
{
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), mask = qRgb(0, 255, 0);
    // 4 x 4 logical pixels at ratio 2: device pixels alternate black and the mask colour.
    QImage fine(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            fine.setPixel(x, y, (x + y) % 2 ? mask : black);
    QPixmap picture = QPixmap::fromImage(fine);
    picture.setDevicePixelRatio(2.0);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(fine));
    for (const QVariant &shown : {QVariant::fromValue(picture), QVariant::fromValue(icon)}) {
        SCOPED_TRACE(shown.typeName());
        QImage face(20, 12, QImage::Format_RGB32); // 10 x 6 logical pixels
        face.setDevicePixelRatio(2.0);
        face.fill(white);
        PaintEffects::drawPictureTransparent(face, 3, 1, 4, 4, 3, shown, QColor(mask));
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const bool inside = x >= 6 && x < 14 && y >= 2 && y < 8; // three visible rows
                const QRgb expected = inside && (x - 6 + y - 2) % 2 == 0 ? black : white;
                ASSERT_EQ(face.pixel(x, y) | 0xFF000000u, expected) << "device pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(BtnBarPaint, ImageIndexOutsideTheListDrawsNoPicture)
{
    for (short index : {short(0), short(2)}) {
        item("11")->setImageIndex(index);
        bar->Refresh();
        EXPECT_EQ(error(), 0);
        EXPECT_EQ(pixel(44 + 10, 22 + 4 + 10), qRgb(255, 0, 0)) << index;
    }
}

TEST_F(BtnBarPaint, DownScrollButtonShowsItsArrow)
{
    const PixelRect r = bar->layout().scrollButtonRect(2);
    // Row 3 of the 7 x 7 arrow is black across; the glyph sits 3 pixels in.
    EXPECT_EQ(pixel(r.left + 3, r.top + 3 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(r.left + 3 + 3, r.top + 3 + 5), qRgb(0, 0, 0));
    EXPECT_NE(pixel(r.left + 3, r.top + 3 + 5), qRgb(0, 0, 0));
}

TEST_F(BtnBarPaint, UpScrollButtonShowsItsArrowOnceTheBarIsScrolledDown)
{
    const PixelRect up = bar->layout().scrollButtonRect(1);
    // Row 1 of the up arrow is its tip (column 4), row 4 is black across.
    const QPoint tip(up.left + 3 + 3, up.top + 3 + 1);
    EXPECT_NE(pixel(tip.x(), tip.y()), qRgb(0, 0, 0)) << "no up button before the bar scrolls";

    const PixelRect down = bar->layout().scrollButtonRect(2);
    const float x = float((down.left + 2) * 15.0), y = float((down.top + 2) * 15.0);
    bar->handleMouseDown(1, 0, x, y);
    bar->handleMouseUp(1, 0, x, y);
    ASSERT_TRUE(bar->model().scrolledDown);
    const PixelRect shown = bar->layout().scrollButtonRect(1);
    EXPECT_EQ(pixel(shown.left + 3 + 3, shown.top + 3 + 1), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(shown.left + 3, shown.top + 3 + 4), qRgb(0, 0, 0));
    EXPECT_NE(pixel(shown.left + 3, shown.top + 3 + 1), qRgb(0, 0, 0));
}

// A picture that is neither a bitmap nor an icon fails the pass with 481; the
// pass unwinds, so the next redraw and the next click work.
TEST_F(BtnBarPaint, InvalidPictureFailsWith481AndTheBarRecovers)
{
    images->addPicture(QStringLiteral("bad"), QStringLiteral("not a picture"));
    item("12")->setImageIndex(2);
    bar->Refresh();
    EXPECT_EQ(error(), 481);
    EXPECT_FALSE(bar->model().inLayout);

    QStringList events;
    QObject::connect(bar, &BtnBar::Error, [&](int n, const QString &) { events << QStringLiteral("Error:%1").arg(n); });
    QObject::connect(bar, &BtnBar::ItemClick, [&](const QString &k) { events << "ItemClick:" + k; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const PixelRect r = bar->layout().itemRect(*item("12"));
    const QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const QPoint at = bar->mapTo(&window, p);
    QTest::mouseMove(window.windowHandle(), at);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(bar->model().pressedItem, nullptr);
    EXPECT_EQ(item("12")->State(), isFlat);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);

    item("12")->setImageIndex(1);
    bar->Refresh();
    EXPECT_EQ(error(), 0);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    // Hovering and pressing the broken item each reported the failure.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("ItemClick:12"));
    events.removeLast();
    events.removeDuplicates();
    EXPECT_EQ(events, QStringList{"Error:481"});
}

TEST_F(BtnBarPaint, ImageListNamingNoControlDrawsNoPictures)
{
    bar->setImageList(QStringLiteral("imgMissing"));
    bar->Refresh();
    EXPECT_EQ(error(), 0);
    EXPECT_EQ(bar->ImageListControl(), nullptr);
    EXPECT_EQ(pixel(44 + 10, 22 + 4 + 10), qRgb(255, 0, 0));
}

TEST_F(BtnBarPaint, SelectedItemIsFramedOnlyWhileTheHostIsDesigned)
{
    bar->setSelectedItem(item("11"));
    const PixelRect r = bar->layout().itemRect(*item("11"));
    bar->Refresh();
    const QRgb runTime = pixel(r.left + 2, r.top);
    bar->setAmbientUserMode(false);
    bar->Refresh();
    EXPECT_NE(pixel(r.left + 2, r.top), runTime);
}

} // namespace
