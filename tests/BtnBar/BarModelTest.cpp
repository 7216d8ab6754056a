/*
 * Checks the BtnBar model operations a host calls: adding, removing and clearing groups and items,
 * changing the open group, and the start values of its properties. Failures do not throw here.
 * Each one is recorded and read back through takeAutomationError, which lastError reduces to its
 * number. The tests read the group and item collections directly to check order and membership.
 */
#include "BtnBar/BtnBar.h"

#include <gtest/gtest.h>

using namespace BarEnums;

namespace {

// Yields 0 when no error was recorded, as after a successful call.
int lastError(BtnBar &bar)
{
    return bar.takeAutomationError().value(QStringLiteral("number")).toInt();
}

// Group keys in collection order, used to see where a group was inserted.
QStringList groupKeys(BtnBar &bar)
{
    QStringList out;
    for (const auto &g : bar.model().groups()->objects())
        out << g->Key();
    return out;
}

TEST(BtnBarModel, FirstGroupAddedOpensAndALaterFirstPositionDoesNotChangeIt)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("CD Player"), QStringLiteral("1"));
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("1"));
    // Position 1 inserts before "1", yet the open group stays the first one added.
    bar.AddGroup(QStringLiteral("Edit"), QStringLiteral("3"), 1);
    EXPECT_EQ(groupKeys(bar), (QStringList{"3", "1"}));
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("1"));
}

TEST(BtnBarModel, GroupKeyTakenInOtherCaseFailsButAnItemMayShareIt)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("View"), QStringLiteral("View"));
    // Group keys are unique regardless of case: "VIEW" fails with 457 and no group is added.
    bar.AddGroup(QStringLiteral("again"), QStringLiteral("VIEW"));
    EXPECT_EQ(lastError(bar), 457);
    EXPECT_EQ(bar.model().groups()->count(), 1);
    // Items have their own keys, so "VIEW" is free for an item; the group argument "View" names
    // the existing group.
    bar.AddItem(QStringLiteral("View"), QStringLiteral("x"), QStringLiteral("VIEW"), 0);
    EXPECT_EQ(lastError(bar), 0);
    EXPECT_EQ(bar.model().items()->count(), 1);
    // A new item starts flat.
    EXPECT_EQ(bar.model().items()->at(1)->State(), isFlat);
}

TEST(BtnBarModel, InsertingAtTheFirstVisibleItemMakesTheNewItemFirstVisible)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("g"), QStringLiteral("g"));
    bar.AddItem(QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("a"), 0);
    bar.AddItem(QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("b"), 0);
    // "b" at position 2 is first visible; inserting "n" at that position puts it in b's place, so
    // "n" becomes first visible.
    bar.setFirstVisibleItem(bar.model().items()->at(2));
    bar.AddItem(QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("n"), 0, 2);
    EXPECT_EQ(bar.FirstVisibleItem()->Key(), QStringLiteral("n"));
}

// Membership is exact (case significant) although lookups ignore case.
TEST(BtnBarModel, RemoveGroupTakesOnlyItemsSpelledLikeTheArgument)
{
    for (const QString &argument : {QStringLiteral("Edit"), QStringLiteral("EDIT")}) {
        BtnBar bar;
        bar.AddGroup(QStringLiteral("Edit"), QStringLiteral("Edit"));
        bar.AddGroup(QStringLiteral("Other"), QStringLiteral("Other"));
        bar.AddItem(QStringLiteral("Edit"), QStringLiteral("a"), QStringLiteral("a"), 0);
        bar.AddItem(QStringLiteral("EDIT"), QStringLiteral("b"), QStringLiteral("b"), 0);
        // The group is found regardless of case either way, but only items whose group string
        // matches the argument exactly are removed: "Edit" removes "a" and "EDIT" removes "b".
        bar.RemoveGroup(argument);
        EXPECT_EQ(lastError(bar), 0) << argument.toStdString();
        EXPECT_EQ(groupKeys(bar), QStringList{"Other"}) << argument.toStdString();
        ASSERT_EQ(bar.model().items()->count(), 1) << argument.toStdString();
        EXPECT_EQ(bar.model().items()->at(1)->Key(), argument == "Edit" ? QStringLiteral("b") : QStringLiteral("a"));
        // The removed open group is still the open group until ChangeGroup.
        EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("Edit"));
    }
}

TEST(BtnBarModel, RemovingAnAbsentKeyFailsWith5AfterRemovingTheMatchingItems)
{
    BtnBar bar;
    // An item may name a group that does not exist.
    bar.AddItem(QStringLiteral("ghost"), QStringLiteral("a"), QStringLiteral("a"), 0);
    // The matching items are removed first, and only then does the missing group give error 5.
    bar.RemoveGroup(QStringLiteral("ghost"));
    EXPECT_EQ(lastError(bar), 5);
    EXPECT_EQ(bar.model().items()->count(), 0);
    bar.RemoveItem(QStringLiteral("nothing"));
    EXPECT_EQ(lastError(bar), 5);
}

TEST(BtnBarModel, ChangeGroupTakesANumberKeyAsTextAndIgnoresCase)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("Edit"), QStringLiteral("Edit"));
    bar.AddGroup(QStringLiteral("Three"), QStringLiteral("3"));
    // A number passed as its text finds the group keyed "3".
    bar.ChangeGroup(QString::number(3));
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("3"));
    // Lookup ignores case, but CurrentGroup reports the key as stored, "Edit".
    bar.ChangeGroup(QStringLiteral("edit"));
    EXPECT_EQ(lastError(bar), 0);
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("Edit"));
}

// A failed ChangeGroup changes nothing: the scroll position and the hot group
// stay as drawn, so the stale positions of items above the first visible one
// cannot be hit.
TEST(BtnBarModel, ChangeGroupWithUnknownKeyLeavesEverythingAsItWas)
{
    BtnBar bar;
    // A 120 x 300 pixel bar shows only some of the six items, so a scroll down is possible.
    bar.resize(120, 300);
    bar.AddGroup(QStringLiteral("g"), QStringLiteral("g"));
    for (int i = 1; i <= 6; ++i)
        bar.AddItem(QStringLiteral("g"), QString::number(i), QString::number(i), 0);
    bar.ChangeGroup(QStringLiteral("g"));
    BarLayout l = bar.layout();
    l.scrollDown();
    // After one scroll and a redraw, item "2" is first visible and scrolledDown is set.
    bar.RedrawAll();
    const CItemPtr first = bar.FirstVisibleItem();
    const CItemPtr hot = bar.model().items()->at(3);
    // The hot group is set by hand so the test can see that a failed change keeps it.
    bar.model().hotGroup = bar.model().groups()->at(1);

    bar.ChangeGroup(QStringLiteral("nope"));
    EXPECT_EQ(lastError(bar), 5);
    EXPECT_EQ(bar.FirstVisibleItem(), first);
    EXPECT_TRUE(bar.model().scrolledDown);
    EXPECT_EQ(bar.model().hotGroup, bar.model().groups()->at(1));
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("g"));
    // The item drawn first is the one found at the top of the item area.
    const float x = bar.model().itemColumnLeft + 30;
    const float y = bar.model().itemAreaTop + 30;
    // HitTest resolves the top of the item area to the first visible item, not to item "1" at its
    // stale place.
    EXPECT_EQ(bar.HitTest(x, y), first->Key());
}

TEST(BtnBarModel, ChangeGroupOfTheOpenGroupScrollsBackToItsFirstItem)
{
    BtnBar bar;
    bar.resize(120, 300);
    bar.AddGroup(QStringLiteral("g"), QStringLiteral("g"));
    for (int i = 1; i <= 6; ++i)
        bar.AddItem(QStringLiteral("g"), QString::number(i), QString::number(i), 0);
    bar.ChangeGroup(QStringLiteral("g"));
    bar.layout().scrollDown();
    bar.RedrawAll();
    ASSERT_EQ(bar.FirstVisibleItem()->Key(), QStringLiteral("2"));
    // Changing to the group already open resets the scroll to its first item.
    bar.ChangeGroup(QStringLiteral("g"));
    EXPECT_EQ(bar.FirstVisibleItem()->Key(), QStringLiteral("1"));
    EXPECT_FALSE(bar.model().scrolledDown);
}

TEST(BtnBarModel, ClearRemovesEverythingButKeepsTheOpenGroupObject)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("g"), QStringLiteral("g"));
    bar.AddItem(QStringLiteral("g"), QStringLiteral("a"), QStringLiteral("a"), 0);
    bar.Clear();
    EXPECT_EQ(bar.model().groups()->count(), 0);
    EXPECT_EQ(bar.model().items()->count(), 0);
    // Both collections are empty, yet CurrentGroup still reports "g".
    EXPECT_EQ(bar.CurrentGroup(), QStringLiteral("g"));
}

TEST(BtnBarModel, StartValuesAreThoseOfANewBar)
{
    BtnBar bar;
    // Sizes are in twips, so ItemHeight 600 is 40 pixels at 15 twips per pixel.
    EXPECT_EQ(bar.BorderStyle(), bsSunken);
    EXPECT_EQ(bar.ItemHeight(), 600);
    EXPECT_EQ(bar.ItemWidth(), 600);
    EXPECT_EQ(bar.ItemCaptionPos(), icBottom);
    EXPECT_EQ(bar.ImageList(), QString());
    EXPECT_TRUE(bar.ShowCaptions());
    EXPECT_EQ(bar.BackColor(), 0x80000010u);
    EXPECT_EQ(bar.ItemVertGap(), 200);
    EXPECT_EQ(bar.GroupBtnVGap(), 0);
    EXPECT_EQ(bar.BorderVGap(), 15);
    EXPECT_EQ(bar.BorderHGap(), 15);
    EXPECT_FALSE(bar.ShowFocusBorder());
    EXPECT_EQ(bar.GroupBtnHeight(), 300);
    EXPECT_EQ(bar.ScrollBtnSize(), 195);
    EXPECT_EQ(bar.ScrollBtnVGap(), 30);
    EXPECT_EQ(bar.ScrollBtnHGap(), 60);
    EXPECT_EQ(bar.ItemTextColor(), 0x8000000Eu);
    // With no group added, CurrentGroup is empty and HitTest finds no key.
    EXPECT_EQ(bar.CurrentGroup(), QString());
    EXPECT_EQ(bar.HitTest(100, 100), QString());
}

} // namespace
