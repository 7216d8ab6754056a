// The engine layer against raw SQLite on the same large catalogue (300,000 tracks), in the same
// run: walking a keyset recordset on Tracks in key order reading two fields of every row, and
// FindFirst by the full key for keys that exist and for keys that do not.
//
// The baseline is the fastest honest way to do the same work: one prepared statement with the
// same SQL order and the same collation, reading UTF-8 with sqlite3_column_text and making the
// same QString the layer hands out, on a connection configured as the layer's own.
//
// Each benchmark runs the layer and the baseline in turns (alternating which goes first) and
// reports the median of the per-round ratios of their CPU times, so that a loaded machine
// slows both sides of a round alike. layer_ms and raw_ms are the medians of each side; rss_MB
// and peak_MB are the whole process's resident and peak resident memory.
#include "LargeCatalogue.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

LargeCatalogue &catalogue()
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

// A native connection opened as the layer opens its own (read-write, extended codes, foreign
// keys on, the same collation and LIKE), so that both sides read through the same settings.
sqlite3 *rawDatabase()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open_v2(QFile::encodeName(catalogue().path()).constData(), &d,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_extended_result_codes(d, 1);
        sqlite3_exec(d, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        dao::detail::Connection::registerFunctions(d);
        return d;
    }();
    return db;
}

sqlite3_stmt *rawPrepare(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(rawDatabase(), sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    return st;
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long statusKb(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ':';
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs layer and raw in turns; the benchmark's own time is the layer's.
// nextRound, when given, runs after each round (outside the measured time).
void compare(benchmark::State &state, const std::function<qint64()> &layer, const std::function<qint64()> &raw,
             const std::function<void()> &nextRound = {})
{
    std::vector<double> layerMs, rawMs, ratios;
    bool layerFirst = true;
    for (auto _ : state) {
        double l = 0, r = 0;
        for (int side = 0; side < 2; ++side) {
            const bool runLayer = (side == 0) == layerFirst;
            const double start = cpuMs();
            const qint64 sum = runLayer ? layer() : raw();
            benchmark::DoNotOptimize(sum);
            (runLayer ? l : r) = cpuMs() - start;
        }
        layerFirst = !layerFirst;
        if (nextRound)
            nextRound();
        layerMs.push_back(l);
        rawMs.push_back(r);
        ratios.push_back(l / r);
        state.SetIterationTime(l / 1e3);
    }
    state.counters["layer_ms"] = median(layerMs);
    state.counters["raw_ms"] = median(rawMs);
    state.counters["ratio"] = median(ratios);
    state.counters["rss_MB"] = double(statusKb("VmRSS")) / 1024.0;
    state.counters["peak_MB"] = double(statusKb("VmHWM")) / 1024.0;
}

QString stringOf(sqlite3_stmt *st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

void BM_WalkTracks(benchmark::State &state)
{
    auto db = layerDatabase();
    sqlite3_stmt *st =
        rawPrepare("SELECT \"Track Title\", Minutes FROM Tracks ORDER BY \"CD Title\", \"Track Number\"");
    const auto layer = [&] {
        auto rs = db->openRecordset(QStringLiteral("Tracks"));
        qint64 sum = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            sum += rs->value(QStringLiteral("Track Title")).toString().size();
            sum += rs->value(QStringLiteral("Minutes")).toInt();
        }
        rs->close();
        return sum;
    };
    const auto raw = [&] {
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += stringOf(st, 0).size();
            sum += sqlite3_column_int(st, 1);
        }
        sqlite3_reset(st);
        return sum;
    };
    compare(state, layer, raw);
    sqlite3_finalize(st);
}

constexpr int Finds = 1000;
using Key = std::pair<QString, int>;

// Keys of rows spread over the whole table, in random order.
const std::vector<Key> &hitKeys()
{
    return catalogue().keys();
}

// Keys that find nothing but share all or most of their text with real keys: a track number
// past the disc's last track, or the title with its last letter changed.
const std::vector<Key> &missKeys()
{
    static const std::vector<Key> keys = [] {
        std::vector<Key> out;
        const auto &hits = catalogue().keys();
        for (size_t i = 0; i < hits.size(); i += 7) {
            if (i % 2)
                out.emplace_back(hits[i].first, 16);
            else
                out.emplace_back(hits[i].first.chopped(1) + QLatin1Char('x'), hits[i].second);
        }
        std::shuffle(out.begin(), out.end(), std::mt19937(7));
        return out;
    }();
    return keys;
}

void compareFinds(benchmark::State &state, const std::vector<Key> &keys)
{
    auto rs = layerDatabase()->openRecordset(QStringLiteral("Tracks"));
    sqlite3_stmt *st =
        rawPrepare("SELECT \"Track Title\" FROM Tracks WHERE \"CD Title\" = ?1 AND \"Track Number\" = ?2");
    size_t round = 0;
    const auto layer = [&] {
        qint64 sum = 0;
        for (size_t i = round * Finds; i < (round + 1) * Finds; ++i) {
            const Key &key = keys[i % keys.size()];
            rs->findFirst({{QStringLiteral("CD Title"), key.first}, {QStringLiteral("Track Number"), key.second}});
            if (!rs->noMatch())
                sum += rs->value(QStringLiteral("Track Title")).toString().size();
        }
        return sum;
    };
    const auto raw = [&] {
        qint64 sum = 0;
        for (size_t i = round * Finds; i < (round + 1) * Finds; ++i) {
            const Key &key = keys[i % keys.size()];
            const QByteArray title = key.first.toUtf8();
            sqlite3_bind_text(st, 1, title.constData(), int(title.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, key.second);
            if (sqlite3_step(st) == SQLITE_ROW)
                sum += stringOf(st, 0).size();
            sqlite3_reset(st);
        }
        return sum;
    };
    // Both sides of a round look up the same keys; each round takes the next ones.
    compare(state, layer, raw, [&] { ++round; });
    sqlite3_finalize(st);
}

void BM_FindTracksHit(benchmark::State &state)
{
    compareFinds(state, hitKeys());
}

void BM_FindTracksMiss(benchmark::State &state)
{
    compareFinds(state, missKeys());
}

} // namespace

BENCHMARK(BM_WalkTracks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_FindTracksHit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);
BENCHMARK(BM_FindTracksMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

BENCHMARK_MAIN();
