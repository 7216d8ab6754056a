/*
 * Twip arithmetic for the vertical scroll bar: how many whole rows a list shows, whether its rows
 * overflow, and the stretch column's width narrowed for display or widened back for storing.
 */
#include "core/ListFit.h"

#include <cmath>

namespace ListFit {

int visibleRows(double listHeight, int allowance, int rowHeight)
{
    // A zero or negative row height would divide by zero, so such a list is taken to show no rows.
    if (rowHeight <= 0)
        return 0;
    // For example, height 1000, allowance 60 and row height 240 give floor(940 / 240) = 3 rows.
    const double rows = std::floor((listHeight - allowance) / rowHeight);
    return rows < 0 ? 0 : static_cast<int>(rows);
}

bool rowsOverflow(int rowCount, double listHeight, int allowance, int rowHeight)
{
    return rowCount > visibleRows(listHeight, allowance, rowHeight);
}

double fittedWidth(double storedWidth, bool overflow, int scrollBarWidth)
{
    return overflow ? storedWidth - scrollBarWidth : storedWidth;
}

bool hasScrollBarAllowance(double listWidth, double columnSum, int margin)
{
    // For example, 3006 - 2900 - 100 leaves a slack of 6, which passes.
    const float slack = static_cast<float>(listWidth) - static_cast<float>(columnSum) - static_cast<float>(margin);
    return slack >= static_cast<float>(minimumSlack);
}

double storedWidth(double shownWidth, bool allowance, int scrollBarWidth)
{
    return allowance ? shownWidth + scrollBarWidth : shownWidth;
}

} // namespace ListFit
