// The engine layer against raw SQLite on the same large catalogue, in the same run:
// walking a keyset recordset on Tracks, and 1,000 FindFirst by key. Compare each *Layer
// figure with its *Raw neighbour.
#include "LargeCatalogue.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

LargeCatalogue& catalogue()
{
    static LargeCatalogue c(5000, 20000, 15);
    return c;
}

std::shared_ptr<dao::Database> layerDatabase()
{
    static auto db = dao::Engine::instance().defaultWorkspace().openDatabase(
        catalogue().path(), false, false, QStringLiteral(";PWD=") + catalogue().password());
    return db;
}

sqlite3* rawDatabase()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(QFile::encodeName(catalogue().path()).constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        dao::detail::Connection::registerFunctions(d);
        return d;
    }();
    return db;
}

constexpr int Finds = 1000;

void BM_WalkTracksLayer(benchmark::State& state)
{
    auto db = layerDatabase();
    for (auto _ : state) {
        auto rs = db->openRecordset(QStringLiteral("Tracks"));
        qint64 sum = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            sum += rs->value(QStringLiteral("Track Title")).toString().size();
            sum += rs->value(QStringLiteral("Minutes")).toInt();
        }
        benchmark::DoNotOptimize(sum);
        rs->close();
    }
}

void BM_WalkTracksRaw(benchmark::State& state)
{
    sqlite3* db = rawDatabase();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT \"Track Title\", Minutes FROM Tracks ORDER BY \"CD Title\", \"Track Number\"", -1,
                           &st, nullptr);
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0))
                       .size();
            sum += sqlite3_column_int(st, 1);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FindTracksLayer(benchmark::State& state)
{
    auto rs = layerDatabase()->openRecordset(QStringLiteral("Tracks"));
    const auto& keys = catalogue().keys();
    rs->findFirst({{QStringLiteral("CD Title"), keys[0].first}, {QStringLiteral("Track Number"), keys[0].second}});
    size_t next = 0;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < Finds; ++i) {
            const auto& key = keys[next++ % keys.size()];
            rs->findFirst({{QStringLiteral("CD Title"), key.first}, {QStringLiteral("Track Number"), key.second}});
            sum += rs->value(QStringLiteral("Track Title")).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FindTracksRaw(benchmark::State& state)
{
    sqlite3* db = rawDatabase();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Track Title\" FROM Tracks WHERE \"CD Title\" = ? AND \"Track Number\" = ?", -1, &st,
                       nullptr);
    const auto& keys = catalogue().keys();
    size_t next = 0;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < Finds; ++i) {
            const auto& key = keys[next++ % keys.size()];
            const QByteArray title = key.first.toUtf8();
            sqlite3_bind_text(st, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, key.second);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                         sqlite3_column_bytes(st, 0))
                           .size();
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_WalkTracksLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkTracksRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTracksLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTracksRaw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
