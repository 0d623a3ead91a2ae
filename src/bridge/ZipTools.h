#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Unpacks downloaded promotion archives into the writable directory, each on a thread of its own.
// One lock serialises all unpacking and writing in the process; the main thread never waits for it.
class ZipTools {
public:
    // What the entries of one archive may unpack to; promotion banners are far smaller.
    static constexpr size_t kMaxUnpackedBytes = 64 * 1024 * 1024;

    // Created on first use and never deleted, so detached threads can always reach it.
    static ZipTools* getInstance();

    // Runs unZip on a detached thread; false (logged) when no thread could be started.
    bool startUnZip(std::string zipPath, std::string dirName, std::string folder);

    // Unpacks the archive file at zipPath into writable path + dirName + "/", keeping its folder
    // structure, then removes the file. Only entries inside folder (one plain name) are taken:
    // absolute names, ".." components and anything else are skipped, so an archive can write
    // nothing outside its own folder. An archive that cannot be read, has a damaged entry, an entry
    // larger than it declares, or unpacks to more than kMaxUnpackedBytes is logged and removed with
    // nothing written; inflating stops at the cap. Once this pass has released the lock, the files
    // are written one by one by writeToLocal on the calling (unpacking) thread.
    void unZip(std::string zipPath, std::string dirName, std::string folder);

    // Replaces the file at path with count items of size bytes; on failure (logged) the old file,
    // if any, stays whole.
    void writeToLocal(std::string path, const void* data, int size, int count);

    // Blocks until every unpacking thread started so far has finished (tests, exit).
    void waitUntilIdle();

private:
    ZipTools() = default;
    struct PendingFile {
        std::string path;
        std::vector<uint8_t> bytes;
    };

    bool startDetached(std::function<void()> job);
    void finishJob();
    // The pass under the lock: reads and checks the archive, creates the folders, and gives the
    // files still to write.
    std::vector<PendingFile> unpack(const std::string& zipPath, const std::string& dirName,
                                    const std::string& folder);

    static ZipTools* _instance;
    static std::once_flag _created;

    std::mutex _mutex; // held by every unpacking pass and every file write
    std::mutex _jobsMutex;
    std::condition_variable _idle;
    int _jobs = 0;
};
