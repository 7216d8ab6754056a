#include "views/ViewSort.h"

#include <QHash>
#include <QPair>

namespace {

struct SortKeys
{
    const char *first;
    const char *secondary;
};

using SortTable = QHash<QPair<QString, int>, SortKeys>;

const SortTable &sortTable()
{
    static const SortTable table = {
        {{"CD Title", 0}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Magazine] ASC"}},
        {{"CD Title", 1}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{"CD Title", 2}, {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[CD Title] ASC"}},
        {{"Artist", 0}, {" ORDER BY [Discs].[Artist]", ", [Discs].[CD Title] ASC"}},
        {{"Artist", 1}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Artist] ASC"}},
        {{"Artist", 2}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{"Artist", 3},
         {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[Artist] ASC, [Discs].[CD Title] ASC"}},
        {{"Music Style", 0}, {" ORDER BY [Discs].[Music Style]", ", [Discs].[CD Title] ASC"}},
        {{"Music Style", 1}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Music Style] ASC"}},
        {{"Music Style", 2}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{"Music Style", 3},
         {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[Music Style] ASC, [Discs].[CD Title] ASC"}},
        {{"Magazine", 0}, {" ORDER BY [Discs].[Magazine]", ", [Discs].[Slot] ASC, [Discs].[CD Title] ASC"}},
        {{"Magazine", 1}, {" ORDER BY [Discs].[Slot]", ", [Discs].[Magazine] ASC, [Discs].[CD Title] ASC"}},
        {{"Magazine", 2}, {" ORDER BY [Discs].[CD Title]", ", [Discs].[Magazine] ASC, [Discs].[Slot] ASC"}},
        {{"Track Title", 0}, {" ORDER BY [Tracks].[Track Title]", ", [Tracks].[CD Title] ASC"}},
        {{"Track Title", 1}, {" ORDER BY [Discs].[CD Title]", ", [Tracks].[Track Number] ASC"}},
        {{"Track Title", 2}, {" ORDER BY [Discs].[Artist]", ", [Tracks].[CD Title] ASC, [Tracks].[Track Number] ASC"}},
        {{"Track Title", 3}, {" ORDER BY [Tracks].[Track Number]", ", [Tracks].[CD Title] ASC"}},
    };
    return table;
}

} // namespace

void ViewSort::columnClick(int column, const QString &currentMode, const QString &currentScreen)
{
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

bool ViewSort::orderByClause(const QString &screen, int column, const QString &direction, QString &clause)
{
    const auto found = sortTable().constFind({screen, column});
    if (found == sortTable().constEnd())
        return false;
    clause = QLatin1String(found->first) + direction + QLatin1String(found->secondary);
    return true;
}
