/*
 * Runs the Reformat_All_Items operation. It takes the pending option from AppState and clears it,
 * then hands the option and the database getter to a NameRenormaliser, whose progress callback
 * drives the progress bar. A scoped BusyRun disables the main window, sets the wait cursor and
 * shows the bar, and undoes all three when its block ends, an exception included. A dao::Error
 * becomes message text. The report or the failure is then shown in a box titled with the current
 * screen's name.
 */
#include "mainwindow/options/ReformatAllItems.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "editing/store/NameRenormaliser.h"
#include "platform/dao/Error.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// The window disabled, the hourglass and the bar shown for as long as the run lasts,
// however it ends.
class BusyRun
{
public:
    BusyRun(QWidget *window, QProgressBar *bar)
        : m_window(window)
        , m_bar(bar)
    {
        if (m_window)
            m_window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_bar) {
            // Range 0 to 1 at value 0 starts the bar empty until the first progress call sets the
            // run's real maximum.
            m_bar->setRange(0, 1);
            m_bar->setValue(0);
            m_bar->show();
        }
    }
    ~BusyRun()
    {
        if (m_bar)
            m_bar->hide();
        if (m_window)
            m_window->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    BusyRun(const BusyRun &) = delete;
    BusyRun &operator=(const BusyRun &) = delete;

private:
    // QPointer, so the destructor skips a window or bar that was deleted while the run lasted.
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
};

} // namespace

ReformatAllItems::ReformatAllItems(HostOperations &operations, HostScreens &screens, AppState &state,
                                   std::function<QProgressBar *()> progressBar,
                                   std::function<std::shared_ptr<dao::Database>()> database)
    : m_operations(operations)
    , m_screens(screens)
    , m_state(state)
    , m_progressBar(std::move(progressBar))
    , m_database(std::move(database))
{
}

void ReformatAllItems::registerWith()
{
    m_operations.setOperation(Operation::Reformat_All_Items, [this] { Reformat_All_Items(); });
}

void ReformatAllItems::Reformat_All_Items()
{
    std::optional<NameRenormaliser::Option> option;
    if (!m_state.ReformatOption.isEmpty())
        option = NameRenormaliser::Option{m_state.ReformatOption, m_state.ReformatValue};
    // The option is cleared before the run, whatever its outcome, so a failed run never leaves it
    // pending for a later one.
    m_state.ReformatOption.clear();

    // Held as a QPointer so the progress callback sees a bar deleted mid-run as null and stops
    // touching it.
    QPointer<QProgressBar> bar = m_progressBar ? m_progressBar() : nullptr;
    NameRenormaliser renormaliser(m_database);
    NameRenormaliser::Report report;
    QString failure;
    {
        BusyRun busy(m_screens.mainWindow(), bar);
        try {
            // The bar's range is the run's whole work (reads and writes alike); a run
            // with nothing to do is done at once.
            report = renormaliser.run(option, [&](qint64 done, qint64 total) {
                if (!bar)
                    return;
                const qint64 limit = std::numeric_limits<int>::max();
                // The total is clamped to 1 through INT_MAX so the maximum fits an int and is
                // never zero. For example, total 0 gives maximum 1 and the bar is set full; total
                // 5000000000 gives INT_MAX, and done is scaled by INT_MAX / total.
                const int maximum = int(std::clamp<qint64>(total, 1, limit));
                if (bar->maximum() != maximum)
                    bar->setMaximum(maximum);
                // Scaled only for a run larger than the bar counts.
                bar->setValue(total > 0 ? int(done * maximum / total) : maximum);
            });
        } catch (const dao::Error &error) {
            // Only dao::Error is caught here; any other exception leaves this method after BusyRun
            // has restored the window and cursor.
            failure = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
        }
    }
    // This runs after the BusyRun block, so the window is enabled again and the bar hidden before
    // the message box appears.
    m_state.MsgTitle = ScreenNames::name(m_state.CurrentScreen);
    if (failure.isEmpty()) {
        m_state.MsgText = NameRenormaliser::reportText(report);
        Show_Information(m_state);
    } else {
        m_state.MsgText = failure + QStringLiteral("\r\n\r\nNo item was changed.");
        Show_Error(m_state);
    }
}
