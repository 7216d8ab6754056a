/*
 * Maps each screen, group, mode and drag enum value to its design name and back, using small
 * lookup tables searched in order. Item keys join a group digit and a screen name. They are split
 * again by taking the first character as the group and the rest as the screen.
 */
#include "core/ScreenIdentity.h"

#include <array>
#include <utility>

// The one table of the design names of screens, groups, modes and drag kinds.

namespace ScreenNames {

namespace {

// No table has an entry for None, so name() gives an empty string for it, and any unknown text
// maps back to None.
template<typename E, std::size_t N>
using Table = std::array<std::pair<E, const char *>, N>;

constexpr Table<Screen, 10> Screens = {{
    {Screen::CDPlayer, "CD Player"},
    {Screen::CDDBLink, "CDDB Link"},
    {Screen::OfflineLink, "Offline Link"},
    {Screen::CDTitle, "CD Title"},
    {Screen::Artist, "Artist"},
    {Screen::MusicStyle, "Music Style"},
    {Screen::Magazine, "Magazine"},
    {Screen::TrackTitle, "Track Title"},
    {Screen::Reports, "Reports"},
    {Screen::Properties, "Properties"},
}};

constexpr Table<ScreenGroup, 3> Groups = {{
    {ScreenGroup::Player, "1"},
    {ScreenGroup::View, "2"},
    {ScreenGroup::Edit, "3"},
}};

constexpr Table<ScreenMode, 3> Modes = {{
    {ScreenMode::CDPlayer, "CD Player"},
    {ScreenMode::View, "View"},
    {ScreenMode::Edit, "Edit"},
}};

constexpr Table<Drag, 6> Drags = {{
    {Drag::ViewAssignCD, "ViewAssignCD"},
    {Drag::EditCD, "EditCD"},
    {Drag::PlayerAssignCD, "PlayerAssignCD"},
    {Drag::AssignTrack, "AssignTrack"},
    {Drag::UnassignCD, "UnassignCD"},
    {Drag::UnassignTrack, "UnassignTrack"},
}};

template<typename E, std::size_t N>
QString nameIn(const Table<E, N> &table, E value)
{
    // A linear search; the largest table has ten entries.
    for (const auto &[id, text] : table) {
        if (id == value)
            return QString::fromLatin1(text);
    }
    return QString();
}

template<typename E, std::size_t N>
E valueIn(const Table<E, N> &table, QStringView text)
{
    for (const auto &[id, name] : table) {
        // The comparison is exact and case-sensitive, so "artist" gives None.
        if (text == QLatin1StringView(name))
            return id;
    }
    return E::None;
}

} // namespace

QString name(Screen screen)
{
    return nameIn(Screens, screen);
}

QString name(ScreenGroup group)
{
    return nameIn(Groups, group);
}

QString name(ScreenMode mode)
{
    return nameIn(Modes, mode);
}

QString name(Drag kind)
{
    return nameIn(Drags, kind);
}

QString itemKey(ScreenKey key)
{
    if (key.isNull())
        return QString();
    // A key with either part None gives an empty string rather than half a key.
    return name(key.group) + name(key.screen);
}

ScreenGroup groupOf(QStringView groupKey)
{
    return valueIn(Groups, groupKey);
}

Screen screenNamed(QStringView name)
{
    return valueIn(Screens, name);
}

ScreenMode modeNamed(QStringView name)
{
    return valueIn(Modes, name);
}

Drag dragNamed(QStringView name)
{
    return valueIn(Drags, name);
}

ScreenKey fromItemKey(QStringView itemKey)
{
    // For "2Music Style", left(1) is "2" (View) and mid(1) is "Music Style"; an empty view gives
    // two empty parts and so a null key.
    const ScreenKey key{groupOf(itemKey.left(1)), screenNamed(itemKey.mid(1))};
    // A key with only one known part is reset so that both parts are None, and callers never see a
    // half-filled key.
    return key.isNull() ? ScreenKey{} : key;
}

} // namespace ScreenNames
