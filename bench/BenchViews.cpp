// The "Track Title" View list on large catalogues (2,000 discs and 30,000 tracks,
// 20,000 discs and 300,000 tracks, 66,667 discs and 1,000,000 tracks) against
// raw SQLite, in the same run.
//
// Fill: each iteration times the raw read (a prepared statement over the list's
// own SQL and collation on a connection without SQLite's locking, every shown
// column read as UTF-8 with sqlite3_column_text) and the list's refill (stored
// query replaced, rows read into the list's storage, search index built, rows
// replaced under a shown list set up as the View screen sets up its own, first
// paint), the two in turns first; "ratio" (wall) and "cpu_ratio" (thread CPU)
// are the medians of the iterations' fill / raw in the repetition. Each
// repetition fills its list twice before timing: the raw read's connection is
// open and warm, and so are the list's connection and storage after a screen's
// first fills.
//
// Quick search: one keystroke is the search and the selection of the found row
// in a shown list (selected and scrolled to). Inputs, for every sort order the
// headings allow: prefixes of titles of rows drawn at random over the list,
// misses that share a long prefix with a real title, and titles typed key by key.
//
// Memory: the list's storage, and the resident size of a separate process that
// opens the catalogue, fills the list and refills it (the generator's catalogue
// is not in that process); the peak (VmHWM) is read there too.
#include "LargeCatalogue.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"
#include "views/ListQueryLoader.h"
#include "views/ViewListLook.h"
#include "views/ViewListModel.h"
#include "views/ViewScreenDef.h"
#include "views/ViewSort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// CPU time of this thread: the same work on a machine shared with other
// programs costs the same CPU, while its wall time varies with their load.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const char *const Password = "000_benchmk";

// Discs per size: 15 tracks each.
int discsFor(int tracks)
{
    return (tracks + 14) / 15;
}

LargeCatalogue &catalogue(int tracks)
{
    static std::map<int, std::unique_ptr<LargeCatalogue>> made;
    auto &c = made[tracks];
    if (!c)
        c = std::make_unique<LargeCatalogue>(5000, discsFor(tracks), 15);
    return *c;
}

// The connection with the password that the program keeps open for its run.
void openCatalogue(int tracks)
{
    static std::map<int, std::shared_ptr<dao::Database>> open;
    if (!open[tracks])
        open[tracks] = dao::Engine::instance().defaultWorkspace().openDatabase(
            catalogue(tracks).path(), false, false, QStringLiteral(";PWD=") + QLatin1String(Password));
}

sqlite3 *rawDatabase(int tracks)
{
    static std::map<int, sqlite3 *> open;
    sqlite3 *&d = open[tracks];
    if (!d) {
        // Without SQLite's own locking, as the program's connections are opened:
        // every column read through a serialized connection takes a mutex.
        sqlite3_open_v2(QFile::encodeName(catalogue(tracks).path()).constData(), &d,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        dao::detail::Connection::registerFunctions(d);
    }
    return d;
}

const ViewScreenDef &trackScreen()
{
    return *ViewScreens::find(Screen::TrackTitle);
}

QString sqlFor(int column, const char *direction)
{
    QString orderBy;
    ViewSort::orderByClause(Screen::TrackTitle, column, QString::fromLatin1(direction), orderBy);
    return ViewScreens::listSql(trackScreen(), QString(), orderBy);
}

// Raw SQLite: the same SELECT, every row stepped, the magazine tested for Null
// and every shown column read as UTF-8.
double rawRead(sqlite3 *db, const QString &sql)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr);
    qint64 sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sum += sqlite3_column_type(stmt, 1);
        for (int c : {3, 0, 2, 4}) {
            sum += reinterpret_cast<std::uintptr_t>(sqlite3_column_text(stmt, c)) & 1;
            sum += sqlite3_column_bytes(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    return timer.nsecsElapsed() / 1e6;
}

QList<ViewListModel::Column> trackColumns()
{
    QList<ViewListModel::Column> columns;
    for (const ViewColumn &c : trackScreen().columns)
        columns.append({c.heading, c.key, c.rightAligned});
    return columns;
}

struct ShownList
{
    ViewListModel model;
    QTreeView view;
    ShownList()
    {
        setUpViewList(&view, &model); // as the View screen sets its list up
        view.resize(800, 400);
        view.show();
    }
    bool fill(ListQueryLoader &loader, const QString &path, const QString &sql, int *count = nullptr)
    {
        ListQueryLoader::Result result = loader.load(path, trackScreen(), sql, false);
        model.reset(trackColumns(), std::move(result.rows));
        QCoreApplication::processEvents(); // the view lays out and paints its first rows
        if (count)
            *count = result.ListCount;
        return result.ok;
    }
};

struct Sort
{
    int column;
    const char *direction;
};
// The four measured fills; the searches run over every order the headings allow.
const Sort FillSorts[] = {{0, " ASC"}, {1, " DESC"}, {2, " ASC"}, {3, " DESC"}};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_Fill(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const Sort sort = FillSorts[state.range(1)];
    openCatalogue(tracks);
    const QString sql = sqlFor(sort.column, sort.direction);
    ShownList list;
    ListQueryLoader loader;
    // A refill of a list already shown, as the raw read's connection is open and
    // warm: the screen's first fills open its connection and take their storage
    // (a list keeps the storage of the rows it showed before for the next fill).
    for (int warm = 0; warm < 2; ++warm)
        list.fill(loader, catalogue(tracks).path(), sql);
    double raw = 0;
    double fill = 0;
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    bool rawFirst = true;
    for (auto _ : state) {
        // The raw read and the fill side by side, in turns first: each warms
        // the file's pages for the other in half of the iterations.
        double rawMs = 0;
        double rawCpu = 0;
        const auto readRaw = [&] {
            const double cpu = threadCpuMs();
            rawMs = rawRead(rawDatabase(tracks), sql);
            rawCpu = threadCpuMs() - cpu;
        };
        if (rawFirst)
            readRaw();
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        int count = 0;
        const bool ok = list.fill(loader, catalogue(tracks).path(), sql, &count);
        const double fillCpu = threadCpuMs() - cpu;
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!rawFirst)
            readRaw();
        rawFirst = !rawFirst;
        raw += rawMs;
        fill += ms;
        ratios.push_back(ms / rawMs);
        cpuRatios.push_back(fillCpu / rawCpu);
        state.SetIterationTime(ms / 1e3);
        if (!ok || count != discsFor(tracks) * 15)
            state.SkipWithError("the list was not filled");
    }
    state.counters["raw_ms"] = raw / double(state.iterations());
    state.counters["fill_ms"] = fill / double(state.iterations());
    // Medians of the iterations' own ratios: a burst of load on a shared
    // machine spoils one iteration, not the repetition.
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["storage_MB"] = double(list.model.rows().memoryUsed() + list.model.searchMemoryUsed()) / 1048576.0;
}

// Search inputs over the shown rows: hits, misses and keystroke sequences.
QStringList searchInputs(const ViewListModel &model, std::mt19937 &random)
{
    QStringList inputs;
    const int rows = model.rowCount();
    std::uniform_int_distribution<int> anyRow(0, rows - 1);
    for (int i = 0; i < 100; ++i) {
        // A hit: a prefix, of a random length, of a row anywhere in the list.
        const QString title = model.rowText(anyRow(random));
        inputs.append(title.left(std::uniform_int_distribution<int>(1, int(title.size()))(random)).toUpper());
    }
    for (int i = 0; i < 100; ++i) {
        // A miss sharing a long prefix: all of a title but its end, and a letter no title has there.
        const QString title = model.rowText(anyRow(random));
        inputs.append(title.left(title.size() - 3) + QStringLiteral("q"));
    }
    for (int i = 0; i < 5; ++i) {
        // A title typed key by key.
        const QString title = model.rowText(anyRow(random));
        for (int n = 1; n <= title.size(); ++n)
            inputs.append(title.left(n));
    }
    return inputs;
}

void BM_QuickSearch(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const int column = int(state.range(1)) / 2;
    const char *direction = state.range(1) % 2 ? " DESC" : " ASC";
    openCatalogue(tracks);
    ShownList list;
    ListQueryLoader loader;
    list.fill(loader, catalogue(tracks).path(), sqlFor(column, direction));
    std::mt19937 random(4242 + int(state.range(1)));
    const QStringList inputs = searchInputs(list.model, random);
    double slowest = 0;
    int found = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        found = 0;
        const double cpuStart = threadCpuMs();
        QElapsedTimer all;
        all.start();
        for (const QString &text : inputs) {
            QElapsedTimer timer;
            timer.start();
            const int row = list.model.findItem(text);
            if (row >= 0) {
                const QModelIndex index = list.model.index(row, 0);
                list.view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
                list.view.scrollTo(index);
                ++found;
            }
            slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        }
        cpu += threadCpuMs() - cpuStart;
        wall += all.nsecsElapsed() / 1e6;
    }
    const double keystrokes = double(state.iterations()) * double(inputs.size());
    // Plain milliseconds per keystroke: thread CPU time, and wall time (which
    // includes the waits of a loaded machine).
    state.counters["per_keystroke_ms"] = cpu / keystrokes;
    state.counters["per_keystroke_wall_ms"] = wall / keystrokes;
    state.counters["slowest_ms"] = slowest;
    state.counters["hits"] = found;
    state.counters["keystrokes"] = double(inputs.size());
}

std::pair<double, double> residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    double rss = 0;
    double peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stod(line.substr(6)) / 1024.0;
        else if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stod(line.substr(6)) / 1024.0;
    }
    return {rss, peak};
}

// The separate process: opens the catalogue as the program does, fills the
// Track Title list, refills it, and prints its resident and peak sizes.
int residentChild(const QString &path)
{
    auto db = dao::Engine::instance().defaultWorkspace().openDatabase(
        path, false, false, QStringLiteral(";PWD=") + QLatin1String(Password));
    ShownList list;
    list.view.header()->setSortIndicatorShown(true);
    ListQueryLoader loader;
    int count = 0;
    list.fill(loader, path, sqlFor(0, " ASC"), &count);
    list.fill(loader, path, sqlFor(0, " ASC"), &count); // Refresh
    const auto [rss, peak] = residentMB();
    std::printf("%d %.1f %.1f %.1f\n", count, rss, peak,
                double(list.model.rows().memoryUsed() + list.model.searchMemoryUsed()) / 1048576.0);
    return 0;
}

void BM_ProcessResident(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    catalogue(tracks);
    double rss = 0;
    double peak = 0;
    double storage = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--resident-child"), catalogue(tracks).path()});
        child.waitForFinished(300000);
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 4 || parts.at(0).toInt() != discsFor(tracks) * 15) {
            state.SkipWithError("the child process did not fill the list");
            return;
        }
        rss = parts.at(1).toDouble();
        peak = parts.at(2).toDouble();
        storage = parts.at(3).toDouble();
    }
    state.counters["rss_MB"] = rss;
    state.counters["peak_MB"] = peak;
    state.counters["storage_MB"] = storage;
}

constexpr int Small = 30000;
constexpr int Large = 300000;
constexpr int Huge = 1000000;

} // namespace

BENCHMARK(BM_Fill)
    ->ArgsProduct({{Small, Large}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_QuickSearch)
    ->ArgsProduct({{Large, Huge}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ProcessResident)->Arg(Large)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--resident-child")
        return residentChild(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
