#include "engine/storage/WalCheckpointer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <sqlite3.h>

namespace engine {

namespace {

using namespace std::chrono_literals;

// A copy starts once about this much log has piled up: one 20 KB save writes ~28 KB of
// log, so a copy every few dozen saves. Saves rewrite the same pages, so a copy writes
// each page once however many saves it covers; bigger batches mean fewer syncs.
constexpr int kTriggerBytes = 1 * 1024 * 1024;
// A catch-up wait longer than this is worse than a longer log for a while.
constexpr auto kCatchUpLimit = 500ms;
// Retries after a copy that could not finish (a commit in flight, another reader).
constexpr auto kFirstRetry = 20ms;
constexpr auto kLastRetry = 1000ms;

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path, int pageBytes, std::string& error) {
    if (!sqlite3_threadsafe()) {
        error = "SQLite was built without thread support";
        return nullptr;
    }
    sqlite3* db = nullptr;
    // Never create: the store has already made the file; a missing one means a wrong path.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A connection opens its log only on its first read; a checkpoint before that is a no-op.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    pageBytes = std::max(pageBytes, 512);
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db, std::max(kTriggerBytes / pageBytes, 16),
                                                                std::max(kLogCapBytes / pageBytes, 64)));
}

WalCheckpointer::WalCheckpointer(sqlite3* db, int triggerFrames, int capFrames)
    : _db(db), _triggerFrames(triggerFrames), _capFrames(capFrames), _thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    sqlite3_close(_db);
}

void WalCheckpointer::OnCommit(int logFrames) {
    _logFrames = logFrames;
    if (logFrames < _triggerFrames) return;
    if (logFrames >= _capFrames) _behind = true;
    bool wasRequested = false;
    {
        std::lock_guard lock(_mutex);
        wasRequested = std::exchange(_requested, true);
    }
    if (!wasRequested) _wake.notify_one();  // every commit during a long copy asks again
}

void WalCheckpointer::CatchUpIfBehind() {
    if (!_behind) return;
    _behind = false;
    std::unique_lock lock(_mutex);
    if (_gaveUp && _lastCompletePass == _gaveUpAtPass && _logFrames < _gaveUpAtFrames + _capFrames) return;
    _gaveUp = false;
    // Nothing is written while we wait, so the next pass to start sees the whole log.
    const uint64_t wanted = _passesStarted + 1;
    _requested = true;
    _wake.notify_one();
    if (!_progress.wait_for(lock, kCatchUpLimit, [&] { return _lastCompletePass >= wanted; })) {
        _gaveUp = true;
        _gaveUpAtPass = _lastCompletePass;
        _gaveUpAtFrames = _logFrames;
    }
}

bool WalCheckpointer::TakeProblem(std::string& problem) {
    std::lock_guard lock(_mutex);
    if (_problem.empty()) return false;
    problem = std::move(_problem);
    _problem.clear();
    return true;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    bool retrying = false;
    auto retryDelay = kFirstRetry;
    for (;;) {
        const auto ready = [&] { return _requested || _stopping; };
        if (retrying) _wake.wait_for(lock, retryDelay, ready);
        else _wake.wait(lock, ready);
        // The last pass runs after the store's final commit, so it covers every save.
        const bool last = _stopping;
        _requested = false;
        const uint64_t pass = ++_passesStarted;
        lock.unlock();
        std::string problem;
        const bool complete = Pass(problem);
        lock.lock();
        if (complete) {
            _lastCompletePass = pass;
            retrying = false;
            retryDelay = kFirstRetry;
        } else {
            if (retrying) retryDelay = std::min<std::chrono::milliseconds>(retryDelay * 2, kLastRetry);
            retrying = true;
        }
        if (!problem.empty() && problem != _lastProblem) _problem = problem;
        _lastProblem = problem;
        _progress.notify_all();
        if (last) return;
    }
}

bool WalCheckpointer::Pass(std::string& problem) {
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc == SQLITE_OK) return copiedFrames >= logFrames;
    const int primary = rc & 0xff;
    // Another connection is checkpointing or holds the file: it will be free again soon.
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
        problem = std::string("background checkpoint failed: ") + sqlite3_errmsg(_db);
    return false;
}

}  // namespace engine
