/*
 * Writes a built report to a file and stores the export settings. run resolves the destination
 * against the export folder, asks before overwriting, creates the proposed folder, calls writeFile
 * and, after a success, calls storeSettings. writeFile takes the columns from the layout's detail
 * items ordered by x and writes a heading line for the "All" reports in delimited formats. It then
 * streams the query rows directly or writes them in PageBuilder's order. exportFolder,
 * proposedDestination and destFolder supply the default folder, the proposed name and the folder
 * to remember.
 */
#include "views/reports/ReportExport.h"

#include "platform/dao/Database.h"
#include "platform/dao/RowView.h"
#include "platform/desktop/Paths.h"
#include "platform/report/ExportFile.h"
#include "platform/report/PageBuilder.h"
#include "views/reports/ReportLayouts.h"
#include "core/SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <exception>

namespace ReportExport {

bool headingApplies(const BuiltReport &report, ExportFormat format)
{
    ExportOptions o;
    o.format = format;
    // Needs both reports, a title starting with "All" (case-sensitive) and a delimited format.
    return report.CurrentReport && report.HeadingReport &&
           report.CurrentReport->title().startsWith(QLatin1String("All"), Qt::CaseSensitive) && o.isDelimited();
}

QStringList headingLine(const BuiltReport &report)
{
    if (!report.HeadingReport)
        return QStringList();
    // Keeps the first HeadingColumns heading names, e.g. 2 for All Magazines.
    return ReportLayouts::headingsOf(report.HeadingReport->layout()).mid(0, report.HeadingColumns);
}

QString exportFolder(const QVariant &exportPath)
{
    // A null or empty stored path falls back to the Export folder under the data folder.
    const QString stored = exportPath.isNull() ? QString() : exportPath.toString();
    if (!stored.isEmpty())
        return stored;
    return QDir(Paths::dataFolderPath()).filePath(QStringLiteral("Export"));
}

QString proposedDestination(const QString &folder, const QString &title, ExportFormat format)
{
    return folder + QLatin1Char('/') + title + exportExtension(format);
}

QString resolveDestination(const QString &destination, const QString &folder)
{
    // An empty destination stays empty, and run then refuses it. A relative one is taken under
    // folder: "out/a.csv" under "/x/Export" becomes "/x/Export/out/a.csv".
    if (destination.isEmpty() || QDir::isAbsolutePath(destination))
        return QDir::cleanPath(destination);
    return QDir::cleanPath(QDir(folder).filePath(destination));
}

QString destFolder(const QString &destination, const QString &exportPath)
{
    // With no slash, or a slash at position 0 as in "/a.csv", the folder part is empty and
    // exportPath is returned.
    const qsizetype slash = destination.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : destination.left(slash);
    return folder.isEmpty() ? exportPath : folder;
}

namespace {

// The exported columns: the detail line's fields and formulas, left to right.
struct DetailColumn
{
    ExportColumn column;
    int field = -1; // index in the layout's fields; -1 for a formula
};

// Stable sorting keeps items with the same x in their band order.
QList<DetailColumn> detailColumns(const ReportLayout &layout)
{
    QList<ReportItem> items;
    for (const ReportItem &it : layout.detail.items)
        if (it.kind == ItemKind::Field || it.kind == ItemKind::Formula)
            items << it;
    std::stable_sort(items.begin(), items.end(), [](const ReportItem &a, const ReportItem &b) { return a.x < b.x; });
    QList<DetailColumn> out;
    for (const ReportItem &it : items) {
        DetailColumn d;
        d.column.name = it.text;
        d.column.x = it.x;
        d.column.width = it.width;
        if (it.kind == ItemKind::Field) {
            // A field name the layout does not know gives -1, the same as a formula.
            d.field = layout.fieldIndex(it.text);
            if (d.field >= 0) {
                d.column.type = layout.fields[d.field].type;
                d.column.size = layout.fields[d.field].size;
            }
        } else {
            // Example: a width of 1440 gives 12 characters, and anything under 240 gives 1.
            d.column.size = std::max(1, it.width / 120); // a formula's text: its width in characters
        }
        out << d;
    }
    return out;
}

QList<ExportColumn> exportColumns(const QList<DetailColumn> &detail)
{
    QList<ExportColumn> out;
    for (const DetailColumn &d : detail)
        out << d.column;
    return out;
}

// A layout that only lists its rows' fields streams them as read; one with a selection, a
// sort, groups or formulas exports its detail lines in the report's order.
bool streams(const ReportLayout &layout, const QList<DetailColumn> &detail)
{
    // Any selection, sort, group or formula column sends the export through writeArranged.
    if (layout.selection || !layout.sortField.isEmpty() || !layout.groups.isEmpty())
        return false;
    return std::all_of(detail.begin(), detail.end(), [](const DetailColumn &d) { return d.field >= 0; });
}

void writeStreamed(const PreparedReport &report, const QList<DetailColumn> &detail, ExportWriter &writer)
{
    report.readRows([&](const dao::RowView &row, const QList<int> &columns) {
        writer.beginRow();
        for (const DetailColumn &d : detail) {
            // streams has already made every d.field non-negative. A layout field the query lacks
            // maps to -1 and is written as null.
            const int c = columns[d.field];
            if (c < 0 || row.isNull(c)) {
                writer.addNull();
                continue;
            }
            switch (d.column.type) {
            case FieldType::Text: writer.addText(row.text(c)); break;
            case FieldType::Integer: writer.addInteger(row.integer(c)); break;
            case FieldType::Number: writer.addNumber(row.real(c)); break;
            // Currency goes to the writer as a rounded integer of ten-thousandths: 12.34 becomes
            // 123400.
            case FieldType::Currency: writer.addCurrency(std::llround(row.real(c) * 10000.0)); break;
            case FieldType::Date: writer.addDate(row.text(c)); break;
            case FieldType::Boolean: writer.addBoolean(row.integer(c) != 0); break;
            }
        }
        writer.endRow();
    });
}

void writeArranged(const PreparedReport &report, const QList<DetailColumn> &detail, ExportWriter &writer)
{
    const ReportLayout &layout = report.layout();
    // Rows come after PageBuilder's arrangement of the layout, and formula columns are computed
    // for each row by name.
    for (const ReportRow &row : PageBuilder(layout).arrange(report.rows())) {
        writer.beginRow();
        for (const DetailColumn &d : detail)
            writer.addValue(d.field >= 0 ? row.value(d.field) : layout.formulaValue(row, d.column.name));
        writer.endRow();
    }
}

} // namespace

ExportOutcome writeFile(const BuiltReport &report, const ExportOptions &options, const QString &path)
{
    ExportOutcome outcome;
    outcome.path = path;
    outcome.withHeading = headingApplies(report, options.format);
    const PreparedReport &current = *report.CurrentReport;
    qint64 records = 0;
    QString error;
    // records is set inside the callback. When save fails, the count is not used and the saver's
    // error text goes into the message.
    const bool ok = ExportFile::save(
        path,
        [&](QIODevice &device) {
            const QList<DetailColumn> detail = detailColumns(current.layout());
            ExportWriter writer(device, options, exportColumns(detail), current.title());
            if (outcome.withHeading)
                writer.writeHeading(headingLine(report));
            if (streams(current.layout(), detail))
                writeStreamed(current, detail, writer);
            else
                writeArranged(current, detail, writer);
            records = writer.rows();
            return writer.finish();
        },
        &error);
    if (!ok) {
        outcome.result = ExportOutcome::Result::Failed;
        outcome.message = QStringLiteral("Export failed. ") + error;
        return outcome;
    }
    outcome.result = ExportOutcome::Result::Exported;
    outcome.records = records;
    outcome.message =
        QString::number(records) + (outcome.withHeading
                                        ? QStringLiteral(" records exported successfully (with heading information).")
                                        : QStringLiteral(" records exported successfully."));
    return outcome;
}

ExportOutcome run(const BuiltReport &report, const ExportChoice &choice, const QString &folder,
                  ExportQuestions &questions, const std::shared_ptr<dao::Database> &db)
{
    const QString path = resolveDestination(choice.destination, folder);
    // An empty path or a directory writes nothing and returns only a message.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        ExportOutcome outcome;
        outcome.message = QStringLiteral("Export failed. ") + QStringLiteral("No file name was given.");
        return outcome;
    }
    // Overwriting is confirmed only for a destination that did not come from the dialog; a
    // declined outcome carries the path.
    if (!choice.chosenInDialog && QFileInfo::exists(path) && !questions.confirmOverwrite(path)) {
        ExportOutcome outcome;
        outcome.result = ExportOutcome::Result::Declined;
        outcome.path = path;
        return outcome;
    }
    // The proposed folder is created on first use; any other folder must exist.
    const QString parent = QFileInfo(path).absolutePath();
    // Only the proposed folder is created; any other parent folder must already exist.
    if (QDir::cleanPath(parent) == QDir::cleanPath(folder))
        QDir().mkpath(parent);
    ExportOutcome outcome = writeFile(report, choice.options, path);
    if (outcome.result == ExportOutcome::Result::Exported)
        storeSettings(db, destFolder(path, folder), choice.options.fieldDelimiter, choice.options.stringDelimiter);
    return outcome;
}

bool storeSettings(const std::shared_ptr<dao::Database> &db, const QString &folder, const QString &fieldDelimiter,
                   const QString &stringDelimiter)
{
    // Refuses a missing database, a folder longer than the column allows, or a delimiter longer
    // than one character; an empty delimiter passes.
    if (!db || folder.size() > SchemaUpgrade::exportPathSize || fieldDelimiter.size() > 1 || stringDelimiter.size() > 1)
        return false;
    try {
        // The UPDATE has no WHERE, so the result is true only when Properties holds exactly one
        // row.
        return db->execute(QStringLiteral("UPDATE [Properties] SET [Export Path] = ?, [Export Char] = ?,"
                                          " [Export String] = ?"),
                           {folder, fieldDelimiter, stringDelimiter}) == 1;
    } catch (const std::exception &e) {
        // Database errors are logged and reported as false instead of propagating.
        qWarning("Export settings not stored: %s", e.what());
        return false;
    }
}

} // namespace ReportExport
