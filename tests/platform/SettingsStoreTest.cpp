/*
 * Runs SettingsStore against real files and checks which values survive batches, saves, kills,
 * damage and reopening. The fixture gives each test its own folder; a test writes through one
 * store, then looks at the same file through a second store, a plain SQLite connection or its raw
 * bytes. Put and ExpectHolds carry typed values in and out, so a value that comes back with
 * another type fails. Order matters in many tests: a store sits in its own block so that it is
 * closed before the file's bytes are read or changed, and a LogCapture is made before the store
 * whose messages it should catch.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include "platform/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = SettingsStore::Value;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// in the comparisons.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file with a plain connection, bypassing the store.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // The ASSERT leaves only this helper, and the calling test goes on. That form also needs a
    // function returning void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null when the SQL worked, and sqlite3_free does nothing with null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row a query gives on a file, read with a plain connection.
std::vector<std::string> SqlColumn(const fs::path& file, const char* sql) {
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** columns, char**) {
            // SQL NULL arrives as a null pointer and is kept as "", so the list still has one
            // entry per row.
            static_cast<std::vector<std::string>*>(out)->push_back(columns[0] ? columns[0] : "");
            // Any value other than 0 would make SQLite stop the query.
            return 0;
        },
        &values, nullptr);
    sqlite3_close(db);
    return values;
}

// The error message of running SQL on a file with a plain connection ("" when it worked).
std::string SqlError(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

// Only lines at Error level count; a warning with the same text does not satisfy it.
bool HasErrorContaining(const LogCapture& capture, const std::string& fragment) {
    for (const auto& line : capture.Lines())
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Expects the store to hold exactly `expected` among `keys`, each with its type.
void ExpectHolds(const SettingsStore& store, const std::map<std::string, Value>& expected,
                 const std::vector<std::string>& keys) {
    // A key listed but not expected must be absent, which is how deletions are checked. An
    // expected key that is not listed is never looked at, so callers must list every key they care
    // about.
    for (const auto& key : keys) {
        auto it = expected.find(key);
        ASSERT_EQ(store.HasKey(key), it != expected.end()) << key;
        if (it == expected.end()) continue;
        // Reads each value with the getter of its own type. The fallbacks -12345, -1.5 and "?" are
        // not expected values of any test here, so a value stored under another type gives the
        // fallback and fails the comparison.
        std::visit(
            [&](const auto& want) {
                using T = std::decay_t<decltype(want)>;
                if constexpr (std::is_same_v<T, int>) {
                    EXPECT_EQ(store.GetInt(key, -12345), want) << key;
                } else if constexpr (std::is_same_v<T, float>) {
                    EXPECT_EQ(store.GetFloat(key, -1.5f), want) << key;
                } else {
                    EXPECT_EQ(store.GetString(key, "?"), want) << key;
                }
            },
            it->second);
    }
}

// Picks the setter by the type held in the variant, so an int literal in a table is stored as an
// int and 5.5f as a float.
void Put(SettingsStore& store, const std::string& key, const Value& value) {
    if (auto i = std::get_if<int>(&value))
        store.SetInt(key, *i);
    else if (auto f = std::get_if<float>(&value))
        store.SetFloat(key, *f);
    else
        store.SetString(key, std::get<std::string>(value));
}

// Gives each test an empty folder and a path for a settings file in it. The file itself does not
// exist until a test makes it.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, the counter keeps the
        // tests within one process apart.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("bubblecub-store-") + std::to_string(getpid()) + "-" +
                           std::to_string(counter++) + "-" + info->name();
        // Names of parameterized tests contain a slash, as in
        // "KilledProcessLeavesTheLastSavedStateWhole/BetweenSaves", which would otherwise turn
        // into a nested folder.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / name;
        // Process ids get reused, so a folder left behind by an earlier run that crashed could
        // have the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
};

// --- Reads and writes in memory ---

TEST(SettingsStoreMemory, WritesAreReadableAtOnceAndSaveKeepsThem) {
    SettingsStore store;
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "cub");
    ExpectHolds(store, {{"level", 7}, {"volume", 0.25f}, {"name", std::string("cub")}},
                {"level", "volume", "name"});
    EXPECT_EQ(store.PendingChanges(), 3u);

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.PendingChanges(), 0u);
    // An empty path marks a store without a file. Save still succeeds there and settles the
    // pending changes.
    EXPECT_TRUE(store.File().empty());
    ExpectHolds(store, {{"level", 7}, {"volume", 0.25f}, {"name", std::string("cub")}},
                {"level", "volume", "name"});
}

TEST(SettingsStoreMemory, MissingKeysGiveTheFallback) {
    SettingsStore store;
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent", "dflt"), "dflt");
    EXPECT_TRUE(store.Save());
}

// The number 3 is stored as int, float and string, and each is read with all three getters. Only
// the matching getter may see it: no conversion takes place, not even from int 3 to 3.0. The same
// check runs on the store that wrote the values and on one that read them from disk, so the types
// must be in the file too.
TEST_F(SettingsStoreTest, TypeMismatchGivesTheFallbackBeforeAndAfterReopening) {
    auto check = [](const SettingsStore& store) {
        EXPECT_EQ(store.GetInt("i", -1), 3);
        EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("i", "x"), "x");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetFloat("f", -1.0f), 3.0f);
        EXPECT_EQ(store.GetString("f", "x"), "x");
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("s", "x"), "3");
    };
    {
        SettingsStore store(file_);
        store.SetInt("i", 3);
        store.SetFloat("f", 3.0f);
        store.SetString("s", "3");
        check(store);
        ASSERT_TRUE(store.Save());
    }
    check(SettingsStore(file_));
}

// --- Pending writes and deletes against saved state ---

struct BatchCase {
    const char* name;
    // Runs on a store whose file already holds a = 1 and b = 2; expected is then the whole
    // content, not just the difference.
    std::function<void(SettingsStore&)> steps;
    std::map<std::string, Value> expected;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreBatch : public SettingsStoreTest, public ::testing::WithParamInterface<BatchCase> {};

// Follows one batch through its life. The store that made the changes sees them at once, a second
// store on the file still sees the old values until Save, and afterwards both agree.
TEST_P(SettingsStoreBatch, ReadsSeeTheBatchAndSaveWritesExactlyThat) {
    const std::map<std::string, Value> before{{"a", 1}, {"b", 2}};
    const std::vector<std::string> keys{"a", "b", "c", "missing"};
    {
        SettingsStore seed(file_);
        for (const auto& [key, value] : before)
            Put(seed, key, value);
        ASSERT_TRUE(seed.Save());
    }
    SettingsStore store(file_);
    GetParam().steps(store);
    ExpectHolds(store, GetParam().expected, keys);
    // Holds for each case, even for deleting a key that is not there, which is therefore counted
    // as a pending change as well.
    EXPECT_GT(store.PendingChanges(), 0u);

    // Opened while the changes are still pending: nothing of the batch may have reached the file
    // yet.
    ExpectHolds(SettingsStore(file_), before, keys);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.PendingChanges(), 0u);
    ExpectHolds(store, GetParam().expected, keys);
    ExpectHolds(SettingsStore(file_), GetParam().expected, keys);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBatch,
    ::testing::Values(
        BatchCase{"SetNewKey", [](SettingsStore& s) { s.SetInt("c", 3); }, {{"a", 1}, {"b", 2}, {"c", 3}}},
        BatchCase{"OverwriteWithOtherType",
                  [](SettingsStore& s) { s.SetString("a", "one"); },
                  {{"a", std::string("one")}, {"b", 2}}},
        BatchCase{"DeleteSavedKey", [](SettingsStore& s) { s.DeleteKey("a"); }, {{"b", 2}}},
        BatchCase{"DeleteMissingKey", [](SettingsStore& s) { s.DeleteKey("missing"); }, {{"a", 1}, {"b", 2}}},
        BatchCase{"SetThenDeletePendingKey",
                  [](SettingsStore& s) {
                      s.SetInt("c", 3);
                      // The deletion must also take back the pending write of a key the file never
                      // held, or the save would still create it.
                      s.DeleteKey("c");
                  },
                  {{"a", 1}, {"b", 2}}},
        BatchCase{"DeleteThenSetAgain",
                  [](SettingsStore& s) {
                      s.DeleteKey("a");
                      // The later call wins, and the key changes from int to float in a single
                      // save.
                      s.SetFloat("a", 5.5f);
                  },
                  {{"a", 5.5f}, {"b", 2}}},
        BatchCase{"DeleteAll", [](SettingsStore& s) { s.DeleteAll(); }, {}},
        BatchCase{"SetThenDeleteAll",
                  [](SettingsStore& s) {
                      s.SetInt("c", 3);
                      s.DeleteAll();
                  },
                  {}},
        BatchCase{"DeleteAllThenSet",
                  [](SettingsStore& s) {
                      s.DeleteAll();
                      // Writes after DeleteAll belong to the new state: c and a are kept, while b,
                      // saved earlier, goes.
                      s.SetInt("c", 3);
                      s.SetInt("a", 9);
                  },
                  {{"a", 9}, {"c", 3}}},
        BatchCase{"DeleteAllSetDelete",
                  [](SettingsStore& s) {
                      s.DeleteAll();
                      s.SetInt("a", 7);
                      // With a saved as 1, set to 7 and deleted again, neither value may come
                      // back. A read that fell through to the saved state here would find the 1.
                      s.DeleteKey("a");
                      s.DeleteKey("b");
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Saving and reopening ---

TEST_F(SettingsStoreTest, WritesReachTheDiskOnlyWithSave) {
    {
        SettingsStore store(file_);
        store.SetInt("coins", 10);
        // A second store may open the file while the first is still open, and it sees only what
        // was saved.
        EXPECT_FALSE(SettingsStore(file_).HasKey("coins"));
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file_).GetInt("coins"), 10);

        store.SetInt("coins", 20);
        store.SetInt("stars", 3);
        // Closed without a save: the last two writes are dropped.
    }
    SettingsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    EXPECT_FALSE(reopened.HasKey("stars"));
}

TEST_F(SettingsStoreTest, SaveWithNothingPendingSucceeds) {
    SettingsStore store(file_);
    // Nothing has been written yet, so this save has nothing to do and still reports success.
    EXPECT_TRUE(store.Save());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file_).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, EdgeValuesSurviveReopening) {
    // Values that a careless round trip would change: the ends of the int range, the smallest and
    // largest floats, a fraction with no exact binary form, an empty text and an empty key. The
    // text with a zero byte is built with its length, 3, because the literal alone would end at
    // "a". The text with SQL in it must be stored as plain data.
    const std::map<std::string, Value> values{
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"float max", std::numeric_limits<float>::max()},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float inf", -std::numeric_limits<float>::infinity()},
        {"float third", 1.0f / 3.0f},
        {"text empty", std::string()},
        {"text nul", std::string("a\0b", 3)},
        {"text utf8", std::string("B\xc3\xa4r \xf0\x9f\x90\xbb")},
        {"text sql", std::string("'); DROP TABLE settings; --")},
        {"text long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"key \xc3\xbc", 5},
    };
    std::vector<std::string> keys;
    {
        SettingsStore store(file_);
        for (const auto& [key, value] : values) {
            Put(store, key, value);
            keys.push_back(key);
        }
        ASSERT_TRUE(store.Save());
    }
    ExpectHolds(SettingsStore(file_), values, keys);
}

// Has a test of its own because NaN is not equal to itself, so ExpectHolds could not compare it.
TEST_F(SettingsStoreTest, NanSurvivesReopening) {
    {
        SettingsStore store(file_);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    LogCapture capture;
    SettingsStore reopened(file_);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1.0f)));
    // SQLite turns a NaN bound as a number into NULL. The silent log shows that reopening does not
    // take the value for an unreadable row.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    // None of the folders a, b and c exists yet.
    const fs::path nested = dir_ / "a" / "b" / "c" / "settings.db";
    {
        SettingsStore store(nested);
        store.SetString("k", "v");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(SettingsStore(nested).GetString("k"), "v");
}

TEST_F(SettingsStoreTest, FailedSaveKeepsTheChangesPending) {
    SettingsStore store(file_);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store's save cannot start its own write
    // transaction while this connection is open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("a", 2);
    // Drops the pending a = 2 as well as the saved a = 1.
    store.DeleteAll();
    store.SetInt("b", 3);
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(HasErrorContaining(capture, "Could not save settings to " + file_.string()));
    }
    // The two changes are the deletion of everything and b = 3; the earlier a = 2 was swallowed by
    // DeleteAll.
    EXPECT_EQ(store.PendingChanges(), 2u);
    ExpectHolds(store, {{"b", 3}}, {"a", "b"});

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone, and the same changes are written without setting them again.
    ASSERT_TRUE(store.Save());
    ExpectHolds(SettingsStore(file_), {{"b", 3}}, {"a", "b"});
}

// A path that cannot hold a database is reported and left alone; the store still works in memory.
TEST_F(SettingsStoreTest, UnusablePathIsReportedAndLeftAlone) {
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "not a folder");
    fs::create_directories(dir_ / "folder.db");
    // Two ways a path can be unusable: its parent is a plain file, so no folder can be made there,
    // or the path is itself a folder.
    for (const fs::path& path : {blocker / "settings.db", dir_ / "folder.db"}) {
        SCOPED_TRACE(path.string());
        LogCapture capture;
        SettingsStore store(path);
        // The problem is logged when the store is made, before any save is tried.
        EXPECT_TRUE(HasErrorContaining(capture, path.string()));
        store.SetInt("a", 1);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.PendingChanges(), 1u);
    }
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.db"));
    // A folder at the path is not a damaged settings file and must not be moved aside like one.
    EXPECT_FALSE(fs::exists(dir_ / "folder.db.damaged-1"));
}

// --- Crash safety: a child process is killed and the parent reopens the file ---

// Runs `body` in a child process that must end by SIGKILL.
void RunChildKilled(const std::function<void()>& body) {
    // The child gets a copy of the parent's memory, so the body can use variables captured by
    // reference, but nothing it changes there reaches the parent. Only the files and the way it
    // ends do.
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        body();
        // _exit ends the child at once, without the exit handlers inherited from the test program.
        _exit(3); // body returned instead of being killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// Enough keys for a save to touch many rows, so a save that got only partly to disk would show up
// as keys of different generations.
constexpr int CrashKeys = 200;

void WriteGeneration(SettingsStore& store, int generation) {
    for (int i = 0; i < CrashKeys; ++i)
        store.SetInt("key" + std::to_string(i), generation);
    store.SetString("generation", std::to_string(generation));
}

// Checks that all keys carry one and the same generation number and that nothing from the unsaved
// changes leaked in.
void ExpectGeneration(const SettingsStore& store, int generation) {
    EXPECT_EQ(store.GetString("generation"), std::to_string(generation));
    for (int i = 0; i < CrashKeys; ++i)
        ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), generation) << i;
    EXPECT_FALSE(store.HasKey("unsaved"));
}

struct CrashCase {
    const char* name;
    bool saveSecondState;
    int expectedGeneration;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreCrash : public SettingsStoreTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(SettingsStoreCrash, KilledProcessLeavesTheLastSavedStateWhole) {
    // An EXPECT failing in the child would not be seen by the parent, so a failed save ends it
    // with exit code 4, which RunChildKilled then reports as not killed.
    RunChildKilled([&] {
        SettingsStore store(file_);
        WriteGeneration(store, 1);
        if (!store.Save()) _exit(4);
        WriteGeneration(store, 2);
        if (GetParam().saveSecondState && !store.Save()) _exit(4);
        // These changes are never saved. Had any of them reached the file, the key "unsaved" would
        // exist or the 200 keys would be gone.
        store.SetInt("unsaved", 1);
        store.DeleteAll();
        store.SetInt("unsaved", 2);
        // SIGKILL cannot be caught, so no destructor runs and the store never gets to close its
        // database.
        raise(SIGKILL);
    });
    LogCapture capture;
    SettingsStore reopened(file_);
    // Opening after a kill must work without a message: an unfinished shutdown is not damage.
    EXPECT_TRUE(capture.Lines().empty());
    ExpectGeneration(reopened, GetParam().expectedGeneration);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreCrash,
                         ::testing::Values(CrashCase{"BetweenSaves", false, 1},
                                           CrashCase{"RightAfterSave", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kills a child that saves in an endless loop, so the kill can land anywhere in a save. Whatever
// generation is found afterwards, all keys must belong to it.
TEST_F(SettingsStoreTest, KilledWhileSavingLeavesOneWholeGeneration) {
    // Tells the parent when the third generation is on disk, so it never kills the child before
    // there is something to find.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(ready[0]);
        SettingsStore store(file_);
        for (int generation = 1;; ++generation) {
            WriteGeneration(store, generation);
            if (!store.Save()) _exit(4);
            if (generation == 3 && write(ready[1], "x", 1) != 1) _exit(5);
        }
    }
    // The parent must close its own writing end: otherwise, if the child died early, the read
    // below would wait forever instead of returning 0.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Let it get well into further saves, then kill it wherever it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    SettingsStore reopened(file_);
    const int generation = std::atoi(reopened.GetString("generation").c_str());
    // The byte was sent only after the third save had succeeded, so nothing older may be found.
    EXPECT_GE(generation, 3);
    ExpectGeneration(reopened, generation);
}

// --- Damaged files ---

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // Also puts -wal, -shm and -journal files beside the damaged one, which have to move along
    // with it.
    bool withCompanions;
    /// Values of the damaged file that can still be read, and so are kept.
    size_t kept = 0;
};

// The same 5000 bytes on each call, so a moved file can be compared with a fresh copy. The first
// byte is 13, not the "S" that starts an SQLite header.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
    return bytes;
}

// SQLite's default page size. The offsets worked out below hold only for files that use it.
constexpr size_t kPageSize = 4096;
// The first byte of an SQLite b-tree page gives its kind: 0x0D for a leaf of a table, 0x0A for a
// leaf of an index.
constexpr char kTableLeaf = 0x0D, kIndexLeaf = 0x0A;

// Offset of the first page of a b-tree kind (page 1 starts after the file header).
size_t FirstPageOfKind(const std::string& bytes, char kind) {
    for (size_t page = 1; page < bytes.size() / kPageSize; ++page)
        if (bytes[page * kPageSize] == kind) return page * kPageSize;
    return std::string::npos;
}

// 2000 values, then one page of the table or of its key index overwritten.
void WriteBigStoreThenCorruptAPage(const fs::path& file, char kind) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 2000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(store.Save());
    }
    // Read only after the store has closed. SQLite copies its write-ahead log into the main file
    // when the last connection closes; before that the pages might be missing here.
    std::string bytes = ReadBytes(file);
    const size_t page = FirstPageOfKind(bytes, kind);
    ASSERT_NE(page, std::string::npos);
    // Overwrites the whole page, its kind byte included, so nothing on it can be parsed any more.
    std::fill(bytes.begin() + static_cast<long>(page), bytes.begin() + static_cast<long>(page + kPageSize),
              '\xA5');
    WriteBytes(file, bytes);
}

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreDamage : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SettingsStoreDamage, DamagedFileIsMovedAsideKeepingWhatCanStillBeRead) {
    GetParam().damage(file_);
    // Taken before the store opens the file, to compare with the file moved aside.
    const std::string original = ReadBytes(file_);
    if (GetParam().withCompanions) {
        WriteBytes(fs::path(file_.string() + "-wal"), "wal garbage");
        WriteBytes(fs::path(file_.string() + "-shm"), "shm garbage");
        WriteBytes(fs::path(file_.string() + "-journal"), "journal garbage");
    }
    const fs::path aside = file_.string() + ".damaged-1";
    const size_t kept = GetParam().kept;
    {
        LogCapture capture;
        SettingsStore store(file_);
        EXPECT_TRUE(HasErrorContaining(capture, "Settings file " + file_.string() + " is damaged ("));
        EXPECT_TRUE(HasErrorContaining(capture, "moved aside to " + aside.string() + ", " +
                                                    std::to_string(kept) + " settings kept in a fresh file"));
        // Only the cases that write the big store have a key1, and it is expected back only where
        // the rows can still be read.
        EXPECT_EQ(store.HasKey("key1"), kept > 0);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two binary files.
    EXPECT_TRUE(ReadBytes(aside) == original);
    if (GetParam().withCompanions) {
        EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "wal garbage");
        EXPECT_EQ(ReadBytes(aside.string() + "-shm"), "shm garbage");
        EXPECT_EQ(ReadBytes(aside.string() + "-journal"), "journal garbage");
    }
    // The second opening finds the fresh file and must log nothing: the damage is dealt with once,
    // not at each start.
    LogCapture capture;
    SettingsStore reopened(file_);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(reopened.GetString("key1999"), kept ? std::string(40, 'v') : "");
}

// The last two cases differ in what is lost. Rows live in the table, so an overwritten table page
// leaves 0 values kept, while an overwritten index page still gives back all 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamage,
    ::testing::Values(
        DamageCase{"Garbage", [](const fs::path& f) { WriteBytes(f, Garbage()); }, false},
        DamageCase{"GarbageWithCompanions", [](const fs::path& f) { WriteBytes(f, Garbage()); }, true},
        DamageCase{"HeaderOnly",
                   [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16)); }, false},
        DamageCase{"OtherSchema",
                   [](const fs::path& f) {
                       // A valid SQLite database, but without a settings table, so it counts as
                       // damaged with nothing to keep.
                       RunSql(f, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2)");
                   },
                   false},
        // Schema format 5, which no SQLite reads: "unsupported file format".
        DamageCase{"UnsupportedSchemaFormat",
                   [](const fs::path& f) {
                       RunSql(f,
                              "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                              "value)");
                       std::string bytes = ReadBytes(f);
                       // The schema format is a four-byte number at offset 44 with its highest
                       // byte first, so byte 47 is the lowest one and the whole reads as 5.
                       bytes[47] = 5;
                       WriteBytes(f, bytes);
                   },
                   false},
        DamageCase{"SettingsTableWithOtherColumns",
                   [](const fs::path& f) {
                       // The table has the right name but lacks the columns key, kind and value.
                       RunSql(f, "CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2)");
                   },
                   false},
        DamageCase{"CorruptTablePage",
                   [](const fs::path& f) { WriteBigStoreThenCorruptAPage(f, kTableLeaf); }, false},
        // The rows are whole; only the index over their keys is not.
        DamageCase{"CorruptIndexPage",
                   [](const fs::path& f) { WriteBigStoreThenCorruptAPage(f, kIndexLeaf); }, false, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile the size of a player's: settings, gems, and stars and a score for 200 levels.
void WriteProfile(const fs::path& file, int gems) {
    SettingsStore store(file);
    for (int level = 1; level <= 200; ++level) {
        // Adding 1000 and cutting the first digit pads the level to three digits: 7 gives "1007",
        // then "007", so the key is "Level.007.StarsCount".
        store.SetInt("Level." + std::to_string(1000 + level).substr(1) + ".StarsCount", 3);
        store.SetInt("Score" + std::to_string(level), 1000 + level);
    }
    // With the two keys per level this makes 2 x 200 + 3 = 403 values, the number the log message
    // of a replaced file must name.
    store.SetInt("Gems", gems);
    store.SetInt("Lauched", 1);
    store.SetFloat("Music", 1.0f);
    ASSERT_TRUE(store.Save());
}

// Checks the whole profile; only the gems vary, since they are what the tests change.
void ExpectProfile(const SettingsStore& store, int gems) {
    EXPECT_EQ(store.GetInt("Gems"), gems);
    EXPECT_EQ(store.GetInt("Lauched"), 1);
    EXPECT_EQ(store.GetFloat("Music"), 1.0f);
    for (int level = 1; level <= 200; ++level) {
        ASSERT_EQ(store.GetInt("Level." + std::to_string(1000 + level).substr(1) + ".StarsCount"), 3)
            << level;
        ASSERT_EQ(store.GetInt("Score" + std::to_string(level)), 1000 + level) << level;
    }
}

// The type byte of the row id in the index entry of "Gems": the entry still parses, so the
// quick check passes, but it no longer matches its row, so every save of the gems fails.
void DamageTheIndexEntryOfGems(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    size_t at = std::string::npos;
    for (size_t page = 1; page < bytes.size() / kPageSize && at == std::string::npos; ++page)
        if (bytes[page * kPageSize] == kIndexLeaf) {
            // The search may run on past this page, so a hit counts only if it lies before the
            // next page starts. Finding nothing gives npos, which fails the same test.
            const size_t found = bytes.find("Gems", page * kPageSize);
            if (found < (page + 1) * kPageSize) at = found;
        }
    ASSERT_NE(at, std::string::npos);
    // In an index entry the types come first and the key's text follows, so the byte just before
    // "Gems" is the last type, that of the row id. Flipping all its bits is sure to change it.
    bytes[at - 1] = static_cast<char>(bytes[at - 1] ^ 0xFF);
    WriteBytes(file, bytes);
}

// The file format's write version (header byte 18) at 3: SQLite opens it for reading only.
void MakeTheFileReadOnlyForSqlite(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    bytes[18] = 3;
    WriteBytes(file, bytes);
}

// Run on a plain connection to show that the file itself refuses the write. Replacing the row
// means removing its old index entry, which is where the damaged index is noticed.
constexpr const char* kSaveGems = "INSERT OR REPLACE INTO settings(key, kind, value) VALUES('Gems', 0, 1)";

TEST_F(SettingsStoreTest, AFileWhoseIndexIsDamagedIsFoundAtOpenAndEveryValueIsKept) {
    WriteProfile(file_, 37);
    DamageTheIndexEntryOfGems(file_);
    // The file the quick check let through, and that then refused every save.
    ASSERT_EQ(SqlColumn(file_, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    ASSERT_EQ(SqlError(file_, kSaveGems), "database disk image is malformed");
    // Taken after the plain connections have closed, so it is the file exactly as the store will
    // find it.
    const std::string damaged = ReadBytes(file_);
    {
        LogCapture capture;
        SettingsStore store(file_);
        EXPECT_TRUE(HasErrorContaining(capture, "is damaged (")) << "found by the integrity check at open";
        ExpectProfile(store, 37);
        // Saves twice, as the first save after the repair and an ordinary one after that must both
        // work.
        for (int gems : {40, 41}) {
            store.SetInt("Gems", gems);
            EXPECT_TRUE(store.Save()) << gems;
        }
    }
    ExpectProfile(SettingsStore(file_), 41);
    EXPECT_TRUE(ReadBytes(file_.string() + ".damaged-1") == damaged) << "the damaged file is kept aside";
}

TEST_F(SettingsStoreTest, AFileThatRefusesASaveIsReplacedByTheWholeProfile) {
    WriteProfile(file_, 37);
    MakeTheFileReadOnlyForSqlite(file_);
    // The file passes even the full check, so opening it reveals nothing; the trouble appears only
    // at the first write.
    ASSERT_EQ(SqlColumn(file_, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    ASSERT_EQ(SqlError(file_, kSaveGems), "attempt to write a readonly database");
    {
        SettingsStore store(file_);
        ExpectProfile(store, 37);
        store.SetInt("Gems", 40);
        // Deletes and sets the same key in one batch. The replacement has to apply the pending
        // changes in their final form, so the key is still there and the count stays 403.
        store.DeleteKey("Lauched");
        store.SetInt("Lauched", 1);
        // Begins after the opening, so the message caught below comes from Save itself.
        LogCapture capture;
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(HasErrorContaining(
            capture, "refused a save (attempt to write a readonly database); moved aside to " +
                         file_.string() + ".damaged-1, 403 settings kept in a fresh file"));
        // The pending changes went into the fresh file, so the save counts as done and nothing is
        // left to retry.
        EXPECT_EQ(store.PendingChanges(), 0u);
        store.SetInt("Gems", 41);
        EXPECT_TRUE(store.Save()) << "and the saves after it";
    }
    ExpectProfile(SettingsStore(file_), 41);
    // The file moved aside still has the write version that made SQLite refuse it, so it was kept
    // as it was.
    EXPECT_EQ(ReadBytes(file_.string() + ".damaged-1")[18], 3);
}

TEST_F(SettingsStoreTest, AReplacementCutShortByAKillIsFinishedOrUndoneAtTheNextOpen) {
    const fs::path fresh = file_.string() + ".fresh";
    // Killed after the old file went aside (its log not yet): the fresh file, written whole
    // before, takes its place.
    WriteProfile(fresh, 12);
    {
        // The log of the old file, whose last save (99 gems) is in the fresh file as well.
        SettingsStore old(dir_ / "old.db");
        old.SetInt("Gems", 99);
        ASSERT_TRUE(old.Save());
        // Copied while the old store is still open, because closing it would empty the log into
        // the database and delete it.
        fs::copy_file(dir_ / "old.db-wal", file_.string() + "-wal");
    }
    {
        LogCapture capture;
        SettingsStore store(file_);
        EXPECT_TRUE(capture.Lines().empty());
        // 12 gems, not 99: the leftover log belongs to the old file and must not be applied to the
        // fresh one that takes its place.
        ExpectProfile(store, 12);
    }
    EXPECT_FALSE(fs::exists(fresh));
    // Killed while the fresh file was being written: the old file stays and the rest goes.
    WriteBytes(fresh, "half a file");
    WriteBytes(fresh.string() + "-journal", "half a journal");
    // The settings file exists this time, so the unfinished fresh file must not replace it.
    ExpectProfile(SettingsStore(file_), 12);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(fresh.string() + "-journal"));
}

TEST_F(SettingsStoreTest, DamagedFileTakesTheFirstFreeName) {
    WriteBytes(file_.string() + ".damaged-1", "older damage");
    // Only the log of a second damaged file exists, yet the number 2 counts as taken. Using it
    // would overwrite that log or pair it with the wrong database, so the next name is 3.
    WriteBytes(file_.string() + ".damaged-2-wal", "older wal");
    WriteBytes(file_, Garbage());
    LogCapture capture;
    SettingsStore store(file_);
    EXPECT_TRUE(HasErrorContaining(capture, "moved aside to " + file_.string() + ".damaged-3"));
    EXPECT_EQ(ReadBytes(file_.string() + ".damaged-1"), "older damage");
    EXPECT_EQ(ReadBytes(file_.string() + ".damaged-2-wal"), "older wal");
    EXPECT_TRUE(ReadBytes(file_.string() + ".damaged-3") == Garbage());
}

// SQLite treats a file of zero bytes as a new database, so it is neither reported nor moved aside.
TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore) {
    WriteBytes(file_, "");
    LogCapture capture;
    SettingsStore store(file_);
    EXPECT_TRUE(capture.Lines().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
    EXPECT_EQ(SettingsStore(file_).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, UnreadableRowIsSkippedWithAWarning) {
    {
        SettingsStore store(file_);
        store.SetInt("good", 1);
        store.SetInt("wrong kind", 2);
        store.SetInt("unknown kind", 3);
        store.SetString("too big", "x");
        ASSERT_TRUE(store.Save());
    }
    // The file stays a valid database and only three rows are wrong: one has a kind that does not
    // fit its value, one an unknown kind, and one an int of 4294967296, or 2^32, which is beyond
    // the range of int and would become 0 if cut to 32 bits.
    RunSql(file_, "UPDATE settings SET kind = 2 WHERE key = 'wrong kind';"
                  "UPDATE settings SET kind = 9 WHERE key = 'unknown kind';"
                  "UPDATE settings SET kind = 0, value = 4294967296 WHERE key = 'too big';");
    LogCapture capture;
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"wrong kind", "unknown kind", "too big"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(capture.Has(LogLevel::Warning, "Settings file " + file_.string() +
                                                       ": ignoring unreadable value of '" + key + "'"))
            << key;
    }
    // Single bad rows do not make the file damaged: it stays in place and the other values remain
    // readable.
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
}

// --- Default location ---

class EnvironmentGuard {
public:
    // Keeps a copy of the value, because the pointer getenv returns may no longer hold once the
    // variable is changed. A variable that was not set leaves saved_ empty, and the destructor
    // then unsets it again.
    explicit EnvironmentGuard(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentGuard() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null unsets the variable, while "" sets it to an empty text; the cases below need both.
    void Set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

// Without a usable HOME the profile goes under the account's home folder, never the current one;
// with no account either (the browser) there is no file at all.
TEST(SettingsStoreDefaultFile, FollowsTheDataHomeThenHomeThenTheAccountsHome) {
    // Null when the user id has no account. The expected path is then empty, as it is for an
    // account without a home folder.
    const passwd* account = getpwuid(getuid());
    const fs::path accountProfile = account && account->pw_dir && *account->pw_dir
                                        ? fs::path(account->pw_dir) / ".local/share/bubblecub/settings.db"
                                        : fs::path();
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and HOME is used; an empty or relative
    // HOME likewise leads on to the account's folder. A null here means the variable is not set at
    // all.
    const Case cases[] = {
        {"/data/home", "/home/cub", "/data/home/bubblecub/settings.db"},
        {"relative/data", "/home/cub", "/home/cub/.local/share/bubblecub/settings.db"},
        {"", "/home/cub", "/home/cub/.local/share/bubblecub/settings.db"},
        {nullptr, "/home/cub", "/home/cub/.local/share/bubblecub/settings.db"},
        {"/data/home", nullptr, "/data/home/bubblecub/settings.db"},
        {nullptr, nullptr, accountProfile},
        {nullptr, "", accountProfile},
        {nullptr, "relative/home", accountProfile},
    };
    // Made before the loop, so the real values come back once at the end of the test, also when a
    // check fails.
    EnvironmentGuard dataHome("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    for (const auto& c : cases) {
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(SettingsStore::DefaultFile(), c.expected)
            << (c.dataHome ? c.dataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace engine
