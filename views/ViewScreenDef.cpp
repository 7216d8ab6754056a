/*
 * Holds the fixed definitions of the five View screens and the helpers that turn one into SQL
 * text, row counts and column widths. buildScreens lists the definitions, all() keeps them in a
 * function-local static, and find() hands out pointers into that list by Screen value. A caller
 * then passes the definition to listSql, columnWidth, headings or columnOfKey. Each column's
 * queryColumn maps a shown column to its position in the SELECT, so the shown order need not match
 * the query's.
 */
#include "views/ViewScreenDef.h"

#include "core/ListFit.h"

namespace {

// Passed with RowHeight to every ListFit call here, so rowsThatFit and the overflow test in
// columnWidth measure the list the same way.
constexpr int HeadingAllowance = 330;
constexpr int RowHeight = 210;

// Entries follow ViewScreenDef's field order. On the Magazine screen the columns show Magazine,
// Slot, CD Title while the query selects CD Title, Magazine, Slot, hence queryColumn 1, 2, 0; the
// Track Title query selects no Slot, so its slotQueryColumn is -1.
QList<ViewScreenDef> buildScreens()
{
    const QString discsFrom = QStringLiteral(" FROM [Discs]");
    // Starts with a space so it can follow a select piece ending in a comma: "SELECT [Discs].[CD
    // Title]," plus this selects three fields.
    const QString magSlot = QStringLiteral(" [Discs].[Magazine], [Discs].[Slot]");
    return {
        {Screen::CDTitle,
         2036,
         true,
         true,
         QStringLiteral("SELECT [Discs].[CD Title],") + magSlot,
         discsFrom,
         {{QStringLiteral("CD Title"), QStringLiteral("ViewCD1"), 4782, false, QString(), 0},
          {QStringLiteral("Magazine"), QStringLiteral("ViewCD2"), 4702, false, QStringLiteral("Magazine"), 1},
          {QStringLiteral("Slot"), QStringLiteral("ViewCD3"), 450, true, QStringLiteral("Slot"), 2}},
         1,
         1,
         2},
        {Screen::Artist,
         2037,
         true,
         true,
         QStringLiteral("SELECT [Discs].[Artist], [Discs].[CD Title],") + magSlot,
         discsFrom,
         {{QStringLiteral("Artist"), QStringLiteral("ViewArtist1"), 3188, false, QString(), 0},
          {QStringLiteral("CD Title"), QStringLiteral("ViewArtist2"), 3188, false, QStringLiteral("CD Title"), 1},
          {QStringLiteral("Magazine"), QStringLiteral("ViewArtist3"), 3088, false, QStringLiteral("Magazine"), 2},
          {QStringLiteral("Slot"), QStringLiteral("ViewArtist4"), 450, true, QStringLiteral("Slot"), 3}},
         2,
         2,
         3},
        {Screen::MusicStyle,
         2038,
         true,
         true,
         QStringLiteral("SELECT [Discs].[Music Style], [Discs].[CD Title],") + magSlot,
         discsFrom,
         {{QStringLiteral("Music Style"), QStringLiteral("ViewStyle1"), 3188, false, QString(), 0},
          {QStringLiteral("CD Title"), QStringLiteral("ViewStyle2"), 3188, false, QStringLiteral("CD Title"), 1},
          {QStringLiteral("Magazine"), QStringLiteral("ViewStyle3"), 3088, false, QStringLiteral("Magazine"), 2},
          {QStringLiteral("Slot"), QStringLiteral("ViewStyle4"), 450, true, QStringLiteral("Slot"), 3}},
         2,
         2,
         3},
        {Screen::Magazine,
         2039,
         false,
         false,
         QStringLiteral("SELECT [Discs].[CD Title],") + magSlot,
         QStringLiteral(" FROM [Discs] INNER JOIN [Magazines] ON [Discs].[Magazine] = [Magazines].[Magazine]"),
         {{QStringLiteral("Magazine"), QStringLiteral("ViewMag1"), 4782, false, QString(), 1},
          {QStringLiteral("Slot"), QStringLiteral("ViewMag2"), 450, true, QStringLiteral("Slot"), 2},
          {QStringLiteral("CD Title"), QStringLiteral("ViewMag3"), 4702, false, QStringLiteral("CD Title"), 0}},
         2,
         1,
         2},
        {Screen::TrackTitle,
         2040,
         true,
         false,
         QStringLiteral("SELECT [Discs].[CD Title], [Discs].[Magazine],"
                        " [Discs].[Artist], [Tracks].[Track Title], [Tracks].[Track Number]"),
         QStringLiteral(" FROM [Discs] INNER JOIN [Tracks] ON [Discs].[CD Title] = [Tracks].[CD Title]"),
         {{QStringLiteral("Track Title"), QStringLiteral("ViewSong1"), 3188, false, QString(), 3},
          {QStringLiteral("CD Title"), QStringLiteral("ViewSong2"), 3188, false, QStringLiteral("CD Title"), 0},
          {QStringLiteral("Artist"), QStringLiteral("ViewSong3"), 3088, false, QStringLiteral("Artist"), 2},
          {QStringLiteral("No."), QStringLiteral("ViewSong4"), 450, true, QStringLiteral("Track Number"), 4}},
         2,
         1,
         -1},
    };
}

} // namespace

QStringList ViewScreenDef::headings() const
{
    QStringList out;
    for (const ViewColumn &column : columns)
        out.append(column.heading);
    return out;
}

int ViewScreenDef::columnOfKey(const QString &key) const
{
    // Starts at 1 so the first column, whose key is empty, never matches: on the Artist screen
    // "Slot" gives 3, while "" gives -1.
    for (int i = 1; i < columns.size(); ++i) {
        if (columns.at(i).key == key)
            return i;
    }
    return -1;
}

namespace ViewScreens {

const QList<ViewScreenDef> &all()
{
    // Built on the first call only and never changed afterwards, so the pointers that find returns
    // stay valid.
    static const QList<ViewScreenDef> screens = buildScreens();
    return screens;
}

const ViewScreenDef *find(Screen screen)
{
    for (const ViewScreenDef &def : all()) {
        if (def.screen == screen)
            return &def;
    }
    return nullptr;
}

QString listSql(const ViewScreenDef &def, const QString &whereClause, const QString &orderByClause)
{
    // Plain concatenation, so whereClause and orderByClause carry their own leading space and may
    // be empty. Example: the CD Title screen, no filter, column 0 ascending gives "SELECT
    // [Discs].[CD Title], [Discs].[Magazine], [Discs].[Slot] FROM [Discs] ORDER BY [Discs].[CD
    // Title] ASC, [Discs].[Magazine] ASC;".
    return def.selectPieces + def.fromPiece + whereClause + orderByClause + QLatin1Char(';');
}

int rowsThatFit(double listHeight)
{
    return ListFit::visibleRows(listHeight, HeadingAllowance, RowHeight);
}

double columnWidth(const ViewScreenDef &def, int column, double storedWidth, int listCount, double listHeight,
                   int scrollBarWidth)
{
    // Every other column keeps its stored width whatever the row count; on the CD Title screen
    // only column 1, Magazine, can shrink.
    if (column != def.narrowedColumn)
        return storedWidth;
    const bool overflow = ListFit::rowsOverflow(listCount, listHeight, HeadingAllowance, RowHeight);
    return ListFit::fittedWidth(storedWidth, overflow, scrollBarWidth);
}

} // namespace ViewScreens
