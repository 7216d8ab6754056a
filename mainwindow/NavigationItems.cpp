/*
 * Builds the navigation bar's fixed tables: three groups, and fifteen items that each bundle a
 * screen key with its caption, picture, mode, control names and help topic. Both tables are
 * function-local statics, built on the first call and returned by reference after that. Lookups
 * scan items() in order by key, or by item-key string after converting it. startKey chooses the
 * opening screen from a stored key, the magazine option and the command-line flag. caption and
 * heading build window texts from an item's group and screen.
 */
#include "mainwindow/NavigationItems.h"

#include "core/HelpTopicNumbers.h"
#include "core/HelpTopics.h"
#include "core/host/ControlNames.h"

namespace NavigationItems {

namespace {

// Fills one NavItem. The key string is derived from id and the screen is copied from id.screen, so
// neither can disagree with id. The two C strings are read as UTF-8.
NavItem item(ScreenKey id, const char *caption, const char *picture, ScreenMode mode, QLatin1StringView frame,
             QLatin1StringView toolbar, QLatin1StringView statusBar, int helpTopic)
{
    NavItem i;
    i.id = id;
    i.key = ScreenNames::itemKey(id);
    i.caption = QString::fromUtf8(caption);
    i.picture = QString::fromUtf8(picture);
    i.screen = id.screen;
    i.mode = mode;
    i.frame = frame;
    i.toolbar = toolbar;
    i.statusBar = statusBar;
    i.helpTopic = helpTopic;
    return i;
}

} // namespace

const QList<NavGroup> &groups()
{
    // Group keys come from ScreenNames::name, so they match the group part of item keys. Callers
    // see the groups in this order.
    static const QList<NavGroup> table = {
        {ScreenGroup::Player, ScreenNames::name(ScreenGroup::Player), QStringLiteral("CD Player")},
        {ScreenGroup::View, ScreenNames::name(ScreenGroup::View), QStringLiteral("View CDs by")},
        {ScreenGroup::Edit, ScreenNames::name(ScreenGroup::Edit), QStringLiteral("Edit")},
    };
    return table;
}

const QList<NavItem> &items()
{
    using namespace Control;
    // Short aliases that keep the table rows readable. They are only read while the static below
    // is first initialised.
    const ScreenMode player = ScreenMode::CDPlayer;
    const ScreenMode view = ScreenMode::View;
    const ScreenMode edit = ScreenMode::Edit;
    // Each group's items are contiguous: three Player, six View (Reports included), then six Edit.
    // Captions repeat across groups (Artist, Magazine and others), so only id tells the items
    // apart.
    static const QList<NavItem> table = {
        item(ItemKey::CDPlayer, "CD Player", "Audio CD", player, fraPlayer, tbrPlayer, sbrPlayer,
             HelpTopic::CDPlayerScreen),
        item(ItemKey::CDDBLink, "CDDB Link", "Earth", player, fraPlayer, tbrCDDB, sbrCDDB, HelpTopic::CDDBLinkScreen),
        item(ItemKey::OfflineLink, "Offline Link", "CD Drive", player, fraOffline, tbrCDDB, sbrOffline,
             HelpTopic::OfflineLinkScreen),
        item(ItemKey::ViewCDTitle, "CD Title", "CD", view, fraView, tbrView, sbrEdit, HelpTopic::ViewCDsByCDTitle),
        item(ItemKey::ViewArtist, "Artist", "Artist", view, fraView, tbrView, sbrEdit, HelpTopic::ViewCDsByArtist),
        item(ItemKey::ViewMusicStyle, "Music Style", "Music Style", view, fraView, tbrView, sbrEdit,
             HelpTopic::ViewCDsByMusicStyle),
        item(ItemKey::ViewMagazine, "Magazine", "Magazine", view, fraView, tbrView, sbrEdit,
             HelpTopic::ViewCDsByMagazine),
        item(ItemKey::ViewTrackTitle, "Track Title", "Song List", view, fraView, tbrView, sbrEdit,
             HelpTopic::ViewCDsByTrackTitle),
        item(ItemKey::Reports, "Reports", "Reports", view, fraReport, tbrView, sbrEdit, HelpTopic::ReportsScreen),
        item(ItemKey::Properties, "Properties", "Properties", edit, fraOptions, tbrOptions, sbrEdit,
             HelpTopics::PropertiesScreen),
        item(ItemKey::EditMagazine, "Magazine", "Magazine", edit, fraEdit, tbrEdit, sbrEdit, HelpTopic::EditMagazines),
        item(ItemKey::EditArtist, "Artist", "Artist", edit, fraEdit, tbrEdit, sbrEdit, HelpTopic::EditArtists),
        item(ItemKey::EditMusicStyle, "Music Style", "Music Style", edit, fraEdit, tbrEdit, sbrEdit,
             HelpTopic::EditMusicStyles),
        item(ItemKey::EditCDTitle, "CD", "CD", edit, fraEdit, tbrEdit, sbrEdit, HelpTopic::EditCDTitles),
        item(ItemKey::EditTrackTitle, "Track Title", "Song List", edit, fraEdit, tbrEdit, sbrEdit,
             HelpTopic::EditTrackTitles),
    };
    return table;
}

const NavItem *find(ScreenKey key)
{
    // A linear scan of the fifteen items. The returned pointer points into the static table and
    // stays valid for the rest of the program.
    for (const NavItem &i : items()) {
        if (i.id == key)
            return &i;
    }
    return nullptr;
}

const NavItem *find(QStringView itemKey)
{
    // A string that converts to a null key returns nullptr without scanning.
    const ScreenKey key = ScreenNames::fromItemKey(itemKey);
    return key.isNull() ? nullptr : find(key);
}

ScreenKey firstItemOfGroup(ScreenGroup group)
{
    // None, and any value not listed, falls through to the null key below.
    switch (group) {
    case ScreenGroup::Player: return ItemKey::CDPlayer;
    case ScreenGroup::View: return ItemKey::ViewCDTitle;
    case ScreenGroup::Edit: return ItemKey::Properties;
    case ScreenGroup::None: break;
    }
    return ScreenKey{};
}

bool isMagazineItem(ScreenKey key)
{
    return key == ItemKey::ViewMagazine || key == ItemKey::EditMagazine;
}

ScreenKey startKey(const QString &storedKey, bool magazinesOn, bool commandLine)
{
    // A command-line start ignores the stored key.
    if (commandLine)
        return ItemKey::CDPlayer;
    const NavItem *stored = find(storedKey);
    // A stored item is kept unless it is a Magazine item while magazines are off. In that case it
    // falls back to the first item of the group named by the key's first character.
    if (stored && (magazinesOn || !isMagazineItem(stored->id)))
        return stored->id;
    // A first character that names no group gives a null key, and the CD Player is used instead.
    const ScreenKey first = firstItemOfGroup(ScreenNames::groupOf(QStringView(storedKey).left(1)));
    return first.isNull() ? ItemKey::CDPlayer : first;
}

QString caption(const NavItem &item)
{
    // Player items are named after their own screen. Reports is tested before the View and Edit
    // fallbacks, so it gets its own caption.
    if (item.group() == ScreenGroup::Player)
        return ScreenNames::name(item.screen) + QStringLiteral(" - Orvak");
    if (item.screen == Screen::Reports)
        return QStringLiteral("Reports - Orvak");
    if (item.group() == ScreenGroup::View)
        return QStringLiteral("View CDs - Orvak");
    return QStringLiteral("Edit - Orvak");
}

QString heading(const NavItem &item)
{
    // Every heading begins with a space. The View and Edit headings append the screen's name, and
    // Reports has fixed text.
    const QString screen = ScreenNames::name(item.screen);
    if (item.group() == ScreenGroup::Player)
        return QLatin1Char(' ') + screen;
    if (item.screen == Screen::Reports)
        return QStringLiteral(" Print/Preview/Export Reports");
    if (item.group() == ScreenGroup::View)
        return QStringLiteral(" View CDs by ") + screen;
    return QStringLiteral(" Edit ") + screen;
}

} // namespace NavigationItems
