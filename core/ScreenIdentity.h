#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

// Which screen is shown, typed. The program keeps the design's shared variables
// CurrentScreen, CurrentGroupKey, CurrentMode and DragKind as these enums; their
// design names (as stored layouts, item keys and texts write them) come from the
// one table in ScreenIdentity.cpp and are never compared anywhere else.

// CurrentScreen: the screen's name without its group ("Artist" is a View and an Edit screen).
enum class Screen
{
    None,
    CDPlayer,
    CDDBLink,
    OfflineLink,
    CDTitle,
    Artist,
    MusicStyle,
    Magazine,
    TrackTitle,
    Reports,
    Properties
};

// CurrentGroupKey: the navigation bar's group ("1", "2", "3").
enum class ScreenGroup
{
    None,
    Player,
    View,
    Edit
};

// CurrentMode: "CD Player", "View" or "Edit".
enum class ScreenMode
{
    None,
    CDPlayer,
    View,
    Edit
};

// DragKind: where a drag started and what it carries.
enum class Drag
{
    None,
    ViewAssignCD,   // a disc from a View list
    EditCD,         // a disc from the Edit list
    PlayerAssignCD, // the disc in the player
    AssignTrack,    // a track towards a custom play list
    UnassignCD,     // a disc out of a magazine
    UnassignTrack   // a track out of a custom play list
};

// A navigation item: a group and a screen ("2Artist" as an item key).
struct ScreenKey
{
    ScreenGroup group = ScreenGroup::None;
    Screen screen = Screen::None;

    constexpr bool isNull() const { return group == ScreenGroup::None || screen == Screen::None; }
    friend constexpr bool operator==(ScreenKey, ScreenKey) = default;
};

inline std::size_t qHash(Screen screen, std::size_t seed = 0) noexcept
{
    return seed ^ std::size_t(screen);
}

inline std::size_t qHash(ScreenKey key, std::size_t seed = 0) noexcept
{
    return seed ^ (std::size_t(key.group) * 31u + std::size_t(key.screen));
}

namespace ScreenNames {

// The design names.
QString name(Screen screen);     // "Music Style"; "" for None
QString name(ScreenGroup group); // "2"; "" for None
QString name(ScreenMode mode);   // "View"; "" for None
QString name(Drag kind);         // "ViewAssignCD"; "" for None

// The item key: group digit and screen name ("2Music Style"), as the navigation
// bar names its items and Properties stores the last one.
QString itemKey(ScreenKey key);
// The group and screen an item key names; a null key when either part is unknown.
ScreenKey fromItemKey(QStringView itemKey);
// The group a key's digit names; None when unknown.
ScreenGroup groupOf(QStringView groupKey);
// The screen and mode of a design name ("Music Style", "View"); None when unknown.
Screen screenNamed(QStringView name);
ScreenMode modeNamed(QStringView name);
// The drag kind of a name ("EditCD"); None when unknown.
Drag dragNamed(QStringView name);

} // namespace ScreenNames

// The navigation items by their design keys.
namespace ItemKey {
inline constexpr ScreenKey CDPlayer{ScreenGroup::Player, Screen::CDPlayer};
inline constexpr ScreenKey CDDBLink{ScreenGroup::Player, Screen::CDDBLink};
inline constexpr ScreenKey OfflineLink{ScreenGroup::Player, Screen::OfflineLink};
inline constexpr ScreenKey ViewCDTitle{ScreenGroup::View, Screen::CDTitle};
inline constexpr ScreenKey ViewArtist{ScreenGroup::View, Screen::Artist};
inline constexpr ScreenKey ViewMusicStyle{ScreenGroup::View, Screen::MusicStyle};
inline constexpr ScreenKey ViewMagazine{ScreenGroup::View, Screen::Magazine};
inline constexpr ScreenKey ViewTrackTitle{ScreenGroup::View, Screen::TrackTitle};
inline constexpr ScreenKey Reports{ScreenGroup::View, Screen::Reports};
inline constexpr ScreenKey Properties{ScreenGroup::Edit, Screen::Properties};
inline constexpr ScreenKey EditMagazine{ScreenGroup::Edit, Screen::Magazine};
inline constexpr ScreenKey EditArtist{ScreenGroup::Edit, Screen::Artist};
inline constexpr ScreenKey EditMusicStyle{ScreenGroup::Edit, Screen::MusicStyle};
inline constexpr ScreenKey EditCDTitle{ScreenGroup::Edit, Screen::CDTitle};
inline constexpr ScreenKey EditTrackTitle{ScreenGroup::Edit, Screen::TrackTitle};
} // namespace ItemKey
