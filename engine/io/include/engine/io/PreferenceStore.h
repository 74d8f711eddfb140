#pragma once
// The device's typed key-value store (integers, floats, texts; one type per key) kept in an SQLite file.
// Everything is loaded at Open and read from memory. Set and Delete change the memory copy at once and are
// queued; Save writes every queued change in one transaction, so a crash loses at most the unsaved changes
// and never leaves half of a Save behind. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType : uint8_t { None, Int, Float, String };

class PreferenceStore {
public:
    // Never fails: a database that cannot be read or fails its integrity check is moved aside to
    // "<path>.corrupt-<utc yyyyMMddHHmmss>" (with a log line) and a fresh one is started; if even that fails,
    // the store lives in memory only (with an error log).
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    ~PreferenceStore(); // saves pending changes

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key or one stored with another type yields the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    // A key stored with another type takes the new one.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    PrefType TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending change in one transaction; durable when it returns. On a write error the changes
    // stay pending (and are logged) so a later Save can retry.
    void Save();
    bool HasPendingChanges() const;

    std::vector<std::string> Keys() const; // sorted
    // The database file; empty for a store that lives in memory only.
    const std::string& Path() const { return m_path; }
    bool IsPersistent() const { return !m_path.empty(); }

    // The process-wide store behind the game's static facades; not owned. A store being destroyed clears it.
    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    PreferenceStore() = default;
    bool AttachFile(const std::string& path, int& errorCode, std::string& errorText);
    void AttachInMemory();
    bool Attach(sqlite3* db, std::string path); // takes the connection, prepares statements, loads every row
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool WritePending();
    void CloseDatabase();

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty; // keys changed since the last Save
    bool m_clearPending = false;                // DeleteAll since the last Save
};

} // namespace engine
