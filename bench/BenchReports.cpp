// Reports on the large catalogue (20,000 discs, 300,000 tracks).
// BM_ExportAllTracksComma: "All Tracks" exported as comma-delimited text, against the sqlite3
//   command-line shell writing the same SELECT as CSV to a file, timed in the same iteration
//   ("ratio" is export / sqlite3).
// BM_TracksByCDTitlePages: the pages of "Tracks by CD Title" built from its rows ("pages").
#include "LargeCatalogue.h"

#include "core/AppState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"
#include "platform/report/PageBuilder.h"
#include "views/reports/PreparedReport.h"
#include "views/reports/ReportExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Built once, on the first call: 5,000 artists and 20,000 discs of 15 tracks each, so 300,000
// tracks, the record count the export check expects.
LargeCatalogue &catalogue()
{
    static LargeCatalogue c(5000, 20000, 15);
    return c;
}

AppState &appState()
{
    // Made once, with the catalogue opened with its password through the default workspace; both
    // benchmarks build their reports from this state.
    static AppState state = [] {
        AppState s;
        s.CatalogueDb = dao::Engine::instance().defaultWorkspace().openDatabase(
            catalogue().path(), false, false, QStringLiteral(";PWD=") + catalogue().password());
        return s;
    }();
    return state;
}

// The sqlite3 shell writing the query's rows as CSV into a file; milliseconds, -1 on failure.
double sqliteCsv(const QString &sql, const QString &path)
{
    // The timer starts before the process does, so the figure includes launching the shell as well
    // as running its query and writing the file.
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.setStandardOutputFile(path);
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-readonly"), QStringLiteral("-csv"), catalogue().path(), sql});
    // A wait of -1 has no time limit; a shell that fails to start or exits nonzero gives -1, which
    // the caller takes as failure.
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

void BM_ExportAllTracksComma(benchmark::State &state)
{
    // Skipped, rather than failed, when no sqlite3 program is found on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed (scripts/install-deps)");
        return;
    }
    // The report is built once, outside the loop, so each iteration times only the export.
    const BuiltReport built = ReportBuilders::build(ReportId::AllTracks, appState());
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("All Tracks.txt"));
    const QString theirs = dir.filePath(QStringLiteral("sqlite3.csv"));
    ExportOptions options;
    options.format = ExportFormat::CommaDelimited;
    double raw = 0;
    double exported = 0;
    for (auto _ : state) {
        // The shell runs first and is summed apart; only the export's time goes to
        // SetIterationTime.
        const double r = sqliteCsv(built.CurrentReport->sql(), theirs);
        if (r < 0) {
            state.SkipWithError("sqlite3 failed");
            return;
        }
        raw += r;
        QElapsedTimer timer;
        timer.start();
        const ExportOutcome out = ReportExport::writeFile(built, options, ours);
        const double ms = timer.nsecsElapsed() / 1e6;
        exported += ms;
        state.SetIterationTime(ms / 1e3);
        // Checked after timing so the check costs nothing measured; the export must report every
        // one of the catalogue's tracks.
        if (out.result != ExportOutcome::Result::Exported || out.records != 300000)
            state.SkipWithError("the export failed");
    }
    // The ratio is total export time over total shell time, e.g. 5 iterations of 2,000 ms against
    // 5 of 1,000 ms give 2.0.
    state.counters["sqlite3_ms"] = raw / state.iterations();
    state.counters["ratio"] = exported / raw;
    // Sizes of the files left by the last iteration, each run having overwritten the one before.
    state.counters["bytes"] = double(QFileInfo(ours).size());
    state.counters["sqlite3_bytes"] = double(QFileInfo(theirs).size());
}

void BM_TracksByCDTitlePages(benchmark::State &state)
{
    // The "Tracks by CD Title" report, built once.
    const BuiltReport built = ReportBuilders::build(ReportId::Songs, appState());
    int pages = 0;
    double reading = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The one timer covers reading the rows and building the pages; only the reading part is
        // summed separately.
        std::vector<ReportRow> rows = built.CurrentReport->rows();
        reading += timer.nsecsElapsed() / 1e6;
        // A fixed date keeps the built pages the same from run to run.
        const ReportPages p = PageBuilder(built.CurrentReport->layout()).build(std::move(rows), QDate(2026, 12, 14));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        pages = int(p.pages.size());
    }
    state.counters["pages"] = pages;
    state.counters["rows_ms"] = reading / state.iterations(); // of the time, reading the rows
}

} // namespace

BENCHMARK(BM_ExportAllTracksComma)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TracksByCDTitlePages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The application object lives for the whole run, since the benchmarks use Qt classes such as
    // QProcess.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
