#pragma once

// How a list's columns allow for the vertical scroll bar. A list filler narrows
// the list's stretch column by ScrollBarWidth when the rows do not fit; the
// layout saving adds ScrollBarWidth back when the list is wider than its columns
// and margin by 6 twips or more. All values in twips.
namespace ListFit {

constexpr int minimumSlack = 6;

// Whole rows that fit: Int((listHeight - allowance) / rowHeight), never below 0.
int visibleRows(double listHeight, int allowance, int rowHeight);
// More rows than fit.
bool rowsOverflow(int rowCount, double listHeight, int allowance, int rowHeight);
// The stretch column's width as a filler sets it.
double fittedWidth(double storedWidth, bool overflow, int scrollBarWidth);
// The saving's test: listWidth - columnSum - margin, in single precision, is 6 or more.
bool hasScrollBarAllowance(double listWidth, double columnSum, int margin);
// The stretch column's width as the saving stores it.
double storedWidth(double shownWidth, bool allowance, int scrollBarWidth);

} // namespace ListFit
