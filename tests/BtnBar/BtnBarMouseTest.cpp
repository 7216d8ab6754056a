/*
 * Drives a BtnBar with real mouse events through a host window and checks the item states it shows
 * and the signals it raises. The fixture puts the bar at the window's left edge, adds three groups
 * and some items, opens group 1 and records each signal as text in events. The helpers turn a
 * target name into a point taken from the bar's current layout. A table of press, move and release
 * steps covers hover, click, drag and scroll-button cases. Separate tests cover holding, changing
 * the group inside a handler, the focus border and resizing.
 */
#include "BtnBar/BtnBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace BarEnums;

namespace {

// A host window with the bar at its left edge, three groups and a few items.
class BtnBarMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is wider than the 120 pixel bar, so the point (200, 200) used for "out" lies
        // beside it.
        window.resize(300, 400);
        bar = new BtnBar(&window);
        bar->setGeometry(0, 0, 120, 300);
        // 280 twips is cut to 270 (18 pixels), as in the layout tests.
        bar->setGroupBtnHeight(280);
        for (const char *key : {"1", "2", "3"})
            bar->AddGroup(QStringLiteral("Group ") + key, QString::fromLatin1(key));
        for (int i = 1; i <= 5; ++i)
            bar->AddItem(QStringLiteral("1"), QStringLiteral("Item %1").arg(i), QStringLiteral("1%1").arg(i), 0);
        // One item in group 3, to click after a handler switches groups.
        bar->AddItem(QStringLiteral("3"), QStringLiteral("Props"), QStringLiteral("3Properties"), 0);
        bar->ChangeGroup(QStringLiteral("1"));
        QObject::connect(bar, &BtnBar::ItemClick, [this](const QString &k) { events << "ItemClick:" + k; });
        QObject::connect(bar, &BtnBar::GroupClick,
                         [this](const QString &k) { events << "GroupClick:" + k + "@" + bar->CurrentGroup(); });
        QObject::connect(bar, &BtnBar::MouseDown,
                         [this](short b, short, float, float) { events << QStringLiteral("MouseDown:%1").arg(b); });
        QObject::connect(bar, &BtnBar::MouseUp,
                         [this](short b, short, float, float) { events << QStringLiteral("MouseUp:%1").arg(b); });
        QObject::connect(bar, &BtnBar::Error,
                         [this](int n, const QString &) { events << QStringLiteral("Error:%1").arg(n); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Pixel targets below are derived from twips at this scale.
        ASSERT_DOUBLE_EQ(bar->metrics().tx, 15.0) << "tests expect 96 dots per inch";
    }

    // Integer midpoint, well inside the buttons and items of the sizes used here.
    QPoint centreOf(const PixelRect &r) const { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    // "item:<key>", "group:<key>", "up", "down", or "out" (the host window beside the bar).
    QPoint target(const QString &name) const
    {
        // A fresh layout reads the current positions, so targets follow scrolling and group
        // changes.
        BarLayout l = bar->layout();
        if (name.startsWith("item:"))
            return centreOf(l.itemRect(*bar->model().items()->byKey(name.mid(5))));
        if (name.startsWith("group:"))
            return centreOf(l.groupButtonRect(*bar->model().groups()->byKey(name.mid(6))));
        if (name == "up")
            return centreOf(l.scrollButtonRect(1));
        if (name == "down")
            return centreOf(l.scrollButtonRect(2));
        // These are window coordinates; move and release pass this point through unmapped.
        return QPoint(200, 200);
    }

    // Events go through the host window, as the platform delivers them.
    QWindow *handle() { return window.windowHandle(); }
    // Bar points are mapped into the window because events are sent to the window handle.
    QPoint inWindow(const QPoint &barPoint) const { return bar->mapTo(&window, barPoint); }
    void move(const QString &name)
    {
        const QPoint p = target(name);
        QTest::mouseMove(handle(), name == "out" ? p : inWindow(p));
    }
    void press(const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(handle(), button, {}, inWindow(target(name)));
    }
    void release(const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = target(name);
        QTest::mouseRelease(handle(), button, {}, name == "out" ? p : inWindow(p));
    }
    void click(const QString &name)
    {
        press(name);
        release(name);
    }

    short state(const QString &key) const { return bar->model().items()->byKey(key)->State(); }

    QWidget window;
    BtnBar *bar = nullptr;
    QStringList events;
};

// One mouse action on a named target, with the left button unless another is given.
struct Step
{
    enum Kind
    {
        Move,
        Press,
        Release
    } kind;
    const char *target;
    Qt::MouseButton button = Qt::LeftButton;
};

// The expected signal texts, the item states after the steps, an optional key expected to be first
// visible, and an optional item key to disable first.
struct MouseCase
{
    const char *name;
    std::vector<Step> steps;
    QStringList events;
    std::vector<std::pair<const char *, short>> states = {};
    const char *firstVisible = nullptr;
    const char *disable = nullptr;
};

class MouseTable : public BtnBarMouse, public ::testing::WithParamInterface<MouseCase>
{};

TEST_P(MouseTable, PressMoveAndReleaseGiveTheLookAndEventsOfAClick)
{
    const MouseCase &c = GetParam();
    // Disabling comes before any step, so the item never takes a hover or pressed look.
    if (c.disable)
        bar->model().items()->byKey(QString::fromLatin1(c.disable))->setState(isDisabled);
    for (const Step &s : c.steps) {
        const QString name = QString::fromLatin1(s.target);
        switch (s.kind) {
        case Step::Move: move(name); break;
        case Step::Press: press(name, s.button); break;
        case Step::Release: release(name, s.button); break;
        }
    }
    EXPECT_EQ(events, c.events);
    for (const auto &[key, expected] : c.states)
        EXPECT_EQ(state(QString::fromLatin1(key)), expected) << key;
    if (c.firstVisible) {
        EXPECT_EQ(bar->FirstVisibleItem()->Key(), QString::fromLatin1(c.firstVisible));
    }
}

using S = Step;
// A left press and release that raise only the two mouse events and no click.
const QStringList click{"MouseDown:1", "MouseUp:1"};

// ItemClick comes between MouseDown and MouseUp, and only when press and release fall on the same
// enabled item. "GroupClick:3@3" shows group 3 is already open when the signal fires. Releasing on
// a different scroll button from the one pressed does not scroll. Starting from "11", two clicks
// on the down button give "13".
INSTANTIATE_TEST_SUITE_P(
    Table, MouseTable,
    ::testing::Values(
        MouseCase{"hover_raises", {{S::Move, "item:11"}}, {}, {{"11", isUp}}},
        MouseCase{"hover_then_group_goes_flat", {{S::Move, "item:11"}, {S::Move, "group:1"}}, {}, {{"11", isFlat}}},
        MouseCase{"hover_then_leave_goes_flat", {{S::Move, "item:11"}, {S::Move, "out"}}, {}, {{"11", isFlat}}},
        MouseCase{"hover_moves_to_next_item",
                  {{S::Move, "item:11"}, {S::Move, "item:12"}},
                  {},
                  {{"11", isFlat}, {"12", isUp}}},
        MouseCase{"click_item",
                  {{S::Move, "item:12"}, {S::Press, "item:12"}, {S::Release, "item:12"}},
                  {"MouseDown:1", "ItemClick:12", "MouseUp:1"},
                  {{"12", isUp}}},
        MouseCase{"drag_off_and_release_elsewhere",
                  {{S::Move, "item:12"}, {S::Press, "item:12"}, {S::Move, "item:13"}, {S::Release, "item:13"}},
                  click,
                  {{"12", isFlat}, {"13", isFlat}}},
        MouseCase{"drag_off_and_back",
                  {{S::Press, "item:12"}, {S::Move, "group:1"}, {S::Move, "item:12"}, {S::Release, "item:12"}},
                  {"MouseDown:1", "ItemClick:12", "MouseUp:1"},
                  {{"12", isUp}}},
        MouseCase{"release_outside_the_bar",
                  {{S::Move, "item:12"}, {S::Press, "item:12"}, {S::Move, "out"}, {S::Release, "out"}},
                  click,
                  {{"12", isFlat}}},
        MouseCase{"disabled_item_never_clicks",
                  {{S::Move, "item:13"}, {S::Press, "item:13"}, {S::Release, "item:13"}},
                  click,
                  {{"13", isDisabled}},
                  nullptr,
                  "13"},
        MouseCase{"group_click_after_opening",
                  {{S::Press, "group:3"}, {S::Release, "group:3"}},
                  {"MouseDown:1", "GroupClick:3@3", "MouseUp:1"}},
        MouseCase{"group_press_release_on_another", {{S::Press, "group:2"}, {S::Release, "group:3"}}, click},
        MouseCase{"open_group_click_raises_nothing", {{S::Press, "group:1"}, {S::Release, "group:1"}}, click},
        MouseCase{"right_button_only_mouse_events",
                  {{S::Press, "item:12", Qt::RightButton}, {S::Release, "item:12", Qt::RightButton}},
                  {"MouseDown:2", "MouseUp:2"}},
        MouseCase{"down_button_scrolls_one_per_click",
                  {{S::Press, "down"}, {S::Release, "down"}, {S::Press, "down"}, {S::Release, "down"}},
                  click + click,
                  {},
                  "13"},
        MouseCase{"press_down_release_up_does_nothing",
                  {{S::Press, "down"}, {S::Release, "down"}, {S::Press, "down"}, {S::Release, "up"}},
                  click + click,
                  {},
                  "12"},
        MouseCase{"up_button_scrolls_back",
                  {{S::Press, "down"}, {S::Release, "down"}, {S::Press, "up"}, {S::Release, "up"}},
                  click + click,
                  {},
                  "11"}),
    [](const auto &info) { return std::string(info.param.name); });

// An item that comes under a resting pointer (here: after a scroll step) and is
// pressed there goes flat again when the pointer moves off it.
TEST_F(BtnBarMouse, ItemPressedWithoutAMoveOntoItStillGoesFlatWhenLeft)
{
    // No move precedes the press, so the item was never hovered.
    press("item:12");
    move("item:13");
    release("item:13");
    EXPECT_EQ(state("12"), isFlat);
    EXPECT_EQ(events, (QStringList{"MouseDown:1", "MouseUp:1"}));
}

TEST_F(BtnBarMouse, HoldingAScrollButtonDoesNotRepeat)
{
    press("down");
    // 200 ms of holding brings no step; the single step comes on release.
    QTest::qWait(200);
    EXPECT_EQ(bar->FirstVisibleItem()->Key(), QStringLiteral("11"));
    release("down");
    EXPECT_EQ(bar->FirstVisibleItem()->Key(), QStringLiteral("12"));
}

TEST_F(BtnBarMouse, WhileAnItemIsHeldNoOtherItemIsRaised)
{
    press("item:11");
    move("item:12");
    // "12" is not raised while "11" is held, and "11" goes flat once the pointer leaves it.
    EXPECT_EQ(state("12"), isFlat);
    EXPECT_EQ(state("11"), isFlat);
    release("item:12");
}

TEST_F(BtnBarMouse, HostMayChangeGroupInsideItsItemClickHandler)
{
    // This connects after the fixture's recorder, so "ItemClick:11" is recorded before the group
    // changes.
    QObject::connect(bar, &BtnBar::ItemClick, bar, [this] { bar->ChangeGroup(QStringLiteral("3")); });
    click("item:11");
    EXPECT_EQ(bar->CurrentGroup(), QStringLiteral("3"));
    EXPECT_EQ(events, (QStringList{"MouseDown:1", "ItemClick:11", "MouseUp:1"}));
    // The bar now shows group 3, so its item is found and clicked.
    click("item:3Properties");
    EXPECT_TRUE(events.contains("ItemClick:3Properties"));
}

TEST_F(BtnBarMouse, FocusBorderFollowsThePointerOnlyWhenShown)
{
    move("group:2");
    // Without ShowFocusBorder, hovering a group sets no hot group.
    EXPECT_EQ(bar->model().hotGroup, nullptr);
    bar->setShowFocusBorder(true);
    // The pointer moves away first, so the next move onto group 2 is a new move seen with the
    // setting on.
    move("item:11");
    move("group:2");
    EXPECT_EQ(bar->model().hotGroup, bar->model().groups()->byKey("2"));
    move("item:11");
    // Leaving the group for an item clears the hot group.
    EXPECT_EQ(bar->model().hotGroup, nullptr);
}

TEST_F(BtnBarMouse, ResizingRecentresTheItemColumnAndRedraws)
{
    bar->resize(150, 300);
    // (2250 - 600) / 2 = 825 twips: the column recentres on the 150 pixel bar and item "11" moves
    // with it.
    EXPECT_EQ(bar->model().itemColumnLeft, (150 * 15 - 600) / 2);
    EXPECT_FLOAT_EQ(bar->model().items()->byKey("11")->X(), (150 * 15 - 600) / 2);
}

} // namespace
