#include "engine/storage/KeyValueStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <sqlite3.h>

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"
#include "engine/storage/WalCheckpointer.h"

namespace engine {

namespace fs = std::filesystem;

struct KeyValueStore::Statements {
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* load = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {has, load, upsert, remove, begin, commit, rollback}) sqlite3_finalize(s);
    }
};

namespace {

// Each time the log restarts from its beginning it is cut back to this size, so one
// unusually large save cannot leave a big -wal file behind for good. This is for SQLite's
// own checkpoint (every ~1000 pages); the background checkpointer raises it to its cap.
constexpr int kJournalSizeLimitBytes = 4 * 1024 * 1024;
// Another copy of the game holding the file briefly should not fail a save.
constexpr int kBusyTimeoutMs = 1000;

enum class OpenResult { Ok, Damaged, Failed };

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Classify(int rc) { return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed; }

// Runs a statement that may return rows; `firstRow` gets the first column of the first row.
int RunSql(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks the file and sets the journal up. A file that is not a database, or fails its
// quick check, is damaged; a file we cannot write is a plain failure and is left alone.
OpenResult Configure(sqlite3* db, std::string& reason) {
    std::string check;
    int rc = RunSql(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    if (check != "ok") {
        reason = "integrity check: " + check;
        return OpenResult::Damaged;
    }
    std::string mode;
    rc = RunSql(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    if (mode != "wal") Log::Warning("save store: write-ahead log unavailable, using journal mode " + mode);
    // The automatic checkpoint stays on until the background checkpointer takes over.
    const std::string pragmas = "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=1000; PRAGMA journal_size_limit=" +
                                std::to_string(kJournalSizeLimitBytes) + ";";
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    return OpenResult::Ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the damaged file (and its -wal / -shm, so the three still open together for
// anyone who wants to rescue them) to a name that does not exist yet. Never deletes.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    if (fs::exists(path, ec)) {
        fs::rename(path, aside, ec);
        if (ec) {
            error = "cannot move the damaged save " + path + " aside: " + ec.message();
            return false;
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        // A stale -wal left in place would be replayed into the fresh file; better none.
        if (ec) {
            error = "cannot move " + side + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

// A log shorter than its header holds no save.
constexpr uintmax_t kWalHeaderBytes = 32;

uintmax_t SizeOrZero(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// SQLite deletes the log of a database file that is empty or missing as it opens it, and
// with it every save since the last checkpoint: the pair must go aside before that.
bool LogWithoutDatabase(const std::string& path, std::string& why) {
    if (SizeOrZero(path + "-wal") <= kWalHeaderBytes) return false;
    std::error_code ec;
    if (!fs::exists(path, ec)) why = "is missing";
    else if (SizeOrZero(path) == 0) why = "is empty";
    else if (::access(path.c_str(), R_OK) != 0) why = "cannot be read";
    return !why.empty();
}

// Frames of the log SQLite found valid when it opened the file (its recovery runs on the
// first read); -1 when it cannot say.
int ValidLogFrames(sqlite3* db) {
    int logFrames = -1;
    int copied = -1;
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK) return -1;
    return logFrames;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& directory, std::string& error) {
    if (directory.empty()) {
        error = "no save directory given";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory)) {
        error = "cannot create the save directory " + directory + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return nullptr;
    }
    const std::string path = (fs::path(directory) / kFileName).string();

    if (std::string why; LogWithoutDatabase(path, why)) {
        std::string aside;
        if (!MoveAside(path, aside, error)) return nullptr;
        Log::Error("save store: " + path + " " + why + " while its log " + path + "-wal holds saves; SQLite would drop the log, so both are kept as " +
                   aside + " and a fresh save is started");
    }
    // SQLite quietly skips a log it cannot read and overwrites it with the next save: keep
    // a copy until we know whether any of it was applied.
    std::string logCopy;
    if (SizeOrZero(path + "-wal") > kWalHeaderBytes) {
        logCopy = path + "-wal.opening";
        fs::copy_file(path + "-wal", logCopy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Log::Warning("save store: cannot copy " + path + "-wal before opening (" + ec.message() + ")");
            logCopy.clear();
        }
    }
    auto dropLogCopy = [&] {
        if (logCopy.empty()) return;
        std::error_code ignored;
        fs::remove(logCopy, ignored);
        logCopy.clear();
    };

    // Two rounds at most: the file as found, and a fresh one if that was damaged.
    for (int round = 0; round < 2; ++round) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        OpenResult result = OpenResult::Ok;
        std::string reason;
        if (rc != SQLITE_OK) {
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            result = Classify(rc);
            sqlite3_close(db);
        } else {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            // SQLite quietly opens a write-protected file read-only; every save would then fail.
            if (sqlite3_db_readonly(db, "main") == 1) {
                reason = "the file is read-only";
                result = OpenResult::Failed;
            } else {
                result = Configure(db, reason);
            }
            if (result == OpenResult::Ok) {
                std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
                if (store->Prepare(reason)) {
                    if (!logCopy.empty() && ValidLogFrames(db) == 0) {
                        std::string kept = path + "-wal.damaged-" + Timestamp();
                        for (int n = 2; fs::exists(kept, ec); ++n) kept = path + "-wal.damaged-" + Timestamp() + "-" + std::to_string(n);
                        fs::rename(logCopy, kept, ec);
                        if (!ec) logCopy.clear();
                        Log::Warning("save store: the log " + path + "-wal could not be applied (damaged); the saves load as of the last checkpoint" +
                                     (ec ? std::string(", and the log could not be kept: ") + ec.message() : "; it is kept as " + kept));
                    }
                    dropLogCopy();
                    store->StartCheckpointer();
                    return store;
                }
                // A valid database whose table is not ours cannot hold our saves either.
                result = OpenResult::Damaged;
                store.reset();
            } else {
                // Closing would delete the -wal it could not replay; keep it with the damaged file.
                int persist = 1;
                sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
                sqlite3_close(db);
            }
        }
        if (result == OpenResult::Failed || round == 1) {
            dropLogCopy();
            error = "cannot open the save store " + path + ": " + reason;
            return nullptr;
        }
        // The damaged file's own log goes aside with it.
        dropLogCopy();
        std::string aside;
        if (!MoveAside(path, aside, error)) return nullptr;
        Log::Error("save store: " + path + " is damaged (" + reason + "); kept it as " + aside +
                   " and started a fresh save");
    }
    return nullptr;
}

namespace {

// The folder comes from the command line: characters that mean something in a URI are escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenForReading(const std::string& directory, std::string& error) {
    const std::string path = (fs::path(directory) / kFileName).string();
    std::error_code ec;
    if (directory.empty() || !fs::is_regular_file(path, ec)) {
        error = "no save store at " + path;
        return nullptr;
    }
    // Read-only first: it still sees the saves in the log. A folder we cannot write refuses
    // the log's shared-memory file; then the file alone is read, as of its last checkpoint.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) rc = RunSql(db, "SELECT count(*) FROM kv");
        if (rc != SQLITE_OK) {
            error = "cannot read the save store " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close(db);
            // Someone else is writing it: reading it as unchanging could see half a save.
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return nullptr;
            continue;
        }
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
        store->_readOnly = true;
        if (!store->Prepare(error)) return nullptr;
        if (std::string(mode) == "immutable=1" && SizeOrZero(path + "-wal") > kWalHeaderBytes)
            Log::Warning("save store: " + path + "-wal cannot be read without writing the folder; the saves load as of the last checkpoint");
        return store;
    }
    return nullptr;
}

std::string KeyValueStore::DefaultDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "hordehaul").string() + "/";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    const fs::path base = home && home[0] ? fs::path(home) : fs::current_path();
    return (base / ".local" / "share" / "hordehaul").string() + "/";
}

KeyValueStore::KeyValueStore(sqlite3* db, std::string path)
    : _db(db), _path(std::move(path)), _statements(std::make_unique<Statements>()) {}

KeyValueStore::~KeyValueStore() {
    _statements.reset();  // finalize before close, or the close fails with the file held open
    if (_checkpointer) {
        sqlite3_wal_hook(_db, nullptr, nullptr);
        // Its last pass copies every save into the database; closing ours, the last
        // connection, then only removes the emptied log.
        _checkpointer.reset();
    }
    sqlite3_close(_db);
}

namespace {

int OnWalCommit(void* checkpointer, sqlite3*, const char*, int logFrames) {
    static_cast<WalCheckpointer*>(checkpointer)->OnCommit(logFrames);
    return SQLITE_OK;
}

}  // namespace

void KeyValueStore::StartCheckpointer() {
    std::string mode;
    std::string pageBytes;
    if (RunSql(_db, "PRAGMA journal_mode", &mode) != SQLITE_OK || mode != "wal") return;
    if (RunSql(_db, "PRAGMA page_size", &pageBytes) != SQLITE_OK) return;
    std::string error;
    _checkpointer = WalCheckpointer::Start(_path, std::atoi(pageBytes.c_str()), error);
    if (!_checkpointer) {
        Log::Warning("save store: " + _path + ": no background checkpoint (" + error +
                     "); a save now and then will take longer");
        return;
    }
    // Replaces SQLite's automatic checkpoint, which would copy the log inside a commit.
    sqlite3_wal_hook(_db, OnWalCommit, _checkpointer.get());
    // The log now runs up to the cap before it restarts. Cutting it shorter at each restart
    // would make every later save grow the file again, which costs more than rewriting it.
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(WalCheckpointer::kLogCapBytes + (1 << 20));
    sqlite3_exec(_db, limit.c_str(), nullptr, nullptr, nullptr);
}

bool KeyValueStore::RefuseIfReadOnly(const std::string& what) {
    if (!_readOnly) return false;
    _sqlError = "the store is open for reading only";
    ReportFailure(what);
    return true;
}

void KeyValueStore::BeforeWrite() {
    if (!_checkpointer) return;
    _checkpointer->CatchUpIfBehind();
    std::string problem;
    if (_checkpointer->TakeProblem(problem)) Log::Warning("save store: " + _path + ": " + problem);
}

bool KeyValueStore::Prepare(std::string& error) {
    auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(_db);
        return false;
    };
    Statements& s = *_statements;
    return prepare("SELECT 1 FROM kv WHERE key = ?1", s.has) && prepare("SELECT value FROM kv WHERE key = ?1", s.load) &&
           prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   s.upsert) &&
           prepare("DELETE FROM kv WHERE key = ?1", s.remove) && prepare("BEGIN IMMEDIATE", s.begin) &&
           prepare("COMMIT", s.commit) && prepare("ROLLBACK", s.rollback);
}

bool KeyValueStore::Exec(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) _sqlError = sqlite3_errmsg(_db);  // the reset and a rollback would overwrite it
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::Upsert(const std::string& key, const std::string& value) {
    sqlite3_stmt* s = _statements->upsert;
    // Bound, never spliced into SQL: keys and values are whatever the game hands us.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (Exec(s)) return true;
    ReportFailure("cannot store \"" + key + "\"");
    return false;
}

bool KeyValueStore::HasKey(const std::string& key) {
    sqlite3_stmt* s = _statements->has;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    _readFailed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (_readFailed) _sqlError = sqlite3_errmsg(_db);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (_readFailed) ReportFailure("cannot look up \"" + key + "\"");
    return rc == SQLITE_ROW;
}

bool KeyValueStore::Store(const std::string& key, const std::string& value) {
    if (RefuseIfReadOnly("cannot store \"" + key + "\"")) return false;
    BeforeWrite();
    if (!Upsert(key, value)) return false;
    ClearFailure();
    BrowserStorage::Committed();
    return true;
}

bool KeyValueStore::Store(const Entries& entries) {
    if (entries.empty()) return true;
    if (RefuseIfReadOnly("cannot save")) return false;
    BeforeWrite();
    if (!Exec(_statements->begin)) {
        ReportFailure("cannot begin a save");
        return false;
    }
    for (const auto& [key, value] : entries) {
        if (!Upsert(key, value)) {
            Exec(_statements->rollback);
            return false;
        }
    }
    if (!Exec(_statements->commit)) {
        ReportFailure("cannot commit a save");
        // A failed COMMIT can leave the transaction open; the next save must not join it.
        if (!sqlite3_get_autocommit(_db)) Exec(_statements->rollback);
        return false;
    }
    ClearFailure();
    BrowserStorage::Committed();
    return true;
}

std::string KeyValueStore::Load(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* s = _statements->load;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string value = defaultValue;
    const int rc = sqlite3_step(s);
    _readFailed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(s, 0);
        const int size = sqlite3_column_bytes(s, 0);
        value.assign(bytes ? static_cast<const char*>(bytes) : "", bytes ? static_cast<size_t>(size) : 0);
    } else if (rc != SQLITE_DONE) {
        _sqlError = sqlite3_errmsg(_db);
        ReportFailure("cannot load \"" + key + "\"");
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return value;
}

bool KeyValueStore::LoadBool(const std::string& key, bool defaultValue) {
    const std::string text = Load(key, "");
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return defaultValue;
}

bool KeyValueStore::Remove(const std::string& key) {
    if (RefuseIfReadOnly("cannot remove \"" + key + "\"")) return false;
    BeforeWrite();
    sqlite3_stmt* s = _statements->remove;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Exec(s)) {
        BrowserStorage::Committed();
        return true;
    }
    ReportFailure("cannot remove \"" + key + "\"");
    return false;
}

void KeyValueStore::ReportFailure(const std::string& what) {
    const std::string message = "save store: " + _path + ": " + what + ": " + _sqlError;
    if (message == _lastFailure) return;
    _lastFailure = message;
    Log::Error(message);
}

}  // namespace engine
