/*
 * Keeps typed key-value preferences in memory and stores them in a SQLite table. Opening checks
 * the database and loads every usable row; after that, reads and writes touch only the memory
 * copy, and changed keys are queued. Save writes the queue in one transaction and empties it only
 * on success, or when there is no database behind the store. A file that cannot be used is moved
 * aside and a new one tried, and if that fails too the store runs in memory only.
 */
#include "engine/io/PreferenceStore.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

// Index
// [Schema]          table layout and statements
// [Opening]         open, check, move a bad file aside
// [Values]          typed reads and writes on the memory copy
// [Saving]          the one-transaction commit

namespace engine {
namespace {

// Carries the reason of a failure up to Open, which uses the code to decide whether to move the
// file and the text for the log.
struct OpenError {
    int code = SQLITE_OK;
    std::string text;
};

// [Schema]

// One row per key; `type` keeps the value's type apart from SQLite's storage class, so a float that happens
// to be whole stays a float and a NaN (stored by SQLite as NULL) stays a float.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                                     ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// WritePending binds by these positions: 1 is the key, 2 the type code, 3 the value. Rows with the
// same key are replaced, so a write needs no check for an existing row.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr int kTypeInt = 1; // stored type codes: never renumber, files on devices hold them
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr int kBusyTimeoutMs = 2000;   // another process holding the file (a second instance) gets this long
constexpr int kMaxAsideSuffixes = 100; // several bad files within one second get "-1", "-2", ...

// Not owned. The destructor clears it if it still points to the store being destroyed.
PreferenceStore* s_current = nullptr;

// Callers that do not need the reason leave error null. sqlite3_free accepts null, so the success
// path needs no test.
bool Exec(sqlite3* db, const char* sql, OpenError* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) {
        error->code = rc;
        error->text = Format("{0}: {1}", sql, message ? message : sqlite3_errstr(rc));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Runs a pragma that answers with one text row.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, OpenError& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        error.code = rc;
        error.text = Format("{0}: {1}", sql, sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK || rc == SQLITE_DONE;
}

// lstat makes a dangling link count as existing, so its name is treated as taken.
bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Renames the database and its write-ahead log together, so the set stays openable for a post-mortem.
bool MoveAside(const std::string& path, std::string& asidePath) {
    const std::string stamp = Clock::UtcNow().ToString("yyyyMMddHHmmss");
    asidePath = Format("{0}.corrupt-{1}", path, stamp);
    // If "p.corrupt-T" is taken, "p.corrupt-T-1" is tried, then "-2" and so on. The loop can also
    // end with every name taken, which the next test catches: rename would silently replace the
    // older copy.
    for (int suffix = 1; PathExists(asidePath) && suffix <= kMaxAsideSuffixes; ++suffix) {
        asidePath = Format("{0}.corrupt-{1}-{2}", path, stamp, suffix);
    }
    if (PathExists(asidePath)) {
        return false;
    }
    // A missing main file is no failure; its companions may still be there and have to go too.
    if (std::rename(path.c_str(), asidePath.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    // SQLite finds these files by the database name, so one left behind would sit beside the new
    // database created at the same path.
    for (const char* companion : {"-wal", "-journal"}) {
        const std::string from = path + companion;
        if (PathExists(from) && std::rename(from.c_str(), (asidePath + companion).c_str()) != 0) {
            return false;
        }
    }
    const std::string shm = path + "-shm"; // only an index of the log, rebuilt by SQLite
    // remove also fails when there was nothing to remove, so the second test accepts that case.
    return std::remove(shm.c_str()) == 0 || !PathExists(shm);
}

// Extended codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261 &
// 0xff is 5, SQLITE_BUSY. For these codes Open leaves the file where it is.
bool IsTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Opens and checks one database; null (with the reason) when it cannot be used as it is.
sqlite3* OpenChecked(const std::string& name, bool persistent, OpenError& error) {
    sqlite3* db = nullptr;
    // NOMUTEX drops the lock of the connection, so one store must not be used from two threads at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error.code = rc;
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. It is null only when SQLite could not allocate it.
        error.text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Set before the first statement, since the check below already reads the file and can meet a
    // lock of another process.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string answer;
    // Opening does not read the file yet, so this is also where a file that is no database at all
    // shows up.
    bool ok = PragmaText(db, "PRAGMA quick_check", answer, error);
    if (ok && answer != "ok") {
        error.code = SQLITE_CORRUPT;
        error.text = "quick_check: " + answer.substr(0, answer.find('\n')); // the first problem says enough
        ok = false;
    }
    if (ok && persistent) {
        // WAL: a commit appends to the log and is synced there (synchronous=FULL), so a crash keeps every
        // commit before it and drops a torn one whole.
        ok = PragmaText(db, "PRAGMA journal_mode=WAL", answer, error);
        if (ok && answer != "wal") {
            error.code = SQLITE_CANTOPEN;
            error.text = "journal_mode: " + answer;
            ok = false;
        }
    }
    ok = ok && Exec(db, "PRAGMA synchronous=FULL", &error) && Exec(db, kCreateTable, &error);
    if (!ok) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

} // namespace

// [Opening]

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    // Every branch below returns a store, so callers get one even when the file is unusable; the
    // log tells them that nothing will be persisted.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    if (path.empty()) {
        Log::Error("[PreferenceStore::Open] no path; preferences are kept in memory only");
        store->AttachInMemory();
        return store;
    }
    // "/prefs.db" and "prefs.db" have no folder to create. A failed creation is not handled here,
    // because opening the database then fails and reports it.
    if (const size_t slash = path.find_last_of('/'); slash != std::string::npos && slash > 0) {
        FileSystem::CreateDirectory(path.substr(0, slash));
    }
    // A folder or a FIFO in the store's place is someone's, not a broken store: it is never moved aside.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::Error(Format("[PreferenceStore::Open] {0} {1}; preferences are kept in memory only", path,
                          FileSystem::WhyNotAFile(path).value_or("is not a regular file")));
        store->AttachInMemory();
        return store;
    }
    OpenError error;
    if (store->AttachFile(path, error.code, error.text)) {
        return store;
    }
    // A file held by another process is left alone: it is busy, not broken.
    if (!IsTransient(error.code)) {
        std::string asidePath;
        if (MoveAside(path, asidePath)) {
            Log::Warning(Format("[PreferenceStore::Open] {0} is unreadable ({1}); moved aside to {2}", path,
                                error.text, asidePath));
            // The path is free now, so SQLite creates an empty database there and the preferences
            // start from nothing. There is no second move if this fails too.
            if (store->AttachFile(path, error.code, error.text)) {
                return store;
            }
        } else {
            error.text += "; cannot move it aside";
        }
    }
    Log::Error(Format("[PreferenceStore::Open] cannot open {0} ({1}); preferences are kept in memory only",
                      path, error.text));
    store->AttachInMemory();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->AttachInMemory();
    return store;
}

// Gives the error back only on failure. Either OpenChecked failed and has closed its own handle,
// or Attach failed and the handle already sits in m_db.
bool PreferenceStore::AttachFile(const std::string& path, int& errorCode, std::string& errorText) {
    OpenError error;
    sqlite3* db = OpenChecked(path, true, error);
    if (db && Attach(db, path)) {
        return true;
    }
    // The code and message belong to the connection, so they are read before CloseDatabase
    // releases it.
    if (db) {
        error.code = sqlite3_extended_errcode(db);
        error.text = Format("loading: {0}", sqlite3_errmsg(db));
        CloseDatabase();
    }
    errorCode = error.code;
    errorText = std::move(error.text);
    return false;
}

void PreferenceStore::AttachInMemory() {
    OpenError error;
    sqlite3* db = OpenChecked(":memory:", false, error);
    if (db && Attach(db, {})) {
        return;
    }
    // Still a working store: it answers from its memory copy and Save only forgets the queue.
    Log::Error(Format("[PreferenceStore::OpenInMemory] {0}", db ? sqlite3_errmsg(db) : error.text));
    // Leaves m_db null, which is how Save knows that there is nothing to write to.
    CloseDatabase();
    m_path.clear();
}

// Takes over db with its first statement, also when it returns false, so the caller must then run
// CloseDatabase. The memory copy and the queue are reset first, so rows from a failed attempt do
// not mix with those of the next one.
bool PreferenceStore::Attach(sqlite3* db, std::string path) {
    m_db = db;
    m_path = std::move(path);
    m_values.clear();
    m_dirty.clear();
    m_clearPending = false;
    if (sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, kDeleteOne, -1, &m_delete, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite and not from the terminator, so a key with a NUL inside
        // survives. The same holds for string values below.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int valueType = sqlite3_column_type(select, 2);
        switch (sqlite3_column_int(select, 1)) {
        case kTypeInt: {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // The column can hold 64 bits. A value such as 3000000000 is skipped, because the cast
            // to int would turn it into another number.
            if (valueType != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
                ++skipped;
                continue;
            }
            m_values.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
            break;
        }
        case kTypeFloat:
            // NULL is the stored form of NaN, so it is turned back here. An integer is accepted as
            // well and converted to float.
            if (valueType == SQLITE_NULL) {
                m_values.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
            } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                m_values.insert_or_assign(std::move(key),
                                          Value(static_cast<float>(sqlite3_column_double(select, 2))));
            } else {
                ++skipped;
            }
            break;
        case kTypeString: {
            if (valueType != SQLITE_TEXT) {
                ++skipped;
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            m_values.insert_or_assign(
                std::move(key),
                Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)))));
            break;
        }
        default:
            ++skipped;
            break;
        }
    }
    sqlite3_finalize(select);
    if (skipped > 0) {
        // Rows of a type this version does not know: left in the file, invisible here.
        Log::Warning(
            Format("[PreferenceStore::Open] {0}: skipped {1} rows with unknown types", m_path, skipped));
    }
    // Any other end of the loop is an error with rows possibly unread. Reporting it as a failure
    // keeps a half-loaded store from being used.
    return rc == SQLITE_DONE;
}

// Works in any state, also after a half-finished Attach or a second time: finalizing null does
// nothing, and the pointers are cleared. The statements go before the connection they belong to.
void PreferenceStore::CloseDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

PreferenceStore::~PreferenceStore() {
    // Must come before CloseDatabase, as it needs the connection and both prepared statements. A
    // failure here is only logged, and the queued changes are lost with the object.
    Save();
    if (s_current == this) {
        s_current = nullptr;
    }
    CloseDatabase();
}

PreferenceStore* PreferenceStore::Current() {
    return s_current;
}
void PreferenceStore::SetCurrent(PreferenceStore* store) {
    s_current = store;
}

// [Values]

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    // The pointer leads into m_values and is good only until that key is removed.
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// The default is returned for a missing key and also for one of another type. Nothing is
// converted: a stored float 2.0 read as an int gives def. The other getters work the same way.
int PreferenceStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

// Changes memory only; the file follows at the next Save. The queue holds keys, not values, so a
// key set three times between saves costs one row write with the last value. Setting an equal
// value still queues the key.
void PreferenceStore::Set(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(key), std::move(value));
    }
    // The lookup avoids building a new string for a key that is already queued.
    if (m_dirty.find(key) == m_dirty.end()) {
        m_dirty.emplace(key);
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, Value(value));
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

PrefType PreferenceStore::TypeOf(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) {
        return PrefType::None;
    }
    // The index follows the order of alternatives in Value, so reordering them there means
    // changing these cases too.
    switch (v->index()) {
    case 0:
        return PrefType::Int;
    case 1:
        return PrefType::Float;
    default:
        return PrefType::String;
    }
}

// A queued key that is absent from m_values means "delete the row", so erasing it and queuing it
// is enough. An unknown key queues nothing, which also leaves a skipped row of that name in the
// file.
void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return;
    }
    m_values.erase(it);
    if (m_dirty.find(key) == m_dirty.end()) {
        m_dirty.emplace(key);
    }
}

// The single table-wide delete covers all keys queued so far, so the queue can be dropped. Keys
// set afterwards are queued again and written after that delete.
void PreferenceStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearPending = true;
}

bool PreferenceStore::HasPendingChanges() const {
    // After DeleteAll the queue is empty although the file still has its rows, so the flag is
    // tested too.
    return m_clearPending || !m_dirty.empty();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) {
        keys.push_back(key);
    }
    return keys;
}

// [Saving]

void PreferenceStore::Save() {
    if (!HasPendingChanges()) {
        return;
    }
    // Without a database the queue is simply forgotten. After a failed write it stays as it is,
    // and the next Save tries the same changes again.
    if (!m_db || WritePending()) {
        m_dirty.clear();
        m_clearPending = false;
    }
}

// Expects an open database. It changes neither the queue nor the flag; Save clears them when this
// returns true.
bool PreferenceStore::WritePending() {
    OpenError error;
    // IMMEDIATE takes the write lock up front, so the commit cannot fail half-way on a lock upgrade.
    if (!Exec(m_db, "BEGIN IMMEDIATE", &error)) {
        Log::Error(Format("[PreferenceStore::Save] {0}: {1}", m_path, error.text));
        return false;
    }
    // The table-wide delete has to run first. After DeleteAll and SetInt("a", 1), the table is
    // emptied and then gets the row for a; the other way round that row would be lost.
    bool ok = !m_clearPending || Exec(m_db, kDeleteAll, &error);
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = *it;
        const auto value = m_values.find(key);
        // The current state of m_values decides: a key set and then deleted before the save ends
        // up as one delete, which does no harm if the row never existed.
        sqlite3_stmt* stmt = value == m_values.end() ? m_delete : m_upsert;
        // Values live in m_values until the statement is reset below, so they need no copy.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value != m_values.end()) {
            if (const int* i = std::get_if<int>(&value->second)) {
                sqlite3_bind_int(stmt, 2, kTypeInt);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value->second)) {
                sqlite3_bind_int(stmt, 2, kTypeFloat);
                // SQLite stores a NaN bound here as NULL; the type code next to it lets Attach
                // read it back as a float.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value->second);
                sqlite3_bind_int(stmt, 2, kTypeString);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        // The same two statements serve all keys, so each must be reset before it is bound again.
        // Clearing the bindings also drops the pointers into the key and value strings.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            error.text = sqlite3_errmsg(m_db);
            ok = false;
        }
    }
    if (ok && Exec(m_db, "COMMIT", &error)) {
        return true;
    }
    // Ends the transaction, or the next BEGIN would fail. Its result is ignored because after some
    // errors SQLite has already rolled back by itself.
    Exec(m_db, "ROLLBACK");
    Log::Error(
        Format("[PreferenceStore::Save] {0}: {1}; changes kept for the next save", m_path, error.text));
    return false;
}

} // namespace engine
