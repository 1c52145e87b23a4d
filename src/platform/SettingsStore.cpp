#include "platform/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The kind column holds the index of the value's alternative in SettingsStore::Value.
enum Kind : int { IntKind = 0, FloatKind = 1, TextKind = 2 };

// Long enough to ride out a short lock by another connection, short enough not to stall a frame.
constexpr int BusyTimeoutMs = 500;

// The store runs only its own fixed statements, so a plain error (an unsupported file format,
// an unreadable schema) comes from what the file holds, like the codes that say so.
bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

// A failed SQLite call. A damaged file is unusable as it is; a read-only one cannot take a
// write; anything else (a lock, a full disk) may pass.
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    bool Damaged() const { return IsDamageCode(code_); }
    bool ReadOnly() const { return (code_ & 0xff) == SQLITE_READONLY; }

private:
    int code_;
};

[[noreturn]] void Fail(sqlite3* db, int code) {
    throw StoreError(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void Exec(sqlite3* db, const char* sql) {
    if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) Fail(db, rc);
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK) Fail(db, rc);
    return Statement(raw);
}

// Steps once; true while a row is available.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail(db, rc);
    return false;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::vector<std::string> ColumnOfAllRows(sqlite3* db, const char* sql, int column) {
    Statement statement = Prepare(db, sql);
    std::vector<std::string> values;
    while (Step(db, statement.get()))
        values.push_back(ColumnText(statement.get(), column));
    return values;
}

// The value of one row, or nullopt when kind and stored type disagree.
std::optional<SettingsStore::Value> DecodeValue(sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
    case IntKind: {
        if (type != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return SettingsStore::Value(static_cast<int>(value));
    }
    case FloatKind:
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return SettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
        if (type != SQLITE_FLOAT) return std::nullopt;
        return SettingsStore::Value(static_cast<float>(sqlite3_column_double(row, 2)));
    case TextKind:
        if (type != SQLITE_TEXT) return std::nullopt;
        return SettingsStore::Value(ColumnText(row, 2));
    default:
        return std::nullopt;
    }
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const SettingsStore::Value& value) {
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value))
        rc = sqlite3_bind_int(statement, index, *i);
    else if (const float* f = std::get_if<float>(&value))
        rc = sqlite3_bind_double(statement, index, *f);
    else {
        const auto& text = std::get<std::string>(value);
        rc =
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(db, rc);
}

void BindKey(sqlite3* db, sqlite3_stmt* statement, const std::string& key) {
    const int rc =
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(db, rc);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Files SQLite keeps next to a database; left behind, they would be replayed into the fresh one.
const char* const Companions[] = {"-wal", "-shm", "-journal"};

bool ExistsOrDangles(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* companion : Companions)
        fs::remove(WithSuffix(file, companion), ec);
}

using Rows = std::map<std::string, std::optional<SettingsStore::Value>>;

// Upserts every row that holds a value and deletes every key that holds none.
void WriteRows(sqlite3* db, const Rows& rows) {
    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement remove = Prepare(db, "DELETE FROM settings WHERE key = ?1");
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* statement = value ? upsert.get() : remove.get();
        sqlite3_reset(statement);
        BindKey(db, statement, key);
        if (value) {
            sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
            BindValue(db, statement, 3, *value);
        }
        Step(db, statement);
    }
}

constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Writes `rows` into a new database at `file` with a rollback journal, so that once it is
// closed the file alone holds them (no write-ahead log beside it).
void WriteFreshFile(const fs::path& file, const Rows& rows) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) Fail(db.get(), rc);
    sqlite3_extended_result_codes(db.get(), 1);
    Exec(db.get(), "PRAGMA synchronous=FULL");
    Exec(db.get(), "BEGIN IMMEDIATE");
    Exec(db.get(), kCreateTable);
    WriteRows(db.get(), rows);
    Exec(db.get(), "COMMIT");
}

// First `<file>.damaged-<n>` that is free together with its companions.
fs::path FreeDamagedName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = WithSuffix(file, ".damaged-" + std::to_string(n));
        bool taken = ExistsOrDangles(candidate);
        for (const char* companion : Companions)
            taken = taken || ExistsOrDangles(WithSuffix(candidate, companion));
        if (!taken) return candidate;
    }
}

// An empty file is a new database; anything else must start with the SQLite header.
bool LooksLikeDatabase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true; // missing or unreadable: SQLite reports that itself
    static constexpr char Header[] = "SQLite format 3";
    char start[sizeof Header] = {};
    in.read(start, sizeof start);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof start && std::equal(start, start + sizeof start, Header);
}

// The home folder of the user account the game runs as, from the system's user database.
fs::path AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

} // namespace

void SettingsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    Open();
}

SettingsStore::~SettingsStore() {
    Close();
}

fs::path SettingsStore::DefaultFile() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "bubblecub" / "settings.db";
    const char* home = std::getenv("HOME");
    // Without HOME (a service, a cleared environment) the account's home still is the player's place.
    fs::path folder = home && fs::path(home).is_absolute() ? fs::path(home) : AccountHome();
    if (!folder.is_absolute()) return {};
    return folder / ".local" / "share" / "bubblecub" / "settings.db";
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto value = Lookup(key);
    const int* i = value ? std::get_if<int>(&*value) : nullptr;
    return i ? *i : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto value = Lookup(key);
    const float* f = value ? std::get_if<float>(&*value) : nullptr;
    return f ? *f : fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto value = Lookup(key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return Lookup(key).has_value();
}

void SettingsStore::DeleteKey(const std::string& key) {
    ++changes_;
    // After DeleteAll nothing saved survives, so forgetting the pending write is enough.
    if (clearAll_)
        pending_.erase(key);
    else
        pending_[key] = std::nullopt;
}

void SettingsStore::DeleteAll() {
    ++changes_;
    pending_.clear();
    clearAll_ = true;
}

void SettingsStore::HoldChanges() {
    Save();
    holding_ = true;
}

void SettingsStore::DropHeldChanges() {
    if (!holding_) return;
    ++changes_;
    pending_.clear();
    clearAll_ = false;
    holding_ = false;
}

bool SettingsStore::Save() {
    const bool committed = Commit();
    if (!committed) refused.Raise();
    return committed;
}

bool SettingsStore::Commit() {
    if (PendingChanges() == 0 || holding_) return true;
    if (!file_.empty()) {
        if (!db_) {
            Log::Error("Cannot save settings: " + file_.string() + " is not open");
            return false;
        }
        try {
            WritePending();
        } catch (const StoreError& e) {
            if (!sqlite3_get_autocommit(db_.get()))
                sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            Log::Error("Could not save settings to " + file_.string() + ": " + e.what());
            // A file that can no longer take a write would refuse every later save as well.
            if (!e.Damaged() && !e.ReadOnly()) return false;
            return ReplaceFile(std::string("refused a save (") + e.what() + ")", Profile());
        }
    }
    ApplyPendingToSaved();
    if (!file_.empty()) saved.Raise();
    return true;
}

std::optional<SettingsStore::Value> SettingsStore::Lookup(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (clearAll_) return std::nullopt;
    if (auto it = saved_.find(key); it != saved_.end()) return it->second;
    return std::nullopt;
}

void SettingsStore::Set(const std::string& key, Value value) {
    ++changes_;
    pending_[key] = std::move(value);
}

void SettingsStore::Open() {
    if (file_.empty()) return;
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot create the folder for settings file " + file_.string() + ": " + ec.message());
        return;
    }
    FinishInterruptedReplacement();
    try {
        OpenFile();
        return;
    } catch (const StoreError& e) {
        Close();
        if (!e.Damaged()) {
            Log::Error("Cannot open settings file " + file_.string() + ": " + e.what() +
                       "; settings will not be saved");
            return;
        }
        // Whatever could still be read of it is kept.
        ReplaceFile(std::string("is damaged (") + e.what() + ")", saved_);
    }
}

void SettingsStore::FinishInterruptedReplacement() {
    const fs::path fresh = FreshFile();
    if (!ExistsOrDangles(fresh)) return;
    std::error_code ec;
    // Killed between moving the old file aside and putting the fresh one in its place: the
    // fresh file is whole, since it is written completely before anything is moved. Companions
    // of the old file left behind would be replayed into it; the fresh file holds all they held.
    if (!ExistsOrDangles(file_)) {
        for (const char* companion : Companions)
            fs::remove(WithSuffix(file_, companion), ec);
        fs::rename(fresh, file_, ec);
    }
    if (ExistsOrDangles(fresh)) RemoveWithCompanions(fresh);
}

fs::path SettingsStore::FreshFile() const {
    return WithSuffix(file_, ".fresh");
}

std::map<std::string, SettingsStore::Value> SettingsStore::Profile() const {
    std::map<std::string, Value> profile = clearAll_ ? std::map<std::string, Value>{} : saved_;
    for (const auto& [key, value] : pending_) {
        if (value)
            profile[key] = *value;
        else
            profile.erase(key);
    }
    return profile;
}

bool SettingsStore::ReplaceFile(const std::string& trouble, std::map<std::string, Value> profile) {
    Close();
    const fs::path fresh = FreshFile();
    RemoveWithCompanions(fresh);
    try {
        WriteFreshFile(fresh, Rows(profile.begin(), profile.end()));
    } catch (const StoreError& e) {
        RemoveWithCompanions(fresh);
        Log::Error("Settings file " + file_.string() + " " + trouble +
                   ", and no fresh file could be written: " + e.what() + "; settings will not be saved");
        saved_ = std::move(profile);
        return false;
    }
    const auto aside = MoveAside(trouble);
    std::error_code ec;
    if (aside) fs::rename(fresh, file_, ec);
    if (!aside || ec) {
        RemoveWithCompanions(fresh);
        saved_ = std::move(profile);
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    try {
        OpenFile();
    } catch (const StoreError& e) {
        Close();
        Log::Error("Cannot open the fresh settings file " + file_.string() + ": " + e.what());
    }
    saved_ = std::move(profile);
    Log::Error("Settings file " + file_.string() + " " + trouble + "; moved aside to " + aside->string() +
               ", " + std::to_string(saved_.size()) + " settings kept in a fresh file");
    return true;
}

void SettingsStore::OpenFile() {
    // SQLite would rewrite or drop the companions of a file it cannot read, so foreign
    // files are turned away before it sees them.
    if (!LooksLikeDatabase(file_)) throw StoreError("file is not a database", SQLITE_NOTADB);
    Connect();
    // The file is checked before anything is written, so a rejected file keeps its bytes; its
    // rows are read first, so that what a damaged file still holds can be kept.
    const bool fresh = CheckSchema();
    if (!fresh) {
        LoadAll();
        CheckIntegrity();
    }
    Configure();
    if (fresh) Exec(db_.get(), kCreateTable);
}

void SettingsStore::Connect() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail(db_.get(), rc);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);
}

void SettingsStore::CheckIntegrity() {
    // Reads every page and checks the index against the table, so damage inside the file
    // shows now rather than as a refused save later; the store is small.
    const auto check = ColumnOfAllRows(db_.get(), "PRAGMA integrity_check", 0);
    if (check != std::vector<std::string>{"ok"})
        throw StoreError(check.empty() ? "integrity check failed" : check.front(), SQLITE_CORRUPT);
}

bool SettingsStore::CheckSchema() {
    sqlite3* db = db_.get();
    const auto tables = ColumnOfAllRows(db, "SELECT name FROM sqlite_master WHERE type = 'table'", 0);
    if (tables.empty()) return true;
    if (std::find(tables.begin(), tables.end(), "settings") == tables.end())
        throw StoreError("no settings table", SQLITE_CORRUPT);
    const auto columns = ColumnOfAllRows(db, "PRAGMA table_info(settings)", 1);
    if (std::set<std::string>(columns.begin(), columns.end()) !=
        std::set<std::string>{"key", "kind", "value"})
        throw StoreError("unexpected columns in the settings table", SQLITE_CORRUPT);
    return false;
}

void SettingsStore::Configure() {
    Exec(db_.get(), "PRAGMA journal_mode=WAL");
    Exec(db_.get(), "PRAGMA synchronous=FULL");
}

void SettingsStore::LoadAll() {
    ++changes_;
    sqlite3* db = db_.get();
    Statement rows = Prepare(db, "SELECT key, kind, value FROM settings");
    std::map<std::string, Value> loaded;
    while (Step(db, rows.get())) {
        std::string key = ColumnText(rows.get(), 0);
        if (auto value = DecodeValue(rows.get()))
            loaded[key] = std::move(*value);
        else
            Log::Warning("Settings file " + file_.string() + ": ignoring unreadable value of '" + key + "'");
    }
    saved_ = std::move(loaded);
}

void SettingsStore::WritePending() {
    sqlite3* db = db_.get();
    Exec(db, "BEGIN IMMEDIATE");
    if (clearAll_) Exec(db, "DELETE FROM settings");
    WriteRows(db, pending_);
    Exec(db, "COMMIT");
}

void SettingsStore::ApplyPendingToSaved() {
    if (clearAll_) saved_.clear();
    for (auto& [key, value] : pending_) {
        if (value)
            saved_[key] = std::move(*value);
        else
            saved_.erase(key);
    }
    pending_.clear();
    clearAll_ = false;
}

std::optional<fs::path> SettingsStore::MoveAside(const std::string& trouble) {
    const fs::path aside = FreeDamagedName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    for (const char* companion : Companions) {
        const fs::path from = WithSuffix(file_, companion);
        if (!ec && ExistsOrDangles(from)) fs::rename(from, WithSuffix(aside, companion), ec);
    }
    if (ec) {
        Log::Error("Settings file " + file_.string() + " " + trouble +
                   " and could not be moved aside: " + ec.message() + "; settings will not be saved");
        return std::nullopt;
    }
    return aside;
}

void SettingsStore::Close() {
    db_.reset();
}

} // namespace engine
