/*
 * Holds the fixed table of report definitions and the queries for reports that are not tied to a
 * View screen. defs builds its list once, as a function-local static. def and viewReportOf search
 * that list in order. runOrder names the Reports screen's eleven reports. trackQuery and
 * tableQuery produce the SQL that ReportBuilders::build uses when a definition has no View screen.
 */
#include "views/reports/ReportCatalog.h"

#include "views/reports/ReportLayouts.h"

namespace ReportCatalog {

namespace {

// Fields per row: id, builder, title, layout, heading layout, HeadingColumns, table, View screen.
// Songs has neither a table nor a View screen, so it falls to the track query. The "All" rows give
// the count of heading names kept in an export, e.g. 5 for All Artists.
const QList<ReportDef> &defs()
{
    using namespace ReportLayouts;
    // clang-format off
    static const QList<ReportDef> d = {
        {ReportId::Inventory, QStringLiteral("Report_Inventory"), QStringLiteral("CD Titles Inventory List"),
         rptInventory, {}, 0, QStringLiteral("Discs"), {}},
        {ReportId::CDs, QStringLiteral("Report_CDs"), QStringLiteral("CD Titles"), rptCDs, {}, 0,
         QStringLiteral("Discs"), {}},
        {ReportId::Artists, QStringLiteral("Report_Artists"), QStringLiteral("CD Titles by Artist"), rptArtists, {}, 0,
         QStringLiteral("Discs"), {}},
        {ReportId::Styles, QStringLiteral("Report_Styles"), QStringLiteral("CD Titles by Music Style"), rptStyles, {},
         0, QStringLiteral("Discs"), {}},
        {ReportId::Mags, QStringLiteral("Report_Mags"), QStringLiteral("CD Titles by Magazine"), rptMags, {}, 0,
         QStringLiteral("Discs"), {}},
        {ReportId::Songs, QStringLiteral("Report_Songs"), QStringLiteral("Tracks by CD Title"), rptSongs, {}, 0, {},
         {}},
        {ReportId::AllArtists, QStringLiteral("Report_AllArtists"), QStringLiteral("All Artists"), rptAllArtists,
         rptHdgArtists, 5, QStringLiteral("Artists"), {}},
        {ReportId::AllCDs, QStringLiteral("Report_AllCDs"), QStringLiteral("All CDs"), rptAllCDs, rptHdgCDs, 9,
         QStringLiteral("Discs"), {}},
        {ReportId::AllStyles, QStringLiteral("Report_AllStyles"), QStringLiteral("All Music Styles"), rptAllStyles,
         rptHdgStyles, 1, QStringLiteral("Music Styles"), {}},
        {ReportId::AllMagazines, QStringLiteral("Report_AllMagazines"), QStringLiteral("All Magazines"),
         rptAllMagazines, rptHdgMagazines, 2, QStringLiteral("Magazines"), {}},
        {ReportId::AllTracks, QStringLiteral("Report_AllTracks"), QStringLiteral("All Tracks"), rptAllTracks,
         rptHdgTracks, 6, QStringLiteral("Tracks"), {}},
        {ReportId::ViewCDs, QStringLiteral("Report_ViewCDs"), QStringLiteral("View CDs by CD Title"), rptViewCDs, {}, 0,
         {}, Screen::CDTitle},
        {ReportId::ViewArtists, QStringLiteral("Report_ViewArtists"), QStringLiteral("View CDs by Artist"),
         rptViewArtists, {}, 0, {}, Screen::Artist},
        {ReportId::ViewStyles, QStringLiteral("Report_ViewStyles"), QStringLiteral("View CDs by Music Style"),
         rptViewStyles, {}, 0, {}, Screen::MusicStyle},
        {ReportId::ViewMags, QStringLiteral("Report_ViewMags"), QStringLiteral("View CDs by Magazine"), rptViewMags,
         {}, 0, {}, Screen::Magazine},
        {ReportId::ViewSongs, QStringLiteral("Report_ViewSongs"), QStringLiteral("View CDs by Track Title"),
         rptViewSongs, {}, 0, {}, Screen::TrackTitle},
    };
    // clang-format on
    return d;
}

} // namespace

const ReportDef &def(ReportId id)
{
    // Every ReportId enumerator has one row, so the loop returns before Q_UNREACHABLE.
    for (const ReportDef &d : defs())
        if (d.id == id)
            return d;
    Q_UNREACHABLE();
}

const QList<ReportId> &runOrder()
{
    // The five View reports are left out; they are reached through viewReportOf instead.
    static const QList<ReportId> order = {ReportId::Inventory,    ReportId::CDs,      ReportId::Artists,
                                          ReportId::Styles,       ReportId::Mags,     ReportId::Songs,
                                          ReportId::AllArtists,   ReportId::AllCDs,   ReportId::AllStyles,
                                          ReportId::AllMagazines, ReportId::AllTracks};
    return order;
}

bool viewReportOf(Screen screen, ReportId &id)
{
    // Rows whose viewScreen is None are skipped, so Screen::None never matches. id is left
    // unchanged when false is returned.
    for (const ReportDef &d : defs())
        if (d.viewScreen != Screen::None && d.viewScreen == screen) {
            id = d.id;
            return true;
        }
    return false;
}

QString trackQuery()
{
    // Inner joins leave out tracks without a matching disc and discs without a matching artist.
    // Rows come in magazine, slot and track number order.
    return QStringLiteral("SELECT [Discs].[CD Title],") +
           QStringLiteral(" [Tracks].[Track Number], [Tracks].[Track Title],") +
           QStringLiteral(" [Tracks].[Minutes], [Tracks].[Seconds],[Discs].[Artist],") +
           QStringLiteral(" [Discs].[Magazine], [Discs].[Slot], [Discs].[Music Style],") +
           QStringLiteral(" [Artists].[Display Artist]") +
           QStringLiteral(" FROM (Artists INNER JOIN Discs ON Artists.Artist = Discs.Artist)") +
           QStringLiteral(" INNER JOIN Tracks ON Discs.[CD Title] = Tracks.[CD Title]") +
           QStringLiteral(" ORDER BY Discs.Magazine, Discs.Slot, Tracks.[Track Number];");
}

// Columns follow the layout's field order, which readRows then maps by name. Example: fields CD
// Title and Slot with table Discs give "SELECT [CD Title], [Slot] FROM [Discs]".
QString tableQuery(const QString &table, const ReportLayout &layout)
{
    QStringList columns;
    for (const ReportField &f : layout.fields)
        columns << QLatin1Char('[') + f.name + QLatin1Char(']');
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM [") + table +
           QLatin1Char(']');
}

} // namespace ReportCatalog
