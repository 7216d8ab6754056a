/*
 * Checks the geometry BarLayout computes over a BarModel, BarMetrics and fixed text metrics. It
 * covers where group buttons stack above and below the open group, where the item area begins and
 * ends, how items fill rows and are hit, and how scrolling moves the first visible item. The
 * fixture fills the model and metrics. open() then calls centreItemColumn, resets the scroll
 * state, and runs layoutGroups and layoutAndPaint in that order. Positions are read back from the
 * model, so a new BarLayout built for each query sees the results of earlier passes.
 */
#include "BarTestSupport.h"

#include "BtnBar/BarLayout.h"

#include <gtest/gtest.h>

using namespace BarEnums;

namespace {

// The main window's settings on a bar 120 x 300 pixels at 15 twips per pixel.
class BarLayoutTest : public ::testing::Test
{
protected:
    // Width and height are in twips: 1800 x 4500 is 120 x 300 pixels at 15 twips per pixel. A
    // group height of 280 is not a whole number of pixels at that scale (18.67), which the worked
    // example depends on.
    void SetUp() override
    {
        model.settings.groupBtnHeight = 280;
        model.settings.groupBtnVGap = 0;
        metrics.width = 1800;
        metrics.height = 4500;
        // Three groups keyed "1", "2" and "3" with the same caption; the key decides which group
        // open() opens.
        for (const char *key : {"1", "2", "3"})
            model.addGroup(QStringLiteral("Group"), QString::fromLatin1(key));
    }

    // Keys are the group key followed by 1..count, so group "1" gets "11", "12", and so on. Every
    // caption is "Item", 4 characters and so 24 pixels wide under FixedTextMeasurer.
    void addItems(const QString &group, int count)
    {
        for (int i = 1; i <= count; ++i)
            model.addItem(group, QStringLiteral("Item"), group + QString::number(i), 0);
    }

    // Positions the tests read are written into model, so a layout built for each query sees what
    // an earlier layout computed.
    BarLayout layout() { return BarLayout(model, metrics, text); }

    void open(const QString &key)
    {
        BarLayout l = layout();
        // The scroll state is reset before laying out, so each case starts with the first item of
        // the open group at the top of the item area.
        l.centreItemColumn();
        model.firstVisibleItem.reset();
        model.scrolledDown = model.moreBelow = false;
        l.layoutGroups(model.groups()->byKey(key), nullptr);
        // With no canvas, the pass only computes positions.
        l.layoutAndPaint(nullptr);
    }

    QList<float> groupYs()
    {
        QList<float> ys;
        for (const auto &g : model.groups()->objects())
            ys << g->Y();
        return ys;
    }

    BarModel model;
    BarMetrics metrics;
    FixedTextMeasurer text;
};

TEST_F(BarLayoutTest, WorkedExampleOfTheMainWindow)
{
    open(QStringLiteral("2"));
    // 280 twips is cut to whole pixels: 18 x 15 = 270. Group 1 sits at BorderVGap plus one pixel
    // (30), and group 2 directly under it at 300. Group 3 goes to the bottom at 4500 - 15 - 15 -
    // 270 = 4200. The item area starts two pixels below the open group (300 + 270 + 30 = 600) and
    // ends one pixel above group 3 (4200 - 15).
    EXPECT_DOUBLE_EQ(layout().groupButtonHeight(), 270);
    for (const auto &g : model.groups()->objects())
        EXPECT_FLOAT_EQ(g->X(), 30);
    EXPECT_EQ(groupYs(), (QList<float>{30, 300, 4500 - 300}));
    EXPECT_EQ(model.itemAreaTop, 600);
    EXPECT_EQ(model.itemAreaBottom, 4500 - 315);
    EXPECT_EQ(model.currentGroup(), QStringLiteral("2"));
}

// One table row: settings, scale, the group opened, and the expected group tops and item area
// bounds, all in twips.
struct GroupCase
{
    const char *name;
    short groupBtnHeight;
    short groupBtnVGap;
    double twipsPerPixel;
    const char *open;
    QList<float> ys;
    int itemAreaTop;
    int itemAreaBottom;
};

class GroupGeometry : public BarLayoutTest, public ::testing::WithParamInterface<GroupCase>
{};

TEST_P(GroupGeometry, StacksGroupsAboveAndBelowTheOpenOne)
{
    const GroupCase &c = GetParam();
    model.settings.groupBtnHeight = c.groupBtnHeight;
    model.settings.groupBtnVGap = c.groupBtnVGap;
    // Both axes take the same scale; pixel rounding in each case happens at this scale.
    metrics.tx = metrics.ty = c.twipsPerPixel;
    open(QString::fromLatin1(c.open));
    EXPECT_EQ(groupYs(), c.ys);
    EXPECT_EQ(model.itemAreaTop, c.itemAreaTop);
    EXPECT_EQ(model.itemAreaBottom, c.itemAreaBottom);
}

// In gap_bottom_stack each lower group takes height plus gap (270 + 45 = 315), so group 3 is at
// 4500 - 30 - 315 + 45 = 4200 and group 2 at 3885. The item area then ends one pixel above group
// 2, at 3870, with no gap subtracted. In height_cut_to_whole_pixels, 280 / 12 = 23.3 pixels
// becomes 23 pixels = 276; the first top is 15 + 12 = 27 and the item area starts 24 (two pixels)
// below the open group.
INSTANTIATE_TEST_SUITE_P(Table, GroupGeometry,
                         ::testing::Values(
                             // Last group open: nothing below, the item area ends one pixel above the bottom.
                             GroupCase{"last_open_all_from_top", 280, 0, 15, "3", {30, 300, 570}, 870, 4485},
                             GroupCase{"gap_between_top_stack", 280, 45, 15, "3", {30, 345, 660}, 960, 4485},
                             // With a gap, the bottom stack still ends BorderVGap + 1 pixel above the bottom.
                             GroupCase{"gap_bottom_stack",
                                       280,
                                       45,
                                       15,
                                       "1",
                                       {30, 4500 - 15 - 15 - 2 * 315 + 45, 4500 - 15 - 15 - 315 + 45},
                                       330,
                                       4500 - 15 - 15 - 2 * 315 + 45 - 15},
                             // 280 at 12 twips per pixel is cut down to 276.
                             GroupCase{"height_cut_to_whole_pixels",
                                       280,
                                       0,
                                       12,
                                       "1",
                                       {27, 4500 - 15 - 12 - 2 * 276, 4500 - 15 - 12 - 276},
                                       27 + 276 + 24,
                                       4500 - 15 - 12 - 2 * 276 - 12},
                             // Height 0: text height (13 px) plus five pixels.
                             GroupCase{"height_from_text", 0, 0, 15, "3", {30, 300, 570}, 870, 4485}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BarLayoutTest, GroupRectanglesAndEdgeHits)
{
    open(QStringLiteral("1"));
    BarLayout l = layout();
    const auto g1 = model.groups()->at(1);
    const auto g2 = model.groups()->at(2);
    // In pixels: top and left 30 / 15 = 2, right 120 - 2 = 118, bottom (30 + 270) / 15 = 20. The
    // hits below show that the right and bottom edges are inside the button.
    EXPECT_EQ(l.groupButtonRect(*g1), (PixelRect{2, 2, 118, 20}));
    struct Hit
    {
        double x, y;
        CItemPtr expected;
    };
    const PixelRect r2 = l.groupButtonRect(*g2);
    // The rounding rows: 907 and 23 twips are 60.47 and 1.53 pixels, which fall into row 2. 22
    // twips is 1.47 pixels, rounds to row 1 and misses the button. r2.bottom + 1 hits group 3
    // because, with no gap, group 3's top is group 2's bottom.
    const QList<Hit> hits{
        {2 * 15, 2 * 15, g1},         // outermost top-left pixel
        {118 * 15, 20 * 15, g1},      // outermost bottom-right pixel
        {119 * 15, 10 * 15, nullptr}, // one pixel right of it
        {1 * 15, 10 * 15, nullptr},   // one pixel left of it
        {60 * 15, r2.top * 15.0, g2},
        {60 * 15, r2.bottom * 15.0, g2},
        {60 * 15, (r2.bottom + 1) * 15.0, model.groups()->at(3)},
        {60 * 15 + 7, 2 * 15 - 7, g1}, // twips round to the nearest pixel
        {60 * 15, 2 * 15 - 8, nullptr},
    };
    for (const Hit &h : hits)
        EXPECT_EQ(l.groupAt(h.x, h.y), h.expected) << h.x << "," << h.y;
}

TEST_F(BarLayoutTest, SharedEdgeRowBelongsToTheUpperGroup)
{
    open(QStringLiteral("3"));
    BarLayout l = layout();
    const PixelRect r1 = l.groupButtonRect(*model.groups()->at(1));
    // With group 3 open and no gap, group 1 ends at 300 twips (20 pixels), exactly where group 2
    // begins.
    ASSERT_EQ(r1.bottom, l.groupButtonRect(*model.groups()->at(2)).top);
    // The shared pixel row resolves to group 1.
    EXPECT_EQ(l.groupAt(60 * 15, r1.bottom * 15), model.groups()->at(1));
}

TEST_F(BarLayoutTest, ItemsFollowInRowsAndTheFirstThatReachesTheBottomIsCut)
{
    addItems(QStringLiteral("1"), 5);
    open(QStringLiteral("1"));
    // Item area 330 .. 4500 - 15 - 15 - 540 - 15; rows of 600 + 200 + 195.
    EXPECT_EQ(model.itemAreaTop, 330);
    // The column is centred: (1800 - 600) / 2 = 600 with ItemWidth 600.
    EXPECT_EQ(model.itemColumnLeft, 600);
    const auto &items = model.items()->objects();
    for (int i = 0; i < 5; ++i) {
        // Tops are 330, 1325, 2320, 3315 and 4310. The area ends at 3915, so later rows do not fit
        // and moreBelow is set, yet every item still gets a position.
        EXPECT_FLOAT_EQ(items[size_t(i)]->Y(), 330 + i * 995) << i;
        EXPECT_FLOAT_EQ(items[size_t(i)]->X(), 600) << i;
    }
    EXPECT_TRUE(model.moreBelow);
    EXPECT_EQ(model.firstVisibleItem, items[0]);
    // 600 / 15 = 40 and 330 / 15 = 22, and each side is 40 pixels long.
    EXPECT_EQ(layout().itemRect(*items[0]), (PixelRect{40, 22, 80, 62}));
}

TEST_F(BarLayoutTest, InvisibleItemsTakeNoRowAndItemsOfOtherGroupsAreSkipped)
{
    addItems(QStringLiteral("1"), 3);
    // Neither added item takes a row. The first belongs to group "2". The next line's item belongs
    // to "1 " with a trailing space, which is not group "1" because membership is exact. Both are
    // inserted at position 2.
    model.addItem(QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("other"), 0, 2);
    model.addItem(QStringLiteral("1 "), QStringLiteral("x"), QStringLiteral("spelled"), 0, 2);
    model.items()->byKey(QStringLiteral("11"))->setState(isInvisible);
    open(QStringLiteral("1"));
    // With "11" invisible, "12" takes the first row at 330 and becomes the first visible item.
    EXPECT_FLOAT_EQ(model.items()->byKey(QStringLiteral("12"))->Y(), 330);
    EXPECT_FLOAT_EQ(model.items()->byKey(QStringLiteral("13"))->Y(), 330 + 995);
    EXPECT_EQ(model.firstVisibleItem->Key(), QStringLiteral("12"));
}

TEST_F(BarLayoutTest, ItemHitsIncludeTheCaptionOnlyWhenCaptionsShow)
{
    addItems(QStringLiteral("1"), 1);
    open(QStringLiteral("1"));
    BarLayout l = layout();
    const auto item = model.items()->at(1);
    // r covers only the picture; the bottom caption lies under it.
    const PixelRect r = l.itemRect(*item);
    const double x = (r.left + 5) * 15.0;
    EXPECT_EQ(l.itemAt(r.left * 15.0, r.top * 15.0), item);
    EXPECT_EQ(l.itemAt(r.right * 15.0, r.bottom * 15.0), item);
    EXPECT_EQ(l.itemAt((r.right + 1) * 15.0, r.bottom * 15.0), nullptr);
    // The caption adds the text height of 13 pixels, so bottom + 13 still hits the item and bottom
    // + 14 does not.
    EXPECT_EQ(l.itemAt(x, (r.bottom + 13) * 15.0), item);
    EXPECT_EQ(l.itemAt(x, (r.bottom + 14) * 15.0), nullptr);
    // l reads the settings at call time, so the change applies without a new layout.
    model.settings.showCaptions = false;
    EXPECT_EQ(l.itemAt(x, (r.bottom + 1) * 15.0), nullptr);
    model.settings.showCaptions = true;
    model.settings.itemCaptionPos = icRight;
    // The item is laid out again so its place suits a caption on the right.
    open(QStringLiteral("1"));
    const PixelRect rr = l.itemRect(*item);
    // With the caption on the right, the item moves left to 4 pixels from the edge.
    EXPECT_EQ(rr.left, 4);
    EXPECT_EQ(l.itemAt((rr.right + 24) * 15.0, rr.top * 15.0), item); // "Item": 4 x 6 pixels
    EXPECT_EQ(l.itemAt((rr.right + 25) * 15.0, rr.top * 15.0), nullptr);
}

TEST_F(BarLayoutTest, ScrollingMovesOneShownItemAndShowsTheScrollButtons)
{
    addItems(QStringLiteral("1"), 6);
    open(QStringLiteral("1"));
    BarLayout l = layout();
    const auto &items = model.items()->objects();
    ASSERT_TRUE(model.moreBelow);
    EXPECT_FALSE(model.scrolledDown);
    // ScrollBtnSize 195 twips is 13 pixels.
    const PixelRect down = l.scrollButtonRect(2);
    EXPECT_EQ(down.right - down.left, 13);
    EXPECT_EQ(l.scrollButtonAt(down.left * 15.0, down.top * 15.0), 2);
    // Before the first scroll the up button is not shown, so its place hits nothing (0).
    EXPECT_EQ(l.scrollButtonAt(l.scrollButtonRect(1).left * 15.0, l.scrollButtonRect(1).top * 15.0), 0);

    // scrollDown changes firstVisibleItem at once; layoutAndPaint is needed to move the items.
    l.scrollDown();
    l.layoutAndPaint(nullptr);
    EXPECT_EQ(model.firstVisibleItem, items[1]);
    EXPECT_TRUE(model.scrolledDown);
    EXPECT_FLOAT_EQ(items[1]->Y(), 330);
    // Items above the first visible one keep their old places but are not hit.
    EXPECT_EQ(l.itemAt(items[0]->X() + 30, items[0]->Y() + 30), items[1]);

    // Ten more steps stop at the last item, items[5].
    for (int i = 0; i < 10; ++i)
        l.scrollDown();
    EXPECT_EQ(model.firstVisibleItem, items[5]);

    // Each step up moves back one item; scrolledDown clears only once the first item is reached
    // again.
    l.scrollUp();
    EXPECT_EQ(model.firstVisibleItem, items[4]);
    EXPECT_TRUE(model.scrolledDown);
    for (int i = 0; i < 4; ++i)
        l.scrollUp();
    EXPECT_EQ(model.firstVisibleItem, items[0]);
    EXPECT_FALSE(model.scrolledDown);
}

TEST_F(BarLayoutTest, APassThatFailsLeavesNoLayoutFlagSet)
{
    addItems(QStringLiteral("1"), 2);
    struct FailingCanvas : BarCanvas
    {
        void drawBorder(int) override {}
        void drawGroupButton(CItem &) override {}
        // Drawing any item throws part way through the pass.
        void drawItem(CItem &) override { throw AutomationError(481); }
        void drawScrollButtons() override {}
    } failing;
    BarLayout l = layout();
    EXPECT_THROW(l.layoutAndPaint(&failing), AutomationError);
    // The in-layout flag is cleared even though the pass ended in an exception, so the next pass
    // still places items.
    EXPECT_FALSE(model.inLayout);
    l.layoutAndPaint(nullptr);
    EXPECT_FLOAT_EQ(model.items()->at(2)->Y(), 330 + 995);
}

TEST_F(BarLayoutTest, TerminatingStopsEveryPass)
{
    addItems(QStringLiteral("1"), 1);
    // With terminating set, the pass leaves positions at their start value of 0.
    model.terminating = true;
    layout().layoutAndPaint(nullptr);
    EXPECT_FLOAT_EQ(model.items()->at(1)->Y(), 0);
}

} // namespace
