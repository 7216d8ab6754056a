/*
 * Narrows the title column by the scroll bar's width when a fill overflows the list's height and
 * the columns leave too little slack.
 */
#include "player/TrackListColumns.h"

#include "core/ListFit.h"

bool TrackListColumns::fitRows(int rows, double listWidth, double listHeight, int scrollBarWidth)
{
    if (!ListFit::rowsOverflow(rows, listHeight, 0, RowHeight))
        return false;
    const double sum = widths[0] + widths[1] + widths[2] + widths[3];
    if (ListFit::hasScrollBarAllowance(listWidth, sum, Margin))
        return false;
    widths[2] = ListFit::fittedWidth(widths[2], true, scrollBarWidth);
    return true;
}
