#pragma once

#include "core/ScreenIdentity.h"

#include "platform/report/ReportLayout.h"

#include <QList>
#include <QString>

#include <functional>

// The reports the program prints, previews and exports: their builders, layouts and rows.
enum class ReportId
{
    Inventory,
    CDs,
    Artists,
    Styles,
    Mags,
    Songs,
    AllArtists,
    AllCDs,
    AllStyles,
    AllMagazines,
    AllTracks,
    ViewCDs,
    ViewArtists,
    ViewStyles,
    ViewMags,
    ViewSongs
};

struct ReportDef
{
    ReportId id;
    QString builder; // Report_Inventory, ...
    QString title;
    std::function<ReportLayout()> layout;
    std::function<ReportLayout()> headingLayout; // the "All" reports only
    int HeadingColumns = 0;
    QString table;                    // rows: every row of this table ("" for a query)
    Screen viewScreen = Screen::None; // rows: this View screen's query (None otherwise)
};

namespace ReportCatalog {

const ReportDef &def(ReportId id);
// The eleven reports of the Reports screen in run order.
const QList<ReportId> &runOrder();
// The view report of a View screen; false for any other screen.
bool viewReportOf(Screen screen, ReportId &id);

// The fixed query of the tracks report.
QString trackQuery();
// "SELECT [f1], [f2], ... FROM [table]": a table's rows, no filter or order.
QString tableQuery(const QString &table, const ReportLayout &layout);

} // namespace ReportCatalog
