#pragma once

#include "views/reports/PreparedReport.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class AppState;

// What the runner needs of the windows: the preview window, the export dialog, the printer and
// the error box. The main window implements it; tests use a double.
class ReportOutputHost
{
public:
    virtual ~ReportOutputHost() = default;
    // Shows the preview window / export dialog without blocking; when it closes, however it
    // is closed, it calls ReportRunner::reportFinished().
    virtual void showPreview(const BuiltReport &report) = 0;
    virtual void showExport(const BuiltReport &report) = 0;
    // Print_It: prints the report on the chosen printer, through the print dialog (one copy,
    // start page 1) when withDialog. Returns when printed or when the dialog was cancelled;
    // throws on a failure.
    virtual void printReport(const BuiltReport &report, bool withDialog) = 0;
    // A critical box with this title and text.
    virtual void showError(const QString &title, const QString &text) = 0;
};

// Run_Report_Action and Output_Report as a queue: the reports of one request are built and
// handed over one at a time; the next is built when the previous one's window has closed
// (reportFinished) or its printing has returned. No waiting loop: the event loop runs on.
class ReportRunner : public QObject
{
    Q_OBJECT
public:
    enum class Start
    {
        Started,   // the first report is out (or already done)
        Refused,   // a run is still open: its preview or export window is up
        NoPrinter, // "There are no printers installed." was shown
        Nothing    // no report for this screen, or no box checked
    };

    ReportRunner(AppState &state, ReportOutputHost &host, QObject *parent = nullptr);

    // Runs state.ReportAction for state.CurrentScreen: the View screen's report, or on the
    // Reports screen the reports whose boxes are checked, in run order.
    Start Run_Report_Action(const QList<ReportId> &checked = QList<ReportId>());

    // The preview window or the export dialog of the current report has closed.
    void reportFinished();
    // Exit: the open report's window is closing with the program; nothing more is built.
    void cancel();

    bool isRunning() const { return m_running; }
    // CurrentReport while a report is out; nullptr otherwise.
    const BuiltReport *current() const { return m_current ? &*m_current : nullptr; }

signals:
    // A report of the Reports screen is done: its box is cleared.
    void reportDone(ReportId id);
    // The run is over (completed, failed or cancelled).
    void runEnded();

private:
    void advance();
    void complete();
    void fail(const QString &text);
    void endRun();

    AppState &m_state;
    ReportOutputHost &m_host;
    QList<ReportId> m_queue;
    QString m_request;
    bool m_reportsScreen = false;
    bool m_running = false;
    bool m_waiting = false;   // a preview or export window is open
    bool m_advancing = false; // inside advance(): a synchronous end continues the loop there
    std::optional<BuiltReport> m_current;
};
