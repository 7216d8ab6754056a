/*
 * Binds a report layout to a SQL query on a shared database handle, and builds these report
 * objects for each ReportId. readRows maps the layout's fields to query columns on the first row.
 * rows() turns every row into values in field order, and pages() passes those values to
 * PageBuilder, so each call reads the database again. build chooses the query from the report's
 * definition and, for a report with a heading layout, makes a second report on the same SQL.
 */
#include "views/reports/PreparedReport.h"

#include "core/AppState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "platform/report/PageBuilder.h"
#include "views/ViewScreenDef.h"

PreparedReport::PreparedReport(ReportLayout layout, QString sql, std::shared_ptr<dao::Database> db)
    : m_layout(std::move(layout))
    , m_sql(std::move(sql))
    , m_db(std::move(db))
{
}

int PreparedReport::readRows(const std::function<void(const dao::RowView &, const QList<int> &)> &onRow) const
{
    // With no database handle, readRows throws dao::Error.
    if (!m_db)
        throw dao::Error(dao::ErrorCode::ObjectInvalid, QStringLiteral("The catalogue is not open."));
    QList<int> columns;
    bool mapped = false;
    // Returns whatever the database's readRows returns; with no rows, onRow never runs.
    return m_db->readRows(m_sql, QVariantList(), [&](const dao::RowView &row) {
        // Fields are matched to columns by case-insensitive name, once, on the first row. Example:
        // fields CD Title and Slot on columns cd title, artist give {0, -1}.
        if (!mapped) {
            for (const ReportField &f : m_layout.fields) {
                int found = -1;
                for (int c = 0; c < row.columnCount(); ++c)
                    if (row.columnName(c).compare(f.name, Qt::CaseInsensitive) == 0) {
                        found = c;
                        break;
                    }
                columns << found;
            }
            mapped = true;
        }
        onRow(row, columns);
    });
}

std::vector<ReportRow> PreparedReport::rows() const
{
    std::vector<ReportRow> out;
    readRows([&out](const dao::RowView &row, const QList<int> &columns) {
        ReportRow r;
        r.reserve(columns.size());
        for (int c : columns)
            r << (c < 0 ? QVariant() : row.value(c));
        out.push_back(std::move(r));
    });
    return out;
}

ReportPages PreparedReport::pages(const QDate &printDate) const
{
    return PageBuilder(m_layout).build(rows(), printDate);
}

namespace ReportBuilders {

BuiltReport build(ReportId id, const AppState &state)
{
    // Throws when there is no catalogue or it is closed.
    if (!state.CatalogueDb || !state.CatalogueDb->isOpen())
        throw dao::Error(dao::ErrorCode::ObjectInvalid, QStringLiteral("The catalogue is not open."));
    const ReportDef &d = ReportCatalog::def(id);
    BuiltReport built;
    built.id = id;
    ReportLayout layout = d.layout();
    QString sql;
    // The source of rows is chosen in this order: a View screen's list query, then a whole table,
    // then the fixed track query.
    if (d.viewScreen != Screen::None) {
        const ViewScreenDef *view = ViewScreens::find(d.viewScreen);
        Q_ASSERT(view);
        sql = ViewScreens::listSql(*view, state.WhereClause, state.OrderByClause);
    } else if (!d.table.isEmpty()) {
        sql = ReportCatalog::tableQuery(d.table, layout);
    } else {
        sql = ReportCatalog::trackQuery();
    }
    if (d.headingLayout) {
        // The heading report reads the same SQL as the main report.
        built.HeadingReport = std::make_shared<PreparedReport>(d.headingLayout(), sql, state.CatalogueDb);
        built.HeadingColumns = d.HeadingColumns;
    }
    built.CurrentReport = std::make_shared<PreparedReport>(std::move(layout), sql, state.CatalogueDb);
    return built;
}

} // namespace ReportBuilders
