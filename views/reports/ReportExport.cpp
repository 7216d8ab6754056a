#include "views/reports/ReportExport.h"

#include "platform/dao/Database.h"
#include "platform/dao/RowView.h"
#include "platform/desktop/Paths.h"
#include "platform/report/ExportFile.h"
#include "views/reports/ReportLayouts.h"
#include "core/SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <cmath>
#include <exception>

namespace ReportExport {

bool headingApplies(const BuiltReport &report, ExportFormat format)
{
    ExportOptions o;
    o.format = format;
    return report.CurrentReport && report.HeadingReport
           && report.CurrentReport->title().startsWith(QLatin1String("All"), Qt::CaseSensitive) && o.isDelimited();
}

QStringList headingLine(const BuiltReport &report)
{
    if (!report.HeadingReport)
        return QStringList();
    return ReportLayouts::headingsOf(report.HeadingReport->layout()).mid(0, report.HeadingColumns);
}

QString exportFolder(const QVariant &exportPath)
{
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
    if (destination.isEmpty() || QDir::isAbsolutePath(destination))
        return QDir::cleanPath(destination);
    return QDir::cleanPath(QDir(folder).filePath(destination));
}

QString destFolder(const QString &destination, const QString &exportPath)
{
    const qsizetype slash = destination.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : destination.left(slash);
    return folder.isEmpty() ? exportPath : folder;
}

namespace {

void writeRows(const PreparedReport &report, ExportWriter &writer)
{
    const QList<ReportField> &fields = report.layout().fields;
    report.readRows([&](const dao::RowView &row, const QList<int> &columns) {
        writer.beginRow();
        for (int i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            if (c < 0 || row.isNull(c)) {
                writer.addNull();
                continue;
            }
            switch (fields[i].type) {
            case FieldType::Text:
                writer.addText(row.text(c));
                break;
            case FieldType::Integer:
                writer.addInteger(row.integer(c));
                break;
            case FieldType::Number:
                writer.addNumber(row.real(c));
                break;
            case FieldType::Currency:
                writer.addCurrency(std::llround(row.real(c) * 10000.0));
                break;
            case FieldType::Date:
                writer.addDate(row.text(c));
                break;
            case FieldType::Boolean:
                writer.addBoolean(row.integer(c) != 0);
                break;
            }
        }
        writer.endRow();
    });
}

QList<ExportColumn> columnsOf(const ReportLayout &layout)
{
    QList<ExportColumn> out;
    for (const ReportField &f : layout.fields) {
        ExportColumn c;
        c.name = f.name;
        c.type = f.type;
        c.size = f.size;
        for (const ReportItem &it : layout.detail.items)
            if (it.kind == ItemKind::Field && it.text == f.name) {
                c.x = it.x;
                c.width = it.width;
                break;
            }
        out << c;
    }
    return out;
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
    const bool ok = ExportFile::save(
        path,
        [&](QIODevice &device) {
            ExportWriter writer(device, options, columnsOf(current.layout()), current.title());
            if (outcome.withHeading)
                writer.writeHeading(headingLine(report));
            writeRows(current, writer);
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
    outcome.message = QString::number(records)
                      + (outcome.withHeading
                             ? QStringLiteral(" records exported successfully (with heading information).")
                             : QStringLiteral(" records exported successfully."));
    return outcome;
}

ExportOutcome run(const BuiltReport &report, const ExportChoice &choice, const QString &folder,
                  ExportQuestions &questions, const std::shared_ptr<dao::Database> &db)
{
    const QString path = resolveDestination(choice.destination, folder);
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        ExportOutcome outcome;
        outcome.message = QStringLiteral("Export failed. ") + QStringLiteral("No file name was given.");
        return outcome;
    }
    if (!choice.chosenInDialog && QFileInfo::exists(path) && !questions.confirmOverwrite(path)) {
        ExportOutcome outcome;
        outcome.result = ExportOutcome::Result::Declined;
        outcome.path = path;
        return outcome;
    }
    // The proposed folder is created on first use; any other folder must exist.
    const QString parent = QFileInfo(path).absolutePath();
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
    if (!db || folder.size() > SchemaUpgrade::exportPathSize || fieldDelimiter.size() > 1 || stringDelimiter.size() > 1)
        return false;
    try {
        return db->execute(QStringLiteral("UPDATE [Properties] SET [Export Path] = ?, [Export Char] = ?,"
                                          " [Export String] = ?"),
                           {folder, fieldDelimiter, stringDelimiter})
               == 1;
    } catch (const std::exception &e) {
        qWarning("Export settings not stored: %s", e.what());
        return false;
    }
}

} // namespace ReportExport
