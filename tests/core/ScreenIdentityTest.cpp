/*
 * Checks ScreenNames against fixed strings. Each stored item key must map to its ScreenKey and
 * back, keys that name no screen must read as null, and the names of screens, modes, drag kinds
 * and groups must read back as their values.
 */
#include "core/ScreenIdentity.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The item keys are stored in Properties ItemKey and name the navigation bar's
// items: a changed byte loses the screen a user comes back to.
TEST(ScreenIdentity, ItemKeysAreTheStoredDesignKeys)
{
    // The leading digit separates keys that share a name, such as 2Artist and 3Artist, or
    // 3Properties and the screen named Properties.
    const struct
    {
        ScreenKey key;
        const char *stored;
    } cases[] = {
        {ItemKey::CDPlayer, "1CD Player"},
        {ItemKey::CDDBLink, "1CDDB Link"},
        {ItemKey::OfflineLink, "1Offline Link"},
        {ItemKey::ViewCDTitle, "2CD Title"},
        {ItemKey::ViewArtist, "2Artist"},
        {ItemKey::ViewMusicStyle, "2Music Style"},
        {ItemKey::ViewMagazine, "2Magazine"},
        {ItemKey::ViewTrackTitle, "2Track Title"},
        {ItemKey::Reports, "2Reports"},
        {ItemKey::Properties, "3Properties"},
        {ItemKey::EditMagazine, "3Magazine"},
        {ItemKey::EditArtist, "3Artist"},
        {ItemKey::EditMusicStyle, "3Music Style"},
        {ItemKey::EditCDTitle, "3CD Title"},
        {ItemKey::EditTrackTitle, "3Track Title"},
    };
    // Both directions are checked, so each pair fixes the exact bytes in both the writing and the
    // reading of a key.
    for (const auto &c : cases) {
        EXPECT_EQ(ScreenNames::itemKey(c.key), QLatin1String(c.stored));
        EXPECT_EQ(ScreenNames::fromItemKey(QString::fromLatin1(c.stored)), c.key) << c.stored;
    }
}

TEST(ScreenIdentity, KeysThatNameNoScreenReadAsNull)
{
    // The near misses are a bare digit, a cut name, an unused leading digit, wrong case, a
    // trailing or leading blank, a missing digit, a doubled digit and empty text. All must read as
    // null, so matching is exact.
    for (const char *key :
         {"", "2", "3CD", "4Artist", "0Artist", "2artist", "2Artist ", " 2Artist", "Artist", "22Artist", "1"}) {
        EXPECT_TRUE(ScreenNames::fromItemKey(QString::fromLatin1(key)).isNull()) << key;
    }
    // A key with no screen, or with no group, has no stored form.
    EXPECT_TRUE(ScreenNames::itemKey({ScreenGroup::View, Screen::None}).isEmpty());
    EXPECT_TRUE(ScreenNames::itemKey({ScreenGroup::None, Screen::Artist}).isEmpty());
}

// Every value's name reads back as that value, and no two values share a name.
TEST(ScreenIdentity, NamesReadBackAsTheirValues)
{
    QSet<QString> screens;
    // Walks every value from CDPlayer to Properties, so the enum must have no gaps in that range.
    // The set's size can equal int(Properties) only if CDPlayer is 1 and no two names are equal.
    // For example, values 1 to 15 give 15 distinct names.
    for (int i = int(Screen::CDPlayer); i <= int(Screen::Properties); ++i) {
        const QString name = ScreenNames::name(Screen(i));
        EXPECT_FALSE(name.isEmpty()) << i;
        EXPECT_EQ(ScreenNames::screenNamed(name), Screen(i)) << name.toStdString();
        screens.insert(name);
    }
    EXPECT_EQ(screens.size(), int(Screen::Properties));

    const struct
    {
        ScreenMode mode;
        const char *name;
    } modes[] = {{ScreenMode::CDPlayer, "CD Player"}, {ScreenMode::View, "View"}, {ScreenMode::Edit, "Edit"}};
    for (const auto &m : modes) {
        EXPECT_EQ(ScreenNames::name(m.mode), QLatin1String(m.name));
        EXPECT_EQ(ScreenNames::modeNamed(QString::fromLatin1(m.name)), m.mode);
    }

    const struct
    {
        Drag kind;
        const char *name;
    } drags[] = {{Drag::ViewAssignCD, "ViewAssignCD"},     {Drag::EditCD, "EditCD"},
                 {Drag::PlayerAssignCD, "PlayerAssignCD"}, {Drag::AssignTrack, "AssignTrack"},
                 {Drag::UnassignCD, "UnassignCD"},         {Drag::UnassignTrack, "UnassignTrack"}};
    for (const auto &d : drags)
        EXPECT_EQ(ScreenNames::name(d.kind), QLatin1String(d.name));

    for (const ScreenGroup group : {ScreenGroup::Player, ScreenGroup::View, ScreenGroup::Edit})
        EXPECT_EQ(ScreenNames::groupOf(ScreenNames::name(group)), group);
    EXPECT_TRUE(ScreenNames::name(Screen::None).isEmpty());
    // A lower-case name reads as Screen::None.
    EXPECT_EQ(ScreenNames::screenNamed(u"music style"), Screen::None);
}

} // namespace
