// The "Track Title" View list on the large catalogue (20,000 discs, 300,000 tracks)
// against raw SQLite reading the same rows in the same order, in the same run.
// Each benchmark times the list's fill (stored query replaced, rows read once into
// the list's storage, model reset under a shown QTreeView) and, in the same
// iteration, the raw read; "ratio" is fill / raw. Quick search is one keystroke's
// search over the whole list.
#include "LargeCatalogue.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"
#include "views/ListQueryLoader.h"
#include "views/ViewListModel.h"
#include "views/ViewScreenDef.h"
#include "views/ViewSort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

LargeCatalogue &catalogue()
{
    static LargeCatalogue c(5000, 20000, 15);
    return c;
}

// The connection with the password that the program keeps open for its run.
std::shared_ptr<dao::Database> catalogueDb()
{
    static auto db = dao::Engine::instance().defaultWorkspace().openDatabase(
        catalogue().path(), false, false, QStringLiteral(";PWD=") + catalogue().password());
    return db;
}

sqlite3 *rawDatabase()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open_v2(QFile::encodeName(catalogue().path()).constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        dao::detail::Connection::registerFunctions(d);
        return d;
    }();
    return db;
}

const ViewScreenDef &trackScreen()
{
    return *ViewScreens::find(QStringLiteral("Track Title"));
}

QString sqlFor(int column, const char *direction)
{
    QString orderBy;
    ViewSort::orderByClause(QStringLiteral("Track Title"), column, QString::fromLatin1(direction), orderBy);
    return ViewScreens::listSql(trackScreen(), QString(), orderBy);
}

// Raw SQLite: the same SELECT, every row stepped and every shown column read as text.
double rawRead(const QString &sql)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(rawDatabase(), utf8.constData(), -1, &stmt, nullptr);
    qint64 sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sqlite3_column_type(stmt, 1);
        for (int c : {3, 0, 2, 4}) {
            sqlite3_column_text16(stmt, c);
            sum += sqlite3_column_bytes16(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    return timer.nsecsElapsed() / 1e6;
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

struct ShownList
{
    ViewListModel model;
    QTreeView view;
    ShownList()
    {
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        view.setModel(&model);
        view.resize(800, 400);
        view.show();
    }
};

void fillAndCompare(benchmark::State &state, int column, const char *direction)
{
    catalogueDb();
    const QString sql = sqlFor(column, direction);
    ShownList list;
    ListQueryLoader loader;
    double raw = 0;
    double fill = 0;
    std::size_t storage = 0;
    for (auto _ : state) {
        raw += rawRead(sql);
        QElapsedTimer timer;
        timer.start();
        ListQueryLoader::Result result = loader.load(catalogue().path(), trackScreen(), sql, false);
        QList<ViewListModel::Column> columns;
        for (const ViewColumn &c : trackScreen().columns)
            columns.append({c.heading, c.key, c.rightAligned});
        list.model.reset(columns, std::move(result.rows));
        QCoreApplication::processEvents(); // the view lays out and paints its first rows
        const double ms = timer.nsecsElapsed() / 1e6;
        fill += ms;
        state.SetIterationTime(ms / 1e3);
        storage = list.model.rows().memoryUsed();
        if (!result.ok || result.ListCount != 300000)
            state.SkipWithError("the list was not filled");
    }
    state.counters["raw_ms"] = raw / state.iterations();
    state.counters["fill_ms"] = fill / state.iterations();
    state.counters["ratio"] = fill / raw;
    state.counters["storage_MB"] = storage / 1048576.0;
    state.counters["rss_MB"] = residentKb() / 1024.0;
}

void BM_TrackTitleFill(benchmark::State &state) { fillAndCompare(state, 0, " ASC"); }
void BM_TrackTitleSortCDTitleDesc(benchmark::State &state) { fillAndCompare(state, 1, " DESC"); }
void BM_TrackTitleSortArtist(benchmark::State &state) { fillAndCompare(state, 2, " ASC"); }
void BM_TrackTitleSortNumberDesc(benchmark::State &state) { fillAndCompare(state, 3, " DESC"); }

// One keystroke: the whole list searched for a text that begins no row (the
// longest search), and for one near the end.
void BM_QuickSearchKeystroke(benchmark::State &state)
{
    catalogueDb();
    ListQueryLoader loader;
    ListQueryLoader::Result result = loader.load(catalogue().path(), trackScreen(), sqlFor(0, " ASC"), false);
    ViewListModel model;
    model.reset({{"Track Title", {}, false}, {"CD Title", "CD Title", false}, {"Artist", "Artist", false},
                 {"No.", "Track Number", true}},
                std::move(result.rows));
    const QString last = model.rowText(model.rowCount() - 1);
    const QStringList texts = {QStringLiteral("zzzz-no-such"), last.left(3).toUpper()};
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(model.findItem(text));
    }
    state.counters["per_keystroke_ms"] =
        benchmark::Counter(double(state.iterations()) * texts.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_TrackTitleFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TrackTitleSortCDTitleDesc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TrackTitleSortArtist)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TrackTitleSortNumberDesc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuickSearchKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
