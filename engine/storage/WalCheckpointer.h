#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

/// Copies the save store's write-ahead log into the database on a thread of its own, so
/// the game's saves never pay for the copy and its syncs (20–60 ms) on the main thread.
///
/// It owns a second connection to the same file and only ever runs PASSIVE checkpoints,
/// which never take the writer's lock: the main connection commits while a copy is under
/// way. The main connection turns its own automatic checkpoints off and reports each
/// commit through OnCommit. Internal to the store; all public methods are main-thread only.
class WalCheckpointer {
public:
    /// Past this the main thread waits for a copy before it writes again. Only saves faster
    /// than the disk can sync get here (a tight loop, never the game's pace); without the
    /// wait the log could never restart from its beginning and would grow with every save.
    static constexpr int kLogCapBytes = 8 * 1024 * 1024;

    /// Starts the thread on a connection of its own to `path`, which the caller has already
    /// put in WAL mode. `pageBytes` converts the log limits to frames. Null with `error`
    /// set when no second connection can be had; the caller then checkpoints inline.
    static std::unique_ptr<WalCheckpointer> Start(const std::string& path, int pageBytes, std::string& error);

    /// Runs a last checkpoint of everything committed and joins the thread. A checkpoint
    /// that cannot run now (another process holds the log) is left for the next open:
    /// the log keeps every commit, so nothing is lost either way.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// After each commit, from inside SQLite's commit, with the frames now in the log.
    /// Never blocks on the copy: it only raises a flag for the thread.
    void OnCommit(int logFrames);

    /// Before a write. Returns at once unless saves have outrun the disk and the log has
    /// passed its hard cap; then it waits (boundedly) for a copy to catch up, so the log
    /// can restart from its beginning instead of growing without end.
    void CatchUpIfBehind();

    /// A problem the thread met since the last call (logged by the caller, on its thread).
    bool TakeProblem(std::string& problem);

private:
    WalCheckpointer(sqlite3* db, int triggerFrames, int capFrames);
    void Run();
    /// One PASSIVE checkpoint; true when every frame of the log is now in the database.
    /// A log held by someone else is no problem, only a reason to try again later.
    bool Pass(std::string& problem);

    sqlite3* _db = nullptr;  // touched by the thread only, once started
    const int _triggerFrames;
    const int _capFrames;

    mutable std::mutex _mutex;
    std::condition_variable _wake;      // main thread → checkpointer: work or stop
    std::condition_variable _progress;  // checkpointer → main thread: a pass finished
    bool _requested = false;
    bool _stopping = false;
    // Passes are numbered as they start; a pass that starts after a commit covers it.
    uint64_t _passesStarted = 0;
    uint64_t _lastCompletePass = 0;
    std::string _problem;      // not yet handed to the main thread
    std::string _lastProblem;  // the same failure on every retry is told once

    // Main thread only.
    bool _behind = false;
    int _logFrames = 0;
    // Set when a catch-up wait ran out (another process pins the log with an open read).
    // Saves then stop waiting, or every one would hitch, until a copy completes again or
    // another cap's worth of log has piled up; the latter keeps a burst that outlives the
    // pin from growing the log for good.
    bool _gaveUp = false;
    uint64_t _gaveUpAtPass = 0;
    int _gaveUpAtFrames = 0;

    std::thread _thread;  // last: starts once everything above is in place
};

}  // namespace engine
