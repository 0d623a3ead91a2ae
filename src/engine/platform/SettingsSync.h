#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Makes the settings store's commits durable off the main thread. The store commits without
// waiting for storage (a commit is then in the system's hands, which is all a killed process
// needs); after each commit this thread checkpoints the log into the database file, syncing both,
// which is what a power cut needs. It never touches the store's own connection.
//
// SQLite syncs the log's header on the writer's thread whenever a commit starts the log afresh,
// which it does once a checkpoint has copied all of it. So this thread also keeps a read
// transaction open on a second connection, begun before each checkpoint: a log with a reader in it
// is never restarted by the store, only appended to, and the store's commits never sync. The log
// is let go of and truncated here, on this thread, once it holds kMostLogFrames pages, and begun
// again here too (its first commit, which syncs its header, made by this thread).
class SettingsSync {
public:
    // About 16 MiB of log, a thousand saves or so.
    static constexpr int kMostLogFrames = 4096;

    // Starts the thread, which opens its own connections to the database at path, and returns once
    // it has.
    explicit SettingsSync(const std::string& path);
    // A last checkpoint of everything committed, then the thread ends.
    ~SettingsSync();
    SettingsSync(const SettingsSync&) = delete;
    SettingsSync& operator=(const SettingsSync&) = delete;

    // False in a forked child, which holds a copy of this object but not its thread (nor may it
    // touch the copy's locks, which the thread may have held at the fork).
    bool runsInThisProcess() const;

    // Called after every commit; returns at once.
    void request();
    // Blocks until every commit requested so far is on storage (or its sync has failed).
    void waitUntilDurable();
    // The SQLite code of the last failed checkpoint, 0 when none; reading it clears it.
    int takeFailure();

private:
    void run(const std::string& path);
    bool openConnections(const std::string& path);
    void startLog();
    int checkpoint();
    void holdLog();
    void releaseLog();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _caughtUp;
    uint64_t _requested = 0;
    uint64_t _done = 0;
    bool _ready = false;
    bool _stopping = false;
    int _failure = 0;
    sqlite3* _checkpointer = nullptr; // the thread's own connections
    sqlite3* _holder = nullptr;
    const int _owner; // the process the thread runs in
    std::thread _thread;
};

} // namespace engine
