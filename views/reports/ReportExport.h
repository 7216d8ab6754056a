#pragma once

#include "platform/report/ExportWriter.h"
#include "views/reports/PreparedReport.h"

#include <QString>

#include <memory>

namespace dao {
class Database;
}

// The export dialog asks its questions through this; the dialog implements it, tests script it.
class ExportQuestions
{
public:
    virtual ~ExportQuestions() = default;
    // An existing destination that the save-as dialog did not choose: may it be replaced?
    virtual bool confirmOverwrite(const QString &path) = 0;
};

struct ExportChoice
{
    ExportOptions options;
    QString destination;         // as typed or chosen; a relative path lies in the export folder
    bool chosenInDialog = false; // the save-as dialog already asked before overwriting
};

struct ExportOutcome
{
    enum class Result
    {
        Exported,
        Failed,
        Declined
    };
    Result result = Result::Failed;
    qint64 records = 0;
    bool withHeading = false;
    QString path;    // the file written
    QString message; // the text of the closing box ("" when declined)
};

namespace ReportExport {

// The heading line goes first: a report whose title begins with "All" in a delimited format.
bool headingApplies(const BuiltReport &report, ExportFormat format);
// The heading line's texts: the heading layout's first HeadingColumns headings.
QStringList headingLine(const BuiltReport &report);

// The export folder to use: "Export Path", or the data folder's "Export" when it is Null/empty.
QString exportFolder(const QVariant &exportPath);
// The destination the format choice proposes: folder, "/", the title and the extension.
QString proposedDestination(const QString &folder, const QString &title, ExportFormat format);
// A relative destination resolved against the export folder; an absolute one unchanged.
QString resolveDestination(const QString &destination, const QString &folder);
// Split_Dest_Path: the folder part of the destination, or exportPath when it has none.
QString destFolder(const QString &destination, const QString &exportPath);

// Writes the report to path in one go (a temporary file replaces the destination only when
// complete). A failure leaves no file and says why.
ExportOutcome writeFile(const BuiltReport &report, const ExportOptions &options, const QString &path);

// The export command: resolves the destination, asks before replacing a file the save-as
// dialog did not choose, writes, and on success stores the folder and delimiters in the
// Properties row (a value too long for its field is used but not stored).
ExportOutcome run(const BuiltReport &report, const ExportChoice &choice, const QString &folder,
                  ExportQuestions &questions, const std::shared_ptr<dao::Database> &db);

// Stores "Export Path", "Export Char" and "Export String"; false when they do not fit or the
// write fails (nothing is then changed).
bool storeSettings(const std::shared_ptr<dao::Database> &db, const QString &folder, const QString &fieldDelimiter,
                   const QString &stringDelimiter);

} // namespace ReportExport
