/*
 * Runs the key-value store against real files in a temporary directory made for each fixture test,
 * and checks what is on disk afterwards as well as what the store returns. Most checks close or
 * kill one store and open another on the same directory, so a value counts only if it reached the
 * disk. Damage is made from outside, by raw byte writes, a second SQLite connection or a forked
 * child that dies without closing. The reopened store is then judged by its values, its log lines
 * and the files it set aside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string; after the call it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "hh-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _dir = (_root / "saves" / "nested").string();  // Open must create the parents
    }
    // Runs after the test body has returned, so stores held in its local variables are closed
    // before their directory goes.
    void TearDown() override { fs::remove_all(_root); }

    // Uses EXPECT because ASSERT can only return from a void function. A failed open therefore
    // still returns null, and callers check the pointer before using it.
    std::unique_ptr<KeyValueStore> OpenStore() {
        std::string error;
        auto store = KeyValueStore::Open(_dir, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    std::string DbPath() const { return (fs::path(_dir) / KeyValueStore::kFileName).string(); }
    // Sorting puts a name before any longer name that begins with it, so a database set aside
    // comes before the same name with "-wal" added. Tests rely on this when they take the first
    // entry as the database.
    std::vector<fs::path> FilesAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    // The default mode replaces the whole file. Binary and out are added to whatever mode is
    // passed.
    static void WriteFile(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
        std::ofstream out(path, std::ios::binary | std::ios::out | mode);
        out << bytes;
    }
    // The error_code overload does not throw, so a log that does not exist counts as 0 bytes.
    uintmax_t WalBytes() const {
        std::error_code ec;
        const auto size = fs::file_size(DbPath() + "-wal", ec);
        return ec ? 0 : size;
    }
    // Reads through a connection of its own, as the next run of the game would.
    static std::string ReadValue(const std::string& path, const char* key) {
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        std::string value = "<missing>";
        // A read-only open never creates the file. A missing file, table or row all end as
        // "<missing>", because the value is replaced only once a row has been read.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the key
            // must live until the statement is finalized below.
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
            // The blob pointer is valid only until the statement is stepped again or finalized, so
            // the bytes are copied here. The explicit length keeps embedded zero bytes.
            if (sqlite3_step(s) == SQLITE_ROW)
                value.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        }
        // Finalizing a null statement does nothing, so this also serves when the open or prepare
        // failed. SQLite can hand out a connection even when opening fails, hence the close on
        // every path.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
    // Works through its own connection, so it can change a database that a store holds open.
    static void RunSql(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
        // null when there was no error.
        sqlite3_free(message);
        sqlite3_close(db);
    }

    fs::path _root;
    std::string _dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenAndMissingKeysGiveTheDefault) {
    // The length is given because the plain constructor would stop at the zero byte and keep only
    // "a".
    const std::string binary("a\0b\xff", 4);  // values are bytes, not C strings
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("state"));
        EXPECT_EQ(store->Load("state", "fallback"), "fallback");
        EXPECT_TRUE(store->Store("state", "first"));
        EXPECT_TRUE(store->Store("state", "second"));  // overwrite, not a second row
        EXPECT_TRUE(store->Store("blob", binary));
        EXPECT_TRUE(store->Store("empty", ""));
        EXPECT_TRUE(store->StoreBool("FirstSaveCompleted", true));
        EXPECT_TRUE(store->Store("gone", "x"));
        EXPECT_TRUE(store->Remove("gone"));
        // Removing a key that was never stored counts as success.
        EXPECT_TRUE(store->Remove("never-there"));
    }
    // The first store was closed at the end of the block above, so everything below is read back
    // from disk by a new one.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Load("state"), "second");
    EXPECT_EQ(store->Load("blob"), binary);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->Load("empty", "default"), "");  // an empty value is a value
    EXPECT_TRUE(store->LoadBool("FirstSaveCompleted"));
    // A boolean is kept as ordinary text, so true is readable through Load as "1".
    EXPECT_EQ(store->Load("FirstSaveCompleted"), "1");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->LoadBool("missing", true));
    EXPECT_FALSE(store->LoadBool("state", false));  // not a boolean: the default
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreDataNeverSql) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // Pasted into a statement, the quote would end the literal and the rest would drop the table.
    // The later store of "after" would then fail for want of a table.
    const std::string hostile = "x'); DROP TABLE kv; --";
    EXPECT_TRUE(store->Store(hostile, hostile));
    EXPECT_EQ(store->Load(hostile), hostile);
    EXPECT_TRUE(store->Store("after", "still here"));
}

TEST_F(KeyValueStoreTest, SeveralKeysAreOneTransaction) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Store({{"state", "record"}, {"FirstSaveCompleted", "1"}}));
    EXPECT_EQ(store->Load("state"), "record");
    EXPECT_TRUE(store->LoadBool("FirstSaveCompleted"));

    // A write that the database refuses half-way must leave none of the batch behind.
    RunSql(DbPath(), "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    engine::LogCapture log;
    // Keeps the expected errors out of the test output. The setting outlives this call, so it is
    // turned on again below.
    engine::Log::SetEchoToStderr(false);
    EXPECT_FALSE(store->Store({{"state", "half-written"}, {"poison", "x"}}));
    EXPECT_FALSE(store->Store({{"state", "half-written"}, {"poison", "x"}}));
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Count("refused"), 1) << "the same failure is reported once, not every frame";
    EXPECT_TRUE(log.Contains(DbPath()));
    EXPECT_EQ(store->Load("state"), "record");
    EXPECT_FALSE(store->HasKey("poison"));

    // The store is usable again after a rolled-back batch.
    EXPECT_TRUE(store->Store({{"state", "next"}, {"other", "y"}}));
    EXPECT_EQ(store->Load("state"), "next");
}

// The game's save: a 20 KB record that differs every time, so each save rewrites its pages.
std::string Record(int version) {
    std::string record(20 * 1024, 'r');
    const std::string stamp = "version " + std::to_string(version);
    // Stamps every 1024 bytes, 20 times in a 20480-byte record. A record pieced together from two
    // versions would carry two different stamps and so equal neither.
    for (size_t at = 0; at + stamp.size() <= record.size(); at += 1024) record.replace(at, stamp.size(), stamp);
    return record;
}

TEST_F(KeyValueStoreTest, AKilledProcessLosesNoCommittedSave) {
    // Enough saves to pass the log's cap, so the child dies with copies into the database
    // started, finished and in flight.
    constexpr int kSaves = 400;
    fs::create_directories(_dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must never return into the test framework: it would go on to run the fixture's
    // teardown and delete the directory the parent is about to check. It reports through its exit
    // status, since a failed expectation in the child would not reach the parent.
    if (child == 0) {
        std::string error;
        auto store = KeyValueStore::Open(_dir, error);
        bool ok = store != nullptr;
        for (int i = 1; ok && i <= kSaves; ++i) ok = store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}});
        ok = ok && store->Store("last", "single-key save");
        _exit(ok ? 0 : 1);  // no destructor, no close, no final checkpoint
    }
    int status = 0;
    // Waiting also guarantees that the child is gone, with its file locks released, before the
    // parent opens the same database.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not save";
    ASSERT_TRUE(fs::exists(DbPath() + "-wal")) << "the child should have died with a log to replay";

    // Created before the store, so that messages logged during opening are caught too.
    engine::LogCapture log;
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Lines().empty()) << "a log left by a killed process is no damage";
    // Comparing inside EXPECT_TRUE keeps two 20 KB strings out of the failure message.
    EXPECT_TRUE(store->Load("state") == Record(kSaves)) << "the last committed save is the one read back";
    EXPECT_TRUE(store->LoadBool("FirstSaveCompleted"));
    EXPECT_EQ(store->Load("last"), "single-key save");
}

TEST_F(KeyValueStoreTest, ClosingCopiesEverySaveIntoTheDatabaseAndRemovesTheLog) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int i = 1; i <= 100; ++i) ASSERT_TRUE(store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}}));
        // The removal is the last write, so it too has to reach the database file before the log
        // is deleted.
        ASSERT_TRUE(store->Remove("FirstSaveCompleted"));
    }
    EXPECT_FALSE(fs::exists(DbPath() + "-wal"));
    // With the log gone, this read can only come from the database file itself.
    EXPECT_TRUE(ReadValue(DbPath(), "state") == Record(100));
    EXPECT_EQ(ReadValue(DbPath(), "FirstSaveCompleted"), "<missing>");
}

TEST_F(KeyValueStoreTest, FilesStayBoundedWhenSavesOutrunTheDisk) {
    // A tight loop writes far faster than copies can sync; ~40 MB of log if nothing held it back.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    uintmax_t walMax = 0;
    for (int i = 1; i <= 1500; ++i) {
        ASSERT_TRUE(store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}}));
        // Samples the log size during the loop, since it is the peak that matters and not the size
        // at the end.
        if (i % 10 == 0) walMax = std::max(walMax, WalBytes());
    }
    // The limit is 10 MiB, while the 1500 records alone come to about 30 MB.
    EXPECT_LT(walMax, 10u << 20);
    // The database holds one 20 KB record and one flag however often they are rewritten, so it has
    // to stay under 1 MiB.
    EXPECT_LT(fs::file_size(DbPath()), 1u << 20);
    EXPECT_TRUE(store->Load("state") == Record(1500));
}

TEST_F(KeyValueStoreTest, SavesGoOnWhileAReaderPinsTheLog) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Store("state", Record(0)));
    // Another program looking at the save: its open read keeps the log from being copied.
    // Saves wait for a copy once per cap's worth of log at most; were they to wait every
    // time, this test would take minutes.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT starts the read that pins the log, and
    // the open transaction keeps it.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM kv;", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    for (int i = 1; i <= 400; ++i) ASSERT_TRUE(store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}}));
    EXPECT_TRUE(log.Lines().empty()) << "a pinned log is no error";
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    // The reader is gone, so these saves run with nothing pinning the log.
    for (int i = 401; i <= 500; ++i) ASSERT_TRUE(store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}}));
    // The reader's connection was closed earlier, which makes this the last one. SQLite removes
    // the log only when the last connection closes.
    store.reset();
    EXPECT_FALSE(fs::exists(DbPath() + "-wal"));
    EXPECT_TRUE(ReadValue(DbPath(), "state") == Record(500));
}

// Each case damages the database in its own way, then expects the same outcome: an empty working
// store, one error line naming both files, and the damaged file kept at its full size.
TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const std::string& path) {
             WriteFile(path, std::string(8192, '\x5a'));
             WriteFile(path + "-wal", "not a log either");
         }},
        {"a database with broken pages", [](const std::string& path) {
             {
                 std::string error;
                 // The inner block closes the store before the bytes are overwritten, so the data
                 // is in the database file and not in a log. 200 values of 500 bytes make 100,000
                 // bytes, well beyond the second page.
                 auto store = KeyValueStore::Open(fs::path(path).parent_path().string(), error);
                 for (int i = 0; i < 200; ++i) store->Store("key" + std::to_string(i), std::string(500, 'v'));
             }
             // Opening with in as well as out keeps the existing content; out alone would truncate
             // the file.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // The 3000 bytes run from offset 4112 to 7112, short of 8192. The file header stays
             // intact, so the file still looks like a database until that page is read.
             file.seekp(4096 + 16);  // inside the second page, past the file header
             file << std::string(3000, '\x7f');
         }},
        {"someone else's table", [](const std::string& path) {
             // This is a sound SQLite file, but its table lacks the key and value columns, so a
             // check of the file's pages alone would not find the problem.
             RunSql(path, "CREATE TABLE kv (a INTEGER, b INTEGER); INSERT INTO kv VALUES (1, 2);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the directory keeps files set aside by an earlier case out of this one's
        // listing.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.damage(DbPath());
        // Taken before opening, because afterwards this path belongs to the fresh database.
        const auto damagedSize = fs::file_size(DbPath());

        engine::LogCapture log;
        engine::Log::SetEchoToStderr(false);
        auto store = OpenStore();
        engine::Log::SetEchoToStderr(true);
        ASSERT_TRUE(store);
        // The broken-pages case did store "key1", so its absence shows that the new store starts
        // empty and does not pick up old rows.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->Store("state", "fresh"));
        EXPECT_EQ(store->Load("state"), "fresh");

        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(DbPath()), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("damaged"), std::string::npos);

        const auto aside = FilesAside();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(fs::file_size(aside[0]), damagedSize) << "the damaged file is kept as it was";
        EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos);
    }
}

TEST_F(KeyValueStoreTest, DamagedLogMovesWithItsDatabase) {
    fs::create_directories(_dir);
    WriteFile(DbPath(), std::string(4096, '\x01'));
    WriteFile(DbPath() + "-wal", "stale log");
    engine::Log::SetEchoToStderr(false);
    auto store = OpenStore();
    engine::Log::SetEchoToStderr(true);
    ASSERT_TRUE(store);
    const auto aside = FilesAside();
    ASSERT_FALSE(aside.empty());
    // SQLite finds a log by adding "-wal" to the database name, so the pair set aside must keep
    // that relation to stay usable together.
    const fs::path walAside = aside[0].string() + "-wal";
    ASSERT_TRUE(fs::exists(walAside)) << "a stale log next to the fresh file would be replayed into it";
    std::ifstream wal(walAside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wal), {}), "stale log");
}

TEST_F(KeyValueStoreTest, DirectoryThatCannotBeCreatedFailsWithAMessage) {
    // A regular file stands where a parent directory is needed, so creating the directory fails
    // whatever the user's permissions are.
    const std::string blocker = (_root / "a-file").string();
    WriteFile(blocker, "in the way");
    std::string error;
    auto store = KeyValueStore::Open(blocker + "/saves", error);
    EXPECT_FALSE(store);
    EXPECT_NE(error.find(blocker + "/saves"), std::string::npos) << error;

    // Cleared so that the last check can only see a message written by the second Open.
    error.clear();
    EXPECT_FALSE(KeyValueStore::Open(blocker, error)) << "a regular file is no directory";
    EXPECT_FALSE(error.empty());
}

// Changes the environment of the whole process and puts it back at the end. The checks use EXPECT
// because a failing ASSERT would return before the old values are restored.
TEST(KeyValueStoreDefaultDirectory, FollowsXdgDataHome) {
    // Copies the value, since the pointer from getenv may become invalid once setenv changes the
    // variable. The optional keeps an unset variable apart from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), "/data/xdg/hordehaul/");
    // A relative path is passed over, and the directory falls back to the one under HOME, just as
    // when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), "/home/player/.local/share/hordehaul/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(KeyValueStore::DefaultDirectory(), "/home/player/.local/share/hordehaul/");

    // This variable was unset just above, so nothing is needed if it was absent at the start. HOME
    // was set by the test and has to be removed in that case.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home) setenv("HOME", home->c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace

namespace {

// A process that saved `value` through the log and died before any checkpoint, as a crash
// leaves the folder.
void DieWithSaveInLog(const std::string& path, const std::string& value) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        sqlite3* db = nullptr;
        // Turning automatic checkpoints off leaves the save in the log alone, and leaving by _exit
        // skips the close that would copy it over.
        bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                   "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
        // The value is pasted into the statement as a literal, so it must not contain a single
        // quote.
        const std::string sql = "INSERT OR REPLACE INTO kv VALUES ('state', '" + value + "')";
        ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Returns an empty string for a file that cannot be opened, so callers check the size or compare
// with known content.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(KeyValueStoreTest, ALogThatSqliteWouldDropIsKeptAsideWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        const char* expected;   // in the one log line; empty: no line at all
        const char* loads;      // the value of "state" once opened
    };
    const Case cases[] = {
        {"a sound log after a crash", [](const std::string&) {}, "", "new"},
        {"an empty database beside a live log", [](const std::string& path) { fs::resize_file(path, 0); },
         "is empty while its log", "<missing>"},
        {"a missing database beside a live log", [](const std::string& path) { fs::remove(path); },
         "is missing while its log", "<missing>"},
        {"a log whose header is damaged",
         [](const std::string& path) {
             std::fstream wal(path + "-wal", std::ios::binary | std::ios::in | std::ios::out);
             wal.seekp(16);  // the salts: every frame then fails its check
             // The log header is 32 bytes long, and these eight characters cover bytes 16 to 23,
             // both four-byte salts.
             wal << "xxxxxxxx";
         },
         "-wal could not be applied (damaged)", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        // The temporary store is closed at the end of this statement. From here "old" is in the
        // database file and "new" will be only in the log, so the value loaded later tells whether
        // the log was applied.
        OpenStore()->Store("state", "old");  // checkpointed into the file on close
        DieWithSaveInLog(DbPath(), "new");
        c.damage(DbPath());
        const std::string logBytes = ReadBytes(DbPath() + "-wal");
        // More than the 32-byte header means that the log holds at least some frame data.
        ASSERT_GT(logBytes.size(), 32u);

        engine::LogCapture log;
        engine::Log::SetEchoToStderr(false);
        auto store = OpenStore();
        engine::Log::SetEchoToStderr(true);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Load("state", "<missing>"), c.loads);
        if (c.expected[0] == '\0') {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_TRUE(FilesAside().empty());
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(DbPath() + "-wal"), std::string::npos) << "names the file";
        // Moved with its database, or copied when the database stays: either way a "-wal" aside.
        fs::path kept;
        for (const auto& file : FilesAside())
            if (file.filename().string().find("-wal") != std::string::npos) kept = file;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadBytes(kept), logBytes) << "the log is kept byte for byte";
        std::string where = kept.string();  // a moved pair is named by its database
        // A name ending in "-wal" is cut by four characters to the database's name; a name with
        // "-wal" further inside is looked up whole.
        if (where.ends_with("-wal")) where.resize(where.size() - 4);
        EXPECT_NE(log.Lines()[0].text.find(where), std::string::npos) << "and the message says where";
        EXPECT_TRUE(store->Store("state", "fresh")) << "the store is usable";
    }
}

TEST_F(KeyValueStoreTest, HundredsOfKillsMidSaveLeaveTheLastAcknowledgedRecordOrTheNext) {
    // Each round a child saves records numbered on from the last one read back and reports
    // each acknowledged save through a pipe; it is killed at a random moment (while opening,
    // mid-transaction, mid-checkpoint). The reopened store must hold the last acknowledged
    // record or the one after it: never an older one, never a torn one.
    constexpr int kRounds = 200;
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(20261225);
    fs::create_directories(_dir);
    int last = 0;  // the record the store holds
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(acks[0]);
            std::string error;
            auto store = KeyValueStore::Open(_dir, error);
            // The child inherits the value of last at the fork and saves until it is killed. It
            // exits by itself only on a failure, which the parent tells apart from a kill.
            for (int i = last + 1; store; ++i) {
                if (!store->Store({{"state", Record(i)}, {"FirstSaveCompleted", "1"}})) _exit(1);
                // Sent only after Store has returned, so a number in the pipe stands for a
                // finished save. A kill between the two leaves a save that is stored but not
                // acknowledged, which is why the next record is accepted as well.
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(1);
        }
        // The parent must give up its copy of the write end, or the read loop below would never
        // see the end of the pipe and would block.
        close(acks[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: it could not open or save";
        int acknowledged = last;
        // Bytes already in the pipe survive the child, so this reads to the end and keeps the last
        // number. If nothing was acknowledged, the record from the previous round still counts.
        for (int i = 0; read(acks[0], &i, sizeof i) == sizeof i;) acknowledged = i;
        close(acks[0]);

        std::string error;
        auto store = KeyValueStore::Open(_dir, error);
        ASSERT_TRUE(store) << error;
        const std::string state = store->Load("state", "");
        if (acknowledged == 0 && state.empty()) continue;  // killed before its first save ever
        // If the child acknowledged 14 and died while saving 15, the store may hold record 14 or
        // 15; 13 or a mixture fails.
        const bool isLast = state == Record(acknowledged);
        const bool isNext = state == Record(acknowledged + 1);
        ASSERT_TRUE(isLast || isNext) << "acknowledged " << acknowledged << ", read back "
                                      << state.substr(0, 16);
        // The next child numbers on from what was really read back. The store closes at the end of
        // the round, before the next fork.
        last = isLast ? acknowledged : acknowledged + 1;
    }
    // Demands more than one save per round on average, so the test cannot pass with children that
    // are mostly killed while opening.
    EXPECT_GT(last, kRounds) << "the children got saves done between kills";
}
