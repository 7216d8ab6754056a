#pragma once

#include "core/ScreenIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>

// What each "View CDs by" screen shows: its query pieces, its columns and the
// rules its rows follow. Pure data; the screen and the loader read it.
struct ViewColumn
{
    QString heading;    // column heading
    QString widthField; // Appearance field holding its width in twips
    int designWidth;    // the width used when the field holds none
    bool rightAligned;
    QString key;     // the cell's key ("" for the row text, the first column)
    int queryColumn; // position of its value in the query's columns
};

struct ViewScreenDef
{
    Screen screen; // CurrentScreen
    int helpTopic;
    bool filterEnabled;   // "Display unassigned" applies
    bool blankUnassigned; // Magazine and Slot show a single blank for a disc in no magazine
    QString selectPieces;
    QString fromPiece;
    QList<ViewColumn> columns;
    int narrowedColumn;      // 0-based: the column that gives way to the scroll bar
    int magazineQueryColumn; // position of [Discs].[Magazine] in the query
    int slotQueryColumn;     // position of [Discs].[Slot]; -1 when not selected

    QStringList headings() const;
    int columnOfKey(const QString &key) const; // -1 when no column has that key
};

namespace ViewScreens {

// The five screens in navigation order.
const QList<ViewScreenDef> &all();
// The definition of a View screen; nullptr for any other screen name.
const ViewScreenDef *find(Screen screen);

// The list's SQL: SELECT pieces, FROM piece, the filter, the ORDER BY, ";".
QString listSql(const ViewScreenDef &def, const QString &whereClause, const QString &orderByClause);

// Whole rows that fit in a list of this height (twips) under its headings.
int rowsThatFit(double listHeight);
// The width a column gets: the narrowed column loses scrollBarWidth when the
// query has more rows than fit.
double columnWidth(const ViewScreenDef &def, int column, double storedWidth, int listCount, double listHeight,
                   int scrollBarWidth);

} // namespace ViewScreens
