#pragma once

#include <QLatin1StringView>

// Named states and texts the program compares and stores by value, under their
// design names, so a misspelt one fails to compile instead of never matching.

// The program's title: message boxes, the start-up window, the About box, the
// settings file.
inline constexpr QLatin1StringView ApplicationTitle("Orvak 2");

// AppState::LoadState: which load is running, so the change events it causes are
// not taken for the user's.
namespace LoadStates {
inline constexpr QLatin1StringView Init("Init");     // the main window's load
inline constexpr QLatin1StringView Load("Load");     // a screen filling its controls
inline constexpr QLatin1StringView Edit("Edit");     // the Properties screen in edit
inline constexpr QLatin1StringView Select("Select"); // a View list selecting a row
} // namespace LoadStates

// AppState::MsgResult as the message-box routines store it (see MsgAnswer).
namespace MsgResults {
inline constexpr QLatin1StringView Ok("1");
inline constexpr QLatin1StringView Cancel("2");
inline constexpr QLatin1StringView Yes("6");
inline constexpr QLatin1StringView No("7");
} // namespace MsgResults
