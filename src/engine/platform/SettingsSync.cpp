#include "engine/platform/SettingsSync.h"

#include <sqlite3.h>

#include <unistd.h>

namespace engine {

SettingsSync::SettingsSync(const std::string& path) : _owner(getpid()), _thread([this, path] { run(path); }) {
    // The log is started before the store's first commit can be made (at launch, not in play).
    std::unique_lock<std::mutex> lock(_mutex);
    _caughtUp.wait(lock, [this] { return _ready; });
}

bool SettingsSync::runsInThisProcess() const {
    return getpid() == _owner;
}

SettingsSync::~SettingsSync() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SettingsSync::request() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_requested;
    }
    _wake.notify_one();
}

void SettingsSync::waitUntilDurable() {
    std::unique_lock<std::mutex> lock(_mutex);
    const uint64_t target = _requested;
    _caughtUp.wait(lock, [this, target] { return _done >= target; });
}

int SettingsSync::takeFailure() {
    std::lock_guard<std::mutex> lock(_mutex);
    const int failure = _failure;
    _failure = 0;
    return failure;
}

void SettingsSync::run(const std::string& path) {
    const bool open = openConnections(path);
    std::unique_lock<std::mutex> lock(_mutex);
    _ready = true;
    _caughtUp.notify_all();
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || _done < _requested; });
        if (_done == _requested && _stopping) break;
        // One checkpoint covers every commit made before it starts, however many were asked.
        const uint64_t covered = _requested;
        lock.unlock();
        const int code = open ? checkpoint() : SQLITE_CANTOPEN;
        lock.lock();
        if (code != SQLITE_OK) _failure = code;
        _done = covered;
        _caughtUp.notify_all();
    }
    lock.unlock();
    releaseLog();
    sqlite3_close_v2(_holder);
    sqlite3_close_v2(_checkpointer);
}

bool SettingsSync::openConnections(const std::string& path) {
    // FULL: a checkpoint syncs the log before it copies and the database after.
    const bool open =
        sqlite3_open_v2(path.c_str(), &_checkpointer, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(_checkpointer, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(path.c_str(), &_holder, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (!open) return false;
    startLog();
    holdLog();
    return true;
}

// The first commit into an empty log writes and syncs the log's header. That commit is made here,
// once, rewriting a header field to the value it has, so the store's own first save does not wait
// for storage. Should the store be writing just then, it pays that one sync itself.
void SettingsSync::startLog() {
    int logFrames = 0;
    if (sqlite3_wal_checkpoint_v2(_checkpointer, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr) !=
            SQLITE_OK ||
        logFrames > 0)
        return;
    sqlite3_stmt* version = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(_checkpointer, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW)
        value = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    const std::string touch = "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(value) + "; COMMIT;";
    if (sqlite3_exec(_checkpointer, touch.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK &&
        !sqlite3_get_autocommit(_checkpointer))
        sqlite3_exec(_checkpointer, "ROLLBACK", nullptr, nullptr, nullptr);
}

int SettingsSync::checkpoint() {
    // The new read begins before the copy, while the new commits are still only in the log, so it
    // takes a place among the log's readers and the log is never found empty of them.
    holdLog();
    int logFrames = 0;
    // PASSIVE never waits on the store's connection: what a transaction holds back is copied by the
    // next checkpoint.
    int code =
        sqlite3_wal_checkpoint_v2(_checkpointer, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
    if (code != SQLITE_OK || logFrames < kMostLogFrames) return code;
    // A long log starts afresh here, where its header's sync costs nothing to the game; should the
    // store be reading or writing just then, the next checkpoint tries again.
    releaseLog();
    code = sqlite3_wal_checkpoint_v2(_checkpointer, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    startLog();
    holdLog();
    return code == SQLITE_BUSY ? SQLITE_OK : code;
}

void SettingsSync::holdLog() {
    releaseLog();
    sqlite3_exec(_holder, "BEGIN; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr);
}

void SettingsSync::releaseLog() {
    if (_holder && !sqlite3_get_autocommit(_holder))
        sqlite3_exec(_holder, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace engine
