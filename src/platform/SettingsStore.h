#pragma once
// Persistent key-value store on SQLite. Reads see every write at once; writes and deletes
// collect in memory and reach the disk only with Save(), all of them in one transaction, so a
// crash between two saves leaves the last saved state whole. A file found damaged at open, or
// one that refuses a save as damaged or read-only, is moved aside and logged, and what the
// store holds (what could still be read of it, or the whole current profile) is written to a
// fresh file that takes its place.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/Event.h"

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// Opens (or creates) the store file; an empty path keeps everything in memory only.
    explicit SettingsStore(std::filesystem::path file = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Default location: $XDG_DATA_HOME/bubblecub/settings.db (when absolute), else
    /// $HOME/.local/share/bubblecub/settings.db (when absolute), else the same under the home
    /// folder of the user account; empty (nowhere to save) when there is none.
    static std::filesystem::path DefaultFile();

    /// Integer under `key`, or `fallback` when absent or stored as another type.
    int GetInt(const std::string& key, int fallback = 0) const;
    /// Float under `key`, or `fallback` when absent or stored as another type.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    /// Text under `key`, or `fallback` when absent or stored as another type.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    /// Stores an integer under `key` (pending until Save).
    void SetInt(const std::string& key, int value);
    /// Stores a float under `key` (pending until Save).
    void SetFloat(const std::string& key, float value);
    /// Stores a text under `key` (pending until Save).
    void SetString(const std::string& key, const std::string& value);

    /// True when the key holds a value (pending writes included).
    bool HasKey(const std::string& key) const;
    /// Removes `key` (pending until Save).
    void DeleteKey(const std::string& key);
    /// Removes every key (pending until Save); later writes in the same batch survive it.
    void DeleteAll();

    /// Commits every pending write and delete in one transaction. A file that refuses it as
    /// damaged or read-only is replaced by a fresh one holding the whole profile. False (and
    /// logged) on failure; the pending changes then stay pending.
    bool Save();

    /// Every value the store holds now, pending changes applied.
    std::map<std::string, Value> Profile() const;
    /// Saves, then keeps every later change in memory only, until DropHeldChanges (a demo that
    /// plays on the profile but must leave it as it was).
    void HoldChanges();
    /// Forgets what changed since HoldChanges and saves normally again.
    void DropHeldChanges();
    bool holdingChanges() const { return holding_; }
    /// Bumped by every change of what the store holds: a reader may keep a value while it stays.
    std::uint64_t Changes() const { return changes_; }
    /// Number of changes not yet saved.
    size_t PendingChanges() const { return pending_.size() + (clearAll_ ? 1 : 0); }
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }
    /// Raised after each Save that committed to the file (the browser then syncs its folder).
    Event<> saved;
    /// Raised after each Save that failed: the profile did not reach the file.
    Event<> refused;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };

    bool Commit();
    std::optional<Value> Lookup(const std::string& key) const;
    void Set(const std::string& key, Value value);
    void Open();
    void OpenFile();
    void Connect();
    bool CheckSchema();
    void CheckIntegrity();
    void Configure();
    void LoadAll();
    void WritePending();
    void ApplyPendingToSaved();
    /// Writes `profile` to a fresh file, moves the file aside and puts the fresh one in its place.
    bool ReplaceFile(const std::string& trouble, std::map<std::string, Value> profile);
    /// Completes or cleans up a replacement that a killed process left half done.
    void FinishInterruptedReplacement();
    std::filesystem::path FreshFile() const;
    std::optional<std::filesystem::path> MoveAside(const std::string& trouble);
    void Close();

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    std::map<std::string, Value> saved_;
    // nullopt marks a pending delete.
    std::map<std::string, std::optional<Value>> pending_;
    bool clearAll_ = false;
    std::uint64_t changes_ = 0;
    bool holding_ = false;
};

} // namespace engine
