/*
 * Keeps the View lists' sort state and builds their ORDER BY text from a fixed table keyed by
 * screen and 0-based shown column. columnClick records each heading click, reset returns to the
 * first column ascending, and orderByClause joins the table's first key, the chosen direction and
 * the secondary keys.
 */
#include "views/ViewSort.h"

#include <QHash>
#include <QPair>

namespace {

// first holds " ORDER BY" and the clicked column's field; secondary holds the tie-breakers, each
// fixed at ASC, so only the first key follows SortDirection.
struct SortKeys
{
    const char *first;
    const char *secondary;
};

using SortTable = QHash<QPair<Screen, int>, SortKeys>;

// Keys are shown positions, not query positions: Magazine column 2 sorts on CD Title, and Track
// Title column 3 ("No.") sorts on Track Number.
const SortTable &sortTable()
{
    static const SortTable table = {
        {{Screen::CDTitle, 0}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Magazine] ASC"}},
        {{Screen::CDTitle, 1}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::CDTitle, 2}, {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::Artist, 0}, {" ORDER BY [Discs].[Artist]", ", [Discs].[CD Title] ASC"}},
        {{Screen::Artist, 1}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Artist] ASC"}},
        {{Screen::Artist, 2}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::Artist, 3},
         {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[Artist] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::MusicStyle, 0}, {" ORDER BY [Discs].[Music Style]", ", [Discs].[CD Title] ASC"}},
        {{Screen::MusicStyle, 1}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Music Style] ASC"}},
        {{Screen::MusicStyle, 2}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::MusicStyle, 3},
         {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[Music Style] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::Magazine, 0}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::Magazine, 1}, {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[CD Title] ASC"}},
        {{Screen::Magazine, 2}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Magazine] ASC, [Discs].[Slot] ASC"}},
        {{Screen::TrackTitle, 0}, {" ORDER BY [Tracks].[Track Title]", ", [Tracks].[CD Title] ASC"}},
        {{Screen::TrackTitle, 1}, {" ORDER BY [Discs].[CD Title]", ", [Tracks].[Track Number] ASC"}},
        {{Screen::TrackTitle, 2},
         {" ORDER BY [Discs].[Artist]", ", [Tracks].[CD Title] ASC, [Tracks].[Track Number] ASC"}},
        {{Screen::TrackTitle, 3}, {" ORDER BY [Tracks].[Track Number]", ", [Tracks].[CD Title] ASC"}},
    };
    return table;
}

} // namespace

void ViewSort::columnClick(int column, ScreenMode currentMode, Screen currentScreen)
{
    // Example on the Artist screen: clicking column 1 three times gives ASC, DESC, ASC; a click on
    // column 2 in between starts column 1 over at ASC.
    if (column == SortColumn && currentMode == SortMode && currentScreen == SortScreen)
        SortDescending = !SortDescending;
    else
        SortDescending = false;
    SortColumn = column;
    SortScreen = currentScreen;
    SortMode = currentMode;
    SortDirection = SortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

void ViewSort::reset()
{
    SortDirection = QStringLiteral(" ASC");
    SortColumn = 0;
}

bool ViewSort::orderByClause(Screen screen, int column, const QString &direction, QString &clause)
{
    const auto found = sortTable().constFind({screen, column});
    if (found == sortTable().constEnd())
        return false;
    // Example: Artist, column 3, " DESC" gives " ORDER BY [Discs].[Slot] DESC, [Discs].[Magazine]
    // ASC, [Discs].[Artist] ASC, [Discs].[CD Title] ASC"; a pair with no entry, such as Track
    // Title column 4, returns false before this line.
    clause = QLatin1String(found->first) + direction + QLatin1String(found->secondary);
    return true;
}
