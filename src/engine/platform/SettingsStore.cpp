#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// The browser build has no threads to sync on.
#ifdef __EMSCRIPTEN__
constexpr bool kSyncInBackground = false;
#else
constexpr bool kSyncInBackground = true;
#endif

// The stored type of a value, kept beside it so a reader of another type can convert or refuse.
enum ValueType { kInteger = 1, kBool = 2, kFloat = 3, kString = 4, kData = 5 };

bool isNumber(int type) {
    return type == kInteger || type == kBool || type == kFloat;
}
bool isBytes(int type) {
    return type == kString || type == kData;
}

// Only SQLite's own verdict that the file is damaged or is not our database moves it aside. Every
// other failure (a full disk, an I/O error, a busy lock, a read-only place, no memory) is not the
// file's fault: the file is kept for the next launch and this run goes on in memory.
bool fileIsBad(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

int toInt(double number) {
    if (!(number > double(INT_MIN) - 1.0 && number < double(INT_MAX) + 1.0))
        return number > 0 ? INT_MAX : INT_MIN; // NaN lands here too and reads as INT_MIN
    return int(number);
}

} // namespace

struct SettingsStore::Row {
    int type = 0;
    double number = 0.0;
    std::string bytes;
};

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path) {
    close();
    _path = path;
    std::error_code ec;
    // A folder that cannot be made is this store's to say, in its one line below.
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    int code = openFile(path);
    if (code == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) return runOnCopyOf(path);
    if (code == SQLITE_OK) return true;
    if (fileIsBad(code) && fs::exists(path, ec)) {
        log("SettingsStore: %s is unusable: %s", path.c_str(), _openError.c_str());
        moveAside(path);
        code = openFile(path);
        if (code == SQLITE_OK) return true;
    }
    // Keep the game running on a store that lives only as long as the process; the file, if there
    // is one, stays as it was and is tried again at the next launch.
    log("SettingsStore: cannot use %s (%s): running on defaults, settings will not be kept after this run",
        path.c_str(), _openError.c_str());
    openFile(":memory:");
    return false;
}

// A file SQLite can read but not write (its permissions, a read-only mount): the player's progress
// is shown from a copy in memory, this run's changes live there until exit, and the file is kept
// as it is. Said once here rather than by every write that would fail.
bool SettingsStore::runOnCopyOf(const std::string& path) {
    close();
    openFile(":memory:");
    const bool copied = copyRowsFrom(path);
    log("SettingsStore: %s is read-only: running on %s, settings will not be kept after this run",
        path.c_str(), copied ? "a copy of its values" : "defaults");
    return false;
}

bool SettingsStore::copyRowsFrom(const std::string& path) {
    sqlite3* file = nullptr;
    sqlite3_stmt* rows = nullptr;
    bool ok =
        sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(file, "SELECT key, type, value FROM settings", -1, &rows, nullptr) == SQLITE_OK;
    int code = SQLITE_DONE;
    while (ok && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(_upsert, column + 1, sqlite3_column_value(rows, column));
        ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
    }
    sqlite3_clear_bindings(_upsert);
    sqlite3_finalize(rows);
    sqlite3_close_v2(file);
    return ok && code == SQLITE_DONE;
}

int SettingsStore::openFile(const std::string& path) {
    _openError.clear();
    int code = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 2000);
        // A commit is written to the log and handed to the system, which is all a killed process
        // needs to keep it; the syncs a power cut needs are SettingsSync's, off this thread. Where
        // there are no threads, FULL syncs the log at every commit instead.
        const std::string setup =
            std::string("PRAGMA journal_mode=WAL;") +
            (kSyncInBackground ? "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                               : "PRAGMA synchronous=FULL;") +
            "CREATE TABLE IF NOT EXISTS settings ("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
        code = sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(check);
            const unsigned char* text = sqlite3_column_text(check, 0);
            if (code == SQLITE_ROW)
                code = text && std::string(reinterpret_cast<const char*>(text)) == "ok" ? SQLITE_OK
                                                                                        : SQLITE_CORRUPT;
        }
        sqlite3_finalize(check);
    }
    if (code == SQLITE_OK)
        code =
            sqlite3_prepare_v2(_db, "SELECT type, value FROM settings WHERE key = ?", -1, &_select, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM settings WHERE key >= ? AND key < ?", -1,
                                  &_selectRange, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, ?, ?)",
                                  -1, &_upsert, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE key = ?", -1, &_delete, nullptr);
    // A readable database whose "settings" table has other columns is someone else's file.
    if (code == SQLITE_ERROR) code = SQLITE_NOTADB;
    if (code != SQLITE_OK) {
        _openError = describeFailure(code, path);
        close();
    } else if (kSyncInBackground && path != ":memory:") {
        _sync = std::make_unique<SettingsSync>(path);
    }
    return code;
}

// SQLite's words and, where the system refused, its reason ("Is a directory"). A folder that cannot
// be written is named as the reason: the store needs to create its file and its log there, and
// SQLite's own last error is only that of its retry ("No such file or directory").
std::string SettingsStore::describeFailure(int code, const std::string& path) const {
    int systemError = _db ? sqlite3_system_errno(_db) : 0;
    const fs::path parent = fs::path(path).parent_path();
    if ((code & 0xff) == SQLITE_CANTOPEN && access(parent.empty() ? "." : parent.c_str(), W_OK) != 0)
        systemError = errno;
    std::string text = sqlite3_errstr(code);
    if (systemError) text += std::string(": ") + std::strerror(systemError);
    return text;
}

void SettingsStore::moveAside(const std::string& path) {
    std::error_code ec;
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n)
        aside = path + ".corrupt-" + std::to_string(n);
    // The log travels with its database: left behind, it could be replayed into the fresh file.
    fs::rename(path, aside, ec);
    if (ec) {
        log("SettingsStore: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
        return;
    }
    fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    log("SettingsStore: moved the unusable store to %s", aside.c_str());
}

void SettingsStore::close() {
    if (!_db) return;
    flush();
    // Every commit on storage before the file is let go of.
    if (sync()) _sync.reset();
    sqlite3_finalize(_select);
    sqlite3_finalize(_selectRange);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _selectRange = _upsert = _delete = nullptr;
    sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
}

bool SettingsStore::ensureOpen() {
    if (!_db) open(FileUtils::getInstance().getWritablePath() + "settings.db");
    return _db != nullptr;
}

bool SettingsStore::exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log("SettingsStore: %s failed: %s", sql, sqlite3_errmsg(_db));
    return false;
}

bool SettingsStore::flush() {
    if (!_db || !_inTransaction) return true;
    bool ok = exec("COMMIT");
    // A failed commit may have rolled back (disk full) or still be open (busy): ask SQLite.
    _inTransaction = !sqlite3_get_autocommit(_db);
    if (SettingsSync* syncer = sync()) {
        if (const int failure = syncer->takeFailure())
            log("SettingsStore: cannot sync %s to storage: %s", _path.c_str(), sqlite3_errstr(failure));
        if (ok) syncer->request();
    }
    if (ok && _onCommit) _onCommit();
    return ok;
}

void SettingsStore::waitUntilDurable() {
    if (SettingsSync* syncer = sync()) syncer->waitUntilDurable();
}

// A forked child's copy of its parent's sync is let go of untouched: it has no thread behind it.
SettingsSync* SettingsStore::sync() {
    if (_sync && !_sync->runsInThisProcess()) (void)_sync.release();
    return _sync.get();
}

bool SettingsStore::readRow(const std::string& key, Row& row) {
    if (!ensureOpen()) return false;
    sqlite3_bind_text(_select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(_select);
    if (code == SQLITE_ROW) {
        row.type = sqlite3_column_int(_select, 0);
        row.number = sqlite3_column_double(_select, 1);
        const void* bytes = sqlite3_column_blob(_select, 1);
        int size = sqlite3_column_bytes(_select, 1);
        if (bytes && size > 0) row.bytes.assign(static_cast<const char*>(bytes), size_t(size));
    } else if (code != SQLITE_DONE) {
        log("SettingsStore: cannot read %s: %s", key.c_str(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return code == SQLITE_ROW;
}

bool SettingsStore::beginWrite() {
    if (!ensureOpen()) return false;
    // Should BEGIN fail, each write still commits on its own: slower, never lost.
    if (!_inTransaction) _inTransaction = exec("BEGIN");
    return true;
}

sqlite3_stmt* SettingsStore::prepareWrite(const std::string& key, int type) {
    if (!beginWrite()) return nullptr;
    sqlite3_bind_text(_upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, type);
    return _upsert;
}

void SettingsStore::finishWrite(sqlite3_stmt* statement, const std::string& key) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        log("SettingsStore: cannot write %s: %s", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SettingsStore::writeNumber(const std::string& key, int type, double number) {
    sqlite3_stmt* statement = prepareWrite(key, type);
    if (!statement) return;
    if (type == kFloat)
        sqlite3_bind_double(statement, 3, number);
    else
        sqlite3_bind_int64(statement, 3, sqlite3_int64(number));
    finishWrite(statement, key);
}

void SettingsStore::writeBytes(const std::string& key, int type, const void* data, size_t size) {
    sqlite3_stmt* statement = prepareWrite(key, type);
    if (!statement) return;
    // A null pointer would bind NULL; an empty value must stay an empty value.
    const void* bytes = size > 0 && data ? data : "";
    size = data ? size : 0;
    if (type == kString)
        sqlite3_bind_text64(statement, 3, static_cast<const char*>(bytes), size, SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    else
        sqlite3_bind_blob64(statement, 3, bytes, size, SQLITE_TRANSIENT);
    finishWrite(statement, key);
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) {
    Row row;
    return readRow(key, row) && isNumber(row.type) ? toInt(row.number) : def;
}

std::vector<int> SettingsStore::getIntegersForNumberedKeys(const std::string& prefix, int first, int last,
                                                           int def) {
    std::vector<int> values(size_t(std::max(0, last - first + 1)), def);
    if (values.empty() || !ensureOpen()) return values;
    // Every key of the prefix followed by a digit sorts between prefix + "0" and prefix + ":".
    const std::string low = prefix + "0", high = prefix + ":";
    sqlite3_bind_text(_selectRange, 1, low.data(), int(low.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_selectRange, 2, high.data(), int(high.size()), SQLITE_TRANSIENT);
    int code;
    while ((code = sqlite3_step(_selectRange)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(_selectRange, 0));
        const std::string_view suffix = std::string_view(key ? key : "").substr(prefix.size());
        int number = 0;
        const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), number);
        // "star01" or "star1x" is not the key of level 1.
        if (error != std::errc() || end != suffix.data() + suffix.size() ||
            std::to_string(number) != suffix || number < first || number > last ||
            !isNumber(sqlite3_column_int(_selectRange, 1)))
            continue;
        values[size_t(number - first)] = toInt(sqlite3_column_double(_selectRange, 2));
    }
    if (code != SQLITE_DONE)
        log("SettingsStore: cannot read the %s keys: %s", prefix.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_selectRange);
    sqlite3_clear_bindings(_selectRange);
    return values;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    writeNumber(key, kInteger, value);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def) {
    Row row;
    return readRow(key, row) && isNumber(row.type) ? row.number != 0.0 : def;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    writeNumber(key, kBool, value ? 1 : 0);
}

float SettingsStore::getFloatForKey(const std::string& key, float def) {
    Row row;
    return readRow(key, row) && isNumber(row.type) ? float(row.number) : def;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    writeNumber(key, kFloat, value);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    Row row;
    return readRow(key, row) && isBytes(row.type) ? row.bytes : def;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    writeBytes(key, kString, value.data(), value.size());
}

std::vector<uint8_t> SettingsStore::getDataForKey(const std::string& key, const std::vector<uint8_t>& def) {
    Row row;
    if (!readRow(key, row) || !isBytes(row.type)) return def;
    return std::vector<uint8_t>(row.bytes.begin(), row.bytes.end());
}

void SettingsStore::setDataForKey(const std::string& key, const void* data, size_t size) {
    writeBytes(key, kData, data, size);
}

bool SettingsStore::hasKey(const std::string& key) {
    Row row;
    return readRow(key, row);
}

void SettingsStore::deleteKey(const std::string& key) {
    if (!beginWrite()) return;
    sqlite3_bind_text(_delete, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    finishWrite(_delete, key);
}

} // namespace engine
