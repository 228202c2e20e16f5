#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 20 * 1024;

// A scratch directory on the real disk (not a RAM disk), removed afterwards.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "hh-storage-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() { fs::remove_all(path); }
};

// SQLite skips pages whose bytes did not change, so every save touches every page of the
// record, as a re-encoded save would.
void Vary(std::string& record, uint64_t iteration) {
    for (size_t at = 0; at + 8 <= record.size(); at += 1024)
        for (int b = 0; b < 8; ++b) record[at + b] = static_cast<char>('a' + ((iteration >> (b * 3)) + at) % 26);
}

std::string MakeRecord() {
    std::string record(kRecordBytes, 'x');
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('a' + (i * 7) % 26);
    return record;
}

// Per-save latencies as counters: the median is what the player feels, the tail is a
// checkpoint landing on the main thread. The benchmark's own time is the save alone
// (manual timing), without the pause that stands in for the rest of a frame.
class Latencies {
public:
    explicit Latencies(benchmark::State& state) : _state(state), _pause(std::chrono::microseconds(state.range(0))) {}
    void Start() { _start = std::chrono::steady_clock::now(); }
    void Stop() {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        _state.SetIterationTime(seconds);
        _samples.push_back(seconds * 1000.0);
        if (_pause.count() > 0) std::this_thread::sleep_for(_pause);
    }
    void Report() {
        if (_samples.empty()) return;
        std::sort(_samples.begin(), _samples.end());
        auto at = [&](double q) { return _samples[std::min(_samples.size() - 1, static_cast<size_t>(q * _samples.size()))]; };
        _state.counters["p50_ms"] = at(0.50);
        _state.counters["p99_ms"] = at(0.99);
        _state.counters["max_ms"] = _samples.back();
        _state.counters["over_4ms"] = static_cast<double>(_samples.end() - std::upper_bound(_samples.begin(), _samples.end(), 4.0));
    }

private:
    benchmark::State& _state;
    std::chrono::microseconds _pause;
    std::chrono::steady_clock::time_point _start;
    std::vector<double> _samples;
};

// 3,000 saves; the argument is the pause between two saves in microseconds. 0 is a tight
// loop, faster than any disk can keep up with; 2,000 is still eight saves a frame, where
// the game saves once per change of money.
void SaveSeries(benchmark::internal::Benchmark* b) {
    b->ArgName("pause_us")->Arg(0)->Arg(2000)->Iterations(3000)->Unit(benchmark::kMicrosecond)->UseManualTime();
}

double FileKiB(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0.0 : static_cast<double>(size) / 1024.0;
}

// The game's save: the whole record under one key plus the first-save flag, one transaction.
void BM_KeyValueStoreSave20KB(benchmark::State& state) {
    ScratchDir dir;
    std::string error;
    auto store = engine::KeyValueStore::Open(dir.path.string(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string record = MakeRecord();
    engine::KeyValueStore::Entries entries = {{"state", record}, {"FirstSaveCompleted", "1"}};
    Latencies latencies(state);
    uint64_t iteration = 0;
    for (auto _ : state) {
        Vary(entries[0].second, ++iteration);
        latencies.Start();
        if (!store->Store(entries)) state.SkipWithError("store failed");
        latencies.Stop();
    }
    latencies.Report();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordBytes));
}
BENCHMARK(BM_KeyValueStoreSave20KB)->Apply(SaveSeries);

// The floor: the same bytes through bare SQLite with the same settings and statements, and
// SQLite's own automatic checkpoint inside the commit.
void BM_BareSqliteSave20KB(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / "bare.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *upsert, *commit;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    auto run = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    std::string record = MakeRecord();
    Latencies latencies(state);
    uint64_t iteration = 0;
    for (auto _ : state) {
        Vary(record, ++iteration);
        latencies.Start();
        bool ok = run(begin);
        sqlite3_bind_text(upsert, 1, "state", 5, SQLITE_STATIC);
        sqlite3_bind_blob(upsert, 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
        ok = ok && run(upsert);
        sqlite3_bind_text(upsert, 1, "FirstSaveCompleted", 18, SQLITE_STATIC);
        sqlite3_bind_blob(upsert, 2, "1", 1, SQLITE_STATIC);
        ok = ok && run(upsert) && run(commit);
        latencies.Stop();
        if (!ok) state.SkipWithError(sqlite3_errmsg(db));
    }
    latencies.Report();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordBytes));
    for (sqlite3_stmt* s : {begin, upsert, commit}) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteSave20KB)->Apply(SaveSeries);

// A whole play-through's worth of saves: the database and its log must level off, not grow
// with the number of saves. Reports both sizes after the first 1,000 saves and at the end.
void BM_KeyValueStoreFileSizeOver100kSaves(benchmark::State& state) {
    ScratchDir dir;
    std::string error;
    auto store = engine::KeyValueStore::Open(dir.path.string(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path db = store->path();
    const fs::path wal = store->path() + "-wal";
    engine::KeyValueStore::Entries entries = {{"state", MakeRecord()}, {"FirstSaveCompleted", "1"}};
    uint64_t iteration = 0;
    double walMaxKiB = 0.0;
    for (auto _ : state) {
        Vary(entries[0].second, ++iteration);
        if (!store->Store(entries)) state.SkipWithError("store failed");
        if (iteration == 1000) {
            state.counters["db_kib_at_1k"] = FileKiB(db);
            state.counters["wal_kib_at_1k"] = FileKiB(wal);
        }
        if (iteration % 97 == 0) walMaxKiB = std::max(walMaxKiB, FileKiB(wal));
    }
    state.counters["db_kib_end"] = FileKiB(db);
    state.counters["wal_kib_end"] = FileKiB(wal);
    state.counters["wal_kib_max"] = walMaxKiB;
}
BENCHMARK(BM_KeyValueStoreFileSizeOver100kSaves)->Iterations(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
