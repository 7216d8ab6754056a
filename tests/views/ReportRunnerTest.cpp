// The report runner: order, unchecking, refusals, exit and failures, driven by the windows'
// ends through a host double.
#include "tests/views/ReportTestCatalogue.h"
#include "views/reports/ReportRunner.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Writes each host call to the log as one line, so a test can compare the whole sequence of
// windows, prints and errors.
class HostDouble : public ReportOutputHost
{
public:
    void showPreview(const BuiltReport &report) override
    {
        log << "preview " + report.CurrentReport->title();
        // With buildPages set, a failure to read rows surfaces inside showPreview, just as it
        // would in a real preview window.
        if (buildPages) // as the preview window does when it opens
            report.CurrentReport->pages(QDate(2026, 12, 14));
    }
    void showExport(const BuiltReport &report) override { log << "export " + report.CurrentReport->title(); }
    void printReport(const BuiltReport &report, bool withDialog) override
    {
        log << QStringLiteral("print%1 ").arg(withDialog ? " dialog" : "") + report.CurrentReport->title();
        // The thrown exception stands in for a failed print, and its text should reach showError.
        if (failPrint)
            throw std::runtime_error("The printer is out of paper.");
        // A cancelled print dialog returns like a finished print.
    }
    void showError(const QString &title, const QString &text) override { log << "error " + title + ": " + text; }

    QStringList log;
    bool failPrint = false;
    bool buildPages = false;
};

struct Fixture
{
    ReportTestCatalogue c;
    HostDouble host;
    // c and host are declared before runner, so both exist by the time the runner is constructed
    // with references to them.
    ReportRunner runner{c.state, host};
    QStringList done;

    Fixture()
    {
        // done collects the titles of finished reports in the order reportDone fires.
        QObject::connect(&runner, &ReportRunner::reportDone,
                         [this](ReportId id) { done << ReportCatalog::def(id).title; });
    }
};

TEST(ReportRunnerTest, checkedReportsRunInOrderEachAfterThePreviousWindowClosed)
{
    Fixture f;
    f.c.state.CurrentScreen = Screen::Reports;
    f.c.state.ReportAction = QStringLiteral("Preview");
    // Given in another order than the run order.
    EXPECT_EQ(f.runner.Run_Report_Action({ReportId::AllTracks, ReportId::CDs}), ReportRunner::Start::Started);
    EXPECT_EQ(f.host.log, QStringList({"preview CD Titles"}));
    EXPECT_TRUE(f.done.isEmpty());
    ASSERT_NE(f.runner.current(), nullptr);

    // reportFinished stands for the preview window closing; only then is the next report built and
    // shown.
    f.runner.reportFinished();
    EXPECT_EQ(f.host.log, QStringList({"preview CD Titles", "preview All Tracks"}));
    EXPECT_EQ(f.done, QStringList({"CD Titles"}));
    EXPECT_TRUE(f.runner.isRunning());

    f.runner.reportFinished();
    EXPECT_EQ(f.done, QStringList({"CD Titles", "All Tracks"}));
    EXPECT_FALSE(f.runner.isRunning());
    EXPECT_EQ(f.runner.current(), nullptr);
    EXPECT_EQ(f.c.state.ReportAction, "Preview"); // put back after each report of the Reports screen
}

TEST(ReportRunnerTest, commandsWhileAWindowIsOpenAreRefused)
{
    Fixture f;
    f.c.state.CurrentScreen = Screen::CDTitle;
    f.c.state.OrderByClause = QStringLiteral(" ORDER BY [Discs].[CD Title] ASC");
    f.c.state.ReportAction = QStringLiteral("Export");
    ASSERT_EQ(f.runner.Run_Report_Action(), ReportRunner::Start::Started);
    const BuiltReport *first = f.runner.current();
    // Every action is refused while the export window is open: the current report and the log stay
    // unchanged.
    for (const char *action : {"Preview", "Export", "Dialog", "Toolbar"}) {
        f.c.state.ReportAction = QString::fromUtf8(action);
        EXPECT_EQ(f.runner.Run_Report_Action(), ReportRunner::Start::Refused) << action;
    }
    EXPECT_EQ(f.runner.current(), first);
    EXPECT_EQ(f.host.log, QStringList({"export View CDs by CD Title"}));
    f.runner.reportFinished();
    EXPECT_EQ(f.c.state.ReportAction, "Finished");
    f.c.state.ReportAction = QStringLiteral("Toolbar");
    EXPECT_EQ(f.runner.Run_Report_Action(), ReportRunner::Start::Started);
    // Once the window has finished, a Toolbar request prints straight away, without a dialog.
    EXPECT_EQ(f.host.log.last(), "print View CDs by CD Title");
}

TEST(ReportRunnerTest, exitCancelsTheRunAndLateWindowEndsBuildNothing)
{
    Fixture f;
    f.c.state.CurrentScreen = Screen::Reports;
    f.c.state.ReportAction = QStringLiteral("Preview");
    QSignalSpy ended(&f.runner, &ReportRunner::runEnded);
    // CDs opens a preview at once; Songs would follow only after that preview closes.
    f.runner.Run_Report_Action({ReportId::CDs, ReportId::Songs});
    f.runner.cancel();
    // A window closing after cancel must not start Songs, and runEnded fires only once.
    f.runner.reportFinished(); // the preview unloads with the program
    EXPECT_EQ(f.host.log, QStringList({"preview CD Titles"}));
    EXPECT_TRUE(f.done.isEmpty());
    EXPECT_FALSE(f.runner.isRunning());
    EXPECT_EQ(ended.count(), 1);
}

TEST(ReportRunnerTest, printingRunsEveryCheckedReportAtOnce)
{
    struct Case
    {
        const char *action;
        const char *line;
    };
    for (const Case c : {Case{"Dialog", "print dialog "}, Case{"Toolbar", "print "}}) {
        Fixture f;
        f.c.state.CurrentScreen = Screen::Reports;
        f.c.state.ReportAction = QString::fromUtf8(c.action);
        // Print actions do not wait for windows: both reports are printed within this one call,
        // Inventory before Mags.
        EXPECT_EQ(f.runner.Run_Report_Action({ReportId::Mags, ReportId::Inventory}), ReportRunner::Start::Started);
        EXPECT_EQ(f.host.log, QStringList({c.line + QStringLiteral("CD Titles Inventory List"),
                                           c.line + QStringLiteral("CD Titles by Magazine")}));
        EXPECT_EQ(f.done, QStringList({"CD Titles Inventory List", "CD Titles by Magazine"}));
        EXPECT_FALSE(f.runner.isRunning());
    }
}

TEST(ReportRunnerTest, noPrinterRefusesAllButExport)
{
    for (const char *action : {"Preview", "Dialog", "Toolbar", "Export"}) {
        Fixture f;
        // With no printer, Preview, Dialog and Toolbar are refused with the error shown, while
        // Export still runs.
        f.c.state.PrinterName = QStringLiteral("No Printer");
        f.c.state.CurrentScreen = Screen::Reports;
        f.c.state.ReportAction = QString::fromUtf8(action);
        const auto start = f.runner.Run_Report_Action({ReportId::CDs});
        if (QByteArray(action) == "Export") {
            EXPECT_EQ(start, ReportRunner::Start::Started);
            EXPECT_EQ(f.host.log, QStringList({"export CD Titles"}));
        } else {
            EXPECT_EQ(start, ReportRunner::Start::NoPrinter) << action;
            EXPECT_EQ(f.host.log, QStringList({"error Print: There are no printers installed."}));
            EXPECT_EQ(f.c.state.ReportAction, action); // keeps the request
            EXPECT_TRUE(f.done.isEmpty());
        }
    }
}

TEST(ReportRunnerTest, nothingCheckedOrAnotherScreenDoesNothing)
{
    struct Case
    {
        const char *screen;
        QList<ReportId> checked;
    };
    // Nothing checked on the Reports screen, or any other screen, returns Nothing even when a
    // report is checked.
    for (const Case &c : {Case{"Reports", {}}, Case{"Properties", {ReportId::CDs}}, Case{"CD Player", {}}}) {
        Fixture f;
        f.c.state.CurrentScreen = ScreenNames::screenNamed(QString::fromLatin1(c.screen));
        f.c.state.ReportAction = QStringLiteral("Preview");
        EXPECT_EQ(f.runner.Run_Report_Action(c.checked), ReportRunner::Start::Nothing) << c.screen;
        EXPECT_TRUE(f.host.log.isEmpty());
        EXPECT_FALSE(f.runner.isRunning());
    }
}

TEST(ReportRunnerTest, failuresShowAPrintErrorAndEndTheRunSoALaterRequestWorks)
{
    {
        Fixture f; // a print that fails
        f.host.failPrint = true;
        f.c.state.CurrentScreen = Screen::Reports;
        f.c.state.ReportAction = QStringLiteral("Toolbar");
        f.runner.Run_Report_Action({ReportId::CDs, ReportId::Artists});
        // A failed print shows a "Print" error with the exception's text, and the reports after it
        // are not run.
        EXPECT_EQ(f.host.log, QStringList({"print CD Titles", "error Print: The printer is out of paper."}));
        EXPECT_TRUE(f.done.isEmpty()); // the box of the failed report stays checked
        EXPECT_FALSE(f.runner.isRunning());
        f.host.failPrint = false;
        f.c.state.ReportAction = QStringLiteral("Toolbar");
        // The failed run has ended, so a later request starts normally.
        EXPECT_EQ(f.runner.Run_Report_Action({ReportId::CDs}), ReportRunner::Start::Started);
        EXPECT_EQ(f.done, QStringList({"CD Titles"}));
    }
    {
        Fixture f; // a preview whose rows cannot be read
        f.host.buildPages = true;
        f.c.state.CurrentScreen = Screen::Artist;
        // A field that does not exist makes the row query fail once the preview builds its pages;
        // the preview line comes first, then the error.
        f.c.state.OrderByClause = QStringLiteral(" ORDER BY [Discs].[No Such Field]");
        f.c.state.ReportAction = QStringLiteral("Preview");
        f.runner.Run_Report_Action();
        EXPECT_FALSE(f.runner.isRunning());
        ASSERT_EQ(f.host.log.size(), 2);
        EXPECT_TRUE(f.host.log.last().startsWith(QLatin1String("error Print: "))) << f.host.log.last().toStdString();
        EXPECT_EQ(f.c.state.ReportAction, "Finished");
    }
    {
        Fixture f; // a builder without its catalogue
        // Without a catalogue the build fails before any window opens, so the error is the only
        // line in the log.
        f.c.state.CatalogueDb.reset();
        f.c.state.CurrentScreen = Screen::Reports;
        f.c.state.ReportAction = QStringLiteral("Export");
        f.runner.Run_Report_Action({ReportId::AllCDs});
        EXPECT_FALSE(f.runner.isRunning());
        ASSERT_EQ(f.host.log.size(), 1);
        EXPECT_TRUE(f.host.log[0].startsWith(QLatin1String("error Print: ")));
        EXPECT_TRUE(f.host.log[0].endsWith(QLatin1String("The catalogue is not open.")));
    }
}

} // namespace
