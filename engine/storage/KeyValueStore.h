#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

/// The device's save store: string values under string keys in one SQLite file
/// (`save.db`). WAL mode with synchronous=NORMAL: a killed process never loses a
/// committed save; a power cut may roll back the last few. Main thread only; the log is
/// copied into the database by a thread of the store's own, so a save at the game's pace
/// never waits on a sync.
///
/// Booleans are stored as the text "1" / "0" (StoreBool / LoadBool), so a flag reads
/// the same through Load.
class KeyValueStore {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// Opens (or creates) the store under `directory`, creating the directory with its
    /// parents. A damaged database is moved aside (never deleted) and a fresh one started.
    /// Null with `error` set when the directory cannot be created or written.
    static std::unique_ptr<KeyValueStore> Open(const std::string& directory, std::string& error);
    /// Opens an existing store that cannot be written (a read-only folder, file or file
    /// system), so the player's record can still be shown; every write then fails. Null with
    /// `error` when there is no store or it cannot be read either.
    static std::unique_ptr<KeyValueStore> OpenForReading(const std::string& directory, std::string& error);
    /// `$XDG_DATA_HOME/hordehaul/`, or `~/.local/share/hordehaul/` when that is unset.
    static std::string DefaultDirectory();
    static constexpr const char* kFileName = "save.db";

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key);
    /// False (and a logged error) when the write failed; the previous value stays.
    bool Store(const std::string& key, const std::string& value);
    /// All entries in one transaction: either every one is written or none is.
    bool Store(const Entries& entries);
    std::string Load(const std::string& key, const std::string& defaultValue = "");
    bool StoreBool(const std::string& key, bool value) { return Store(key, value ? "1" : "0"); }
    /// "1"/"true" and "0"/"false"; anything else (or a missing key) gives `defaultValue`.
    bool LoadBool(const std::string& key, bool defaultValue = false);
    /// False only when the delete failed; removing a missing key succeeds.
    bool Remove(const std::string& key);

    const std::string& path() const { return _path; }
    bool readOnly() const { return _readOnly; }
    /// Whether the last HasKey or Load failed in SQLite (a locked or unreadable file),
    /// as opposed to finding no such key: a caller must not take that for a fresh start.
    bool lastReadFailed() const { return _readFailed; }

private:
    struct Statements;

    KeyValueStore(sqlite3* db, std::string path);
    bool Prepare(std::string& error);
    void StartCheckpointer();
    void BeforeWrite();
    /// True (with the failure reported) for a store opened for reading only.
    bool RefuseIfReadOnly(const std::string& what);
    bool Upsert(const std::string& key, const std::string& value);
    bool Exec(sqlite3_stmt* statement);
    void ReportFailure(const std::string& what);
    void ClearFailure() { _lastFailure.clear(); }

    sqlite3* _db = nullptr;
    std::string _path;
    std::unique_ptr<Statements> _statements;
    // Null when the log could not be handed to a thread; SQLite then checkpoints inline.
    std::unique_ptr<WalCheckpointer> _checkpointer;
    // A store that fails every frame would flood the log; repeat only when the reason changes.
    std::string _lastFailure;
    bool _readFailed = false;
    bool _readOnly = false;
    std::string _sqlError;
};

}  // namespace engine
