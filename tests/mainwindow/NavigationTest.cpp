/*
 * Checks NavigationItems: which screen the start key opens from a stored key, falling back within
 * its group, and the list's fixed shape of three groups and fifteen items.
 */
#include "mainwindow/NavigationItems.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationItems, StartKeyFallsBackToTheGroupsFirstScreen)
{
    struct Case
    {
        QString stored;
        bool magazines;
        bool commandLine;
        QString opened;
    };
    // A key's leading digit names its group: an unknown key opens that group's first screen (2CD
    // Title, 3Properties), an unknown group, an empty key or a command-line start opens 1CD
    // Player, and Magazine keys count only when magazines is true.
    const QList<Case> cases = {
        {"2Artist", false, false, "2Artist"},     {"3Track Title", true, false, "3Track Title"},
        {"2Artist", true, true, "1CD Player"},    {QString(), true, false, "1CD Player"},
        {"", true, false, "1CD Player"},          {"9Nothing", true, false, "1CD Player"},
        {"2Nothing", true, false, "2CD Title"},   {"3nothing", true, false, "3Properties"},
        {"2artist", true, false, "2CD Title"}, // keys are exact
        {"2Magazine", false, false, "2CD Title"}, {"3Magazine", false, false, "3Properties"},
        {"2Magazine", true, false, "2Magazine"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenNames::itemKey(NavigationItems::startKey(c.stored, c.magazines, c.commandLine)), c.opened)
            << c.stored.toStdString();
}

TEST(NavigationItems, FifteenItemsInThreeGroups)
{
    ASSERT_EQ(NavigationItems::groups().size(), 3);
    ASSERT_EQ(NavigationItems::items().size(), 15);
    const NavItem *cd = NavigationItems::find(u"3CD Title");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->caption, "CD");
    EXPECT_EQ(cd->screen, Screen::CDTitle);
    // Matching is on the whole key, so a prefix of 3CD Title finds nothing.
    EXPECT_EQ(NavigationItems::find(u"3CD"), nullptr);
}

} // namespace
