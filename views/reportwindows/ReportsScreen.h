#pragma once

#include "core/ScreenServices.h"
#include "core/host/OperationNames.h"
#include "views/reports/ReportRunner.h"
#include "views/reportwindows/frmExport.h"
#include "views/reportwindows/frmPreview.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AppState;
class DataControlRow;
class HostCommands;
class HostHelp;
class HostOperations;
class HostScreens;
class HostStatus;
class QCheckBox;
class QLabel;
class QWidget;
struct PrinterEntry;

// The Reports screen (its boxes in the frame fraReport), the File menu's report commands on
// the Reports and View screens, the report windows (preview, export, Print Setup) and the
// printing. The runner decides which reports are built; this class shows them.
class ReportsScreen : public QObject, public ScreenLoader, public ReportOutputHost
{
    Q_OBJECT
public:
    ReportsScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                  HostHelp &help, AppState &state, QObject *parent = nullptr);
    ~ReportsScreen() override;

    // The operation that exit runs before the windows close.
    static QString cancelOperation() { return Operation::Cancel_Reports; }

    // Load_Reports
    void loadScreen(Screen screen) override;

    void Run_Report_Action();
    void mnuFilePrintSetup_Click();

    ReportOutputHost &outputHost() { return *this; }
    ReportRunner &runner() { return *m_runner; }
    QCheckBox *box(ReportId id) const { return m_boxes.value(int(id)); }
    QList<ReportId> checkedReports() const;
    frmPreview *preview() const { return m_preview; }
    frmExport *exportDialog() const { return m_export; }

    // The print system's queues (the system's by default); Print Setup offers them
    // and the PDF file printer.
    void setPrinterList(std::function<QList<PrinterEntry>()> printers);

    void showPreview(const BuiltReport &report) override;
    void showExport(const BuiltReport &report) override;
    void printReport(const BuiltReport &report, bool withDialog) override;
    void showError(const QString &title, const QString &text) override;

private:
    void buildBoxes();
    frmExport *openExport(const BuiltReport &report);

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostHelp &m_help;
    AppState &m_state;
    std::unique_ptr<DataControlRow> m_appearance;
    std::unique_ptr<DataControlRow> m_properties;
    ReportRunner *m_runner;
    QHash<int, QCheckBox *> m_boxes;
    QLabel *m_label = nullptr;
    QPointer<frmPreview> m_preview;
    QPointer<frmExport> m_export;
    std::function<QList<PrinterEntry>()> m_printers;
};
