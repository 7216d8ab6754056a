#pragma once

#include <array>

// The four columns of a player track list ("X" or none, "No.", "Track Title",
// "Time "), in twips.
struct TrackListColumns
{
    std::array<double, 4> widths{};

    static constexpr int RowHeight = 274;
    static constexpr int Margin = 100;

    // After a fill of `rows` entries: when they do not fit the list's height
    // and the list leaves less than the minimum slack beside its columns, the
    // title column gives up the scroll bar's width. A column narrowed once
    // leaves that slack, so a later fill does not narrow it again. True when it
    // narrowed the column.
    bool fitRows(int rows, double listWidth, double listHeight, int scrollBarWidth);
};
