/*
 * Drives one report request as a queue. Run_Report_Action picks the reports for the current
 * screen, and advance builds them one at a time. Each built report is either printed at once or
 * handed to the host as a preview or export window. While such a window is open, m_waiting stops
 * the loop; the host's reportFinished call clears it, completes that report and re-enters advance.
 * complete, fail and cancel each reset m_current and set state.ReportAction to "Finished". fail
 * and cancel also drop the rest of the queue and emit runEnded, as endRun does when the queue runs
 * dry.
 */
#include "views/reports/ReportRunner.h"

#include "core/AppState.h"

#include <exception>

namespace {

const QString Finished = QStringLiteral("Finished");

} // namespace

ReportRunner::ReportRunner(AppState &state, ReportOutputHost &host, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
{
}

ReportRunner::Start ReportRunner::Run_Report_Action(const QList<ReportId> &checked)
{
    // A second command while a preview or export is open would replace the report that
    // window still shows.
    if (m_running)
        return Start::Refused;
    // The request is read once here and kept in m_request, because complete rewrites ReportAction
    // to "Finished" between reports.
    const QString request = m_state.ReportAction;
    // Only "Export" goes ahead without a printer; "Preview", "Dialog" and any other request are
    // refused when the printer name is "No Printer".
    if (request != QLatin1String("Export") && m_state.PrinterName == QLatin1String("No Printer")) {
        m_host.showError(QStringLiteral("Print"), QStringLiteral("There are no printers installed."));
        return Start::NoPrinter;
    }

    QList<ReportId> queue;
    ReportId viewReport;
    const bool reportsScreen = m_state.CurrentScreen == Screen::Reports;
    // A View screen's single report takes precedence. Only the Reports screen uses the checked
    // list, which is walked in runOrder, so the queue follows run order whatever order checked
    // lists them in.
    if (ReportCatalog::viewReportOf(m_state.CurrentScreen, viewReport)) {
        queue << viewReport;
    } else if (reportsScreen) {
        for (ReportId id : ReportCatalog::runOrder())
            if (checked.contains(id))
                queue << id;
    }
    if (queue.isEmpty())
        return Start::Nothing;

    // The run state is set only once the queue is known to be non-empty, so the Nothing and
    // NoPrinter answers leave the runner idle.
    m_queue = queue;
    m_request = request;
    m_reportsScreen = reportsScreen;
    m_running = true;
    m_waiting = false;
    advance();
    return Start::Started;
}

void ReportRunner::advance()
{
    // Guards re-entry: when a window closes synchronously, reportFinished calls advance while this
    // loop is still running. Returning here lets the outer loop take the next report instead of
    // nesting.
    if (m_advancing)
        return;
    m_advancing = true;
    while (m_running && !m_waiting) {
        if (m_queue.isEmpty()) {
            endRun();
            break;
        }
        const ReportId id = m_queue.takeFirst();
        // Restored for each report because complete sets it to "Finished" between them; the
        // builder is given the state.
        m_state.ReportAction = m_request;
        try {
            // A build that throws ends the whole run through fail, which shows the error and drops
            // the queued reports.
            m_current = ReportBuilders::build(id, m_state);
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
            break;
        }
        if (m_request == QLatin1String("Preview") || m_request == QLatin1String("Export")) {
            // Set before the window is shown, so a window that closes during show finds m_waiting
            // true and reportFinished accepts the close.
            m_waiting = true;
            try {
                if (m_request == QLatin1String("Preview"))
                    m_host.showPreview(*m_current);
                else
                    m_host.showExport(*m_current);
            } catch (const std::exception &e) {
                fail(QString::fromUtf8(e.what()));
                break;
            }
            // A window that closed at once has already completed the report.
            continue;
        }
        // Print_It: with the print dialog for File > Print..., at once for the toolbar.
        try {
            // Any other request prints, and only "Dialog" opens the print dialog. printReport
            // returns both after printing and after a cancelled dialog, so the report completes
            // either way.
            m_host.printReport(*m_current, m_request == QLatin1String("Dialog"));
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
            break;
        }
        complete();
    }
    m_advancing = false;
}

void ReportRunner::reportFinished()
{
    // Ignores a close that arrives after cancel or fail, or a second close of the same window.
    if (!m_running || !m_waiting)
        return;
    m_waiting = false;
    complete();
    advance();
}

void ReportRunner::complete()
{
    // m_current is set here, because complete is reached only after a successful build.
    const ReportId id = m_current->id;
    m_current.reset();
    // Outside the Reports screen the action stays "Finished". On the Reports screen it is put back
    // after reportDone, so the signal's handlers see "Finished".
    m_state.ReportAction = Finished;
    if (m_reportsScreen) {
        emit reportDone(id);
        // Every checked report gets the same request.
        m_state.ReportAction = m_request;
    }
}

void ReportRunner::fail(const QString &text)
{
    m_current.reset();
    m_queue.clear();
    m_state.ReportAction = Finished;
    m_running = false;
    m_waiting = false;
    // The runner is reset before the box is shown, so it is already idle while the error is up.
    m_host.showError(QStringLiteral("Print"), text);
    emit runEnded();
}

// Unlike fail, cancel shows nothing, and it does nothing when no run is open, so both the
// destructor and the Exit operation may call it.
void ReportRunner::cancel()
{
    if (!m_running)
        return;
    m_queue.clear();
    m_current.reset();
    m_state.ReportAction = Finished;
    m_running = false;
    m_waiting = false;
    emit runEnded();
}

// Leaves m_current and ReportAction as complete left them; it only marks the run over.
void ReportRunner::endRun()
{
    m_running = false;
    m_waiting = false;
    emit runEnded();
}
