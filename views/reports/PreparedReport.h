#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPages.h"
#include "views/reports/ReportCatalog.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AppState;
namespace dao {
class Database;
class RowView;
} // namespace dao

// A report object: a layout bound to the rows of a query on the catalogue. The rows are read
// when the pages or the export need them, each time afresh.
class PreparedReport
{
public:
    PreparedReport(ReportLayout layout, QString sql, std::shared_ptr<dao::Database> db);

    QString title() const { return m_layout.title; }
    const ReportLayout &layout() const { return m_layout; }
    QString sql() const { return m_sql; }

    // Reads the rows once, forward; for each row, columns[i] is the query column of the
    // layout's field i (-1 when the query has none). Returns the row count.
    int readRows(const std::function<void(const dao::RowView &row, const QList<int> &columns)> &onRow) const;
    // The rows as values, in the layout's field order.
    std::vector<ReportRow> rows() const;
    // The pages of the report, dated printDate.
    ReportPages pages(const QDate &printDate) const;

private:
    ReportLayout m_layout;
    QString m_sql;
    std::shared_ptr<dao::Database> m_db;
};

// What a builder hands over: CurrentReport, and for the "All" reports HeadingReport and
// HeadingColumns, all on the same rows.
struct BuiltReport
{
    ReportId id = ReportId::Inventory;
    std::shared_ptr<PreparedReport> CurrentReport;
    std::shared_ptr<PreparedReport> HeadingReport;
    int HeadingColumns = 0;
};

namespace ReportBuilders {

// Builds a report on state.CatalogueDb; a view report takes the shown View screen's query
// with state.WhereClause and state.OrderByClause, as the View list does.
BuiltReport build(ReportId id, const AppState &state);

} // namespace ReportBuilders
