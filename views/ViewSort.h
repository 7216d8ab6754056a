#pragma once

#include "core/ScreenIdentity.h"

#include <QString>

// The sort state of the lists and the View screens' ORDER BY table.
//
// The View list is sorted by its query, never by the list: a heading click
// chooses a column and a direction, and the ORDER BY puts that column first with
// the fixed secondary keys of its screen.
class ViewSort
{
public:
    int SortColumn = 0;                     // 0-based column of the last heading click
    bool SortDescending = false;            // the last heading click asked for descending order
    QString SortDirection;                  // " ASC" or " DESC", after the first key only
    ScreenMode SortMode = ScreenMode::None; // CurrentMode at the last heading click
    Screen SortScreen = Screen::None;       // CurrentScreen at the last heading click

    // A click on the heading at 0-based position column: reverses the direction
    // only when the same column is clicked again on the same screen and mode.
    void columnClick(int column, ScreenMode currentMode, Screen currentScreen);
    // The screen switch and Refresh: first column, ascending; the last click's
    // flag, mode and screen stay.
    void reset();

    // The ORDER BY for the screen's column; false (clause untouched) when the
    // screen has no such column.
    static bool orderByClause(Screen screen, int column, const QString &direction, QString &clause);
};
