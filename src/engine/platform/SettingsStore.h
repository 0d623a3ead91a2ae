#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsSync;

// Typed key-value store on one SQLite file. Setters write inside an open transaction that flush()
// commits, so a process killed at any moment keeps every flushed value and never a torn file.
// Values set but not flushed are visible to getters at once. A missing key, or one holding a value
// of another type that does not convert, gives the default. Main thread only.
class SettingsStore {
public:
    // Opens "settings.db" in FileUtils' writable path on first use.
    static SettingsStore& getInstance();

    // Re-points the store at the database file path (tests, --data-dir). Unflushed values of the
    // previous file are committed first. A file SQLite calls corrupt or not a database is moved
    // aside to path + ".corrupt-N" and a fresh store begins. Any other failure (a full disk, an I/O
    // error, no place to create the file) keeps the file untouched for the next launch and returns
    // false: this run goes on defaults in a store in memory. A file that can only be read is copied
    // into memory instead and also returns false. Either is one logged line, here.
    bool open(const std::string& path);
    const std::string& getPath() const { return _path; }

    int getIntegerForKey(const std::string& key, int def = 0);
    void setIntegerForKey(const std::string& key, int value);
    // The integers under the keys prefix + first .. prefix + last (decimal, as std::to_string
    // writes them), read in one pass of the store; element i is prefix + (first + i). A missing
    // key, or one that is not a number, gives def.
    std::vector<int> getIntegersForNumberedKeys(const std::string& prefix, int first, int last, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float def = 0.0f);
    void setFloatForKey(const std::string& key, float value);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    void setStringForKey(const std::string& key, const std::string& value);
    std::vector<uint8_t> getDataForKey(const std::string& key, const std::vector<uint8_t>& def = {});
    void setDataForKey(const std::string& key, const void* data, size_t size);

    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);

    // Commits everything set since the last flush; false (logged) when the commit failed. A
    // committed value survives a killed process at once; its syncs to storage (against a power
    // cut) follow within moments on a thread of the store's own, so a flush never waits for them.
    bool flush();
    // Blocks until every flushed value is on storage. Closing the store (a re-point, the exit)
    // does this too.
    void waitUntilDurable();
    // Called after each commit that wrote something: a host whose files live in memory until it
    // copies them out (a web page's IndexedDB) does it then. Empty to stop.
    void setCommitListener(std::function<void()> listener) { _onCommit = std::move(listener); }

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    struct Row;

    SettingsStore() = default;
    int openFile(const std::string& path);
    bool runOnCopyOf(const std::string& path);
    bool copyRowsFrom(const std::string& path);
    std::string describeFailure(int code, const std::string& path) const;
    void moveAside(const std::string& path);
    void close();
    bool ensureOpen();
    bool beginWrite();
    bool readRow(const std::string& key, Row& row);
    sqlite3_stmt* prepareWrite(const std::string& key, int type);
    void finishWrite(sqlite3_stmt* statement, const std::string& key);
    void writeNumber(const std::string& key, int type, double number);
    void writeBytes(const std::string& key, int type, const void* data, size_t size);
    bool exec(const char* sql);
    SettingsSync* sync();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _selectRange = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _inTransaction = false;
    std::string _path;
    std::function<void()> _onCommit;
    std::string _openError; // why the last openFile failed
    std::unique_ptr<SettingsSync> _sync;
};

} // namespace engine
