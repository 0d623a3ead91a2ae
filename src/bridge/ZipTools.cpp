#include "bridge/ZipTools.h"

#include <climits>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/services/ZipArchive.h"

using engine::FileUtils;

ZipTools* ZipTools::_instance = nullptr;
std::once_flag ZipTools::_created;

namespace {

// Names come from a downloaded archive: they must stay inside folder.
bool isInside(const std::string& name, const std::string& folder) {
    if (folder.empty() || name.compare(0, folder.size() + 1, folder + "/") != 0) return false;
    std::string_view rest(name);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

// Every entry of the archive that lies inside folder, read whole. False when one of them cannot
// be read (damaged) or they unpack to more than a promotion may take (a malformed or hostile
// archive): then nothing of the archive may be written.
bool takeEntries(engine::ZipArchive& archive, const std::string& folder, std::vector<std::string>& skipped,
                 std::vector<std::string>& names, std::vector<std::vector<uint8_t>>& contents) {
    size_t total = 0;
    for (const std::string& name : archive.getEntryNames()) {
        if (!isInside(name, folder)) {
            skipped.push_back(name);
            continue;
        }
        // The entry may take what the archive has left: inflating stops there, not after the fact.
        std::vector<uint8_t> bytes;
        const size_t left = ZipTools::kMaxUnpackedBytes - total;
        if (name.back() != '/' && !archive.readEntry(name, bytes, left)) {
            if (archive.lastEntryWasTooLarge())
                engine::log("promotion: the archive unpacks to more than %zu bytes",
                            ZipTools::kMaxUnpackedBytes);
            return false;
        }
        total += bytes.size();
        names.push_back(name);
        contents.push_back(std::move(bytes));
    }
    return true;
}

bool takeEntriesSafely(engine::ZipArchive& archive, const std::string& folder,
                       std::vector<std::string>& skipped, std::vector<std::string>& names,
                       std::vector<std::vector<uint8_t>>& contents) {
    try {
        return takeEntries(archive, folder, skipped, names, contents);
    } catch (const std::bad_alloc&) {
        engine::log("promotion: out of memory reading the archive");
        return false;
    }
}

std::string parentOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

ZipTools* ZipTools::getInstance() {
    std::call_once(_created, [] { _instance = new ZipTools(); });
    return _instance;
}

bool ZipTools::startDetached(std::function<void()> job) {
    {
        std::lock_guard lock(_jobsMutex);
        ++_jobs;
    }
    try {
        std::thread([this, job = std::move(job)] {
            job();
            finishJob();
        }).detach();
        return true;
    } catch (const std::system_error& error) {
        engine::log("promotion: cannot start a thread (%s)", error.what());
        finishJob();
        return false;
    }
}

void ZipTools::finishJob() {
    std::lock_guard lock(_jobsMutex);
    if (--_jobs == 0) _idle.notify_all();
}

void ZipTools::waitUntilIdle() {
    std::unique_lock lock(_jobsMutex);
    _idle.wait(lock, [this] { return _jobs == 0; });
}

bool ZipTools::startUnZip(std::string zipPath, std::string dirName, std::string folder) {
    return startDetached([this, zipPath = std::move(zipPath), dirName = std::move(dirName),
                          folder = std::move(folder)] { unZip(zipPath, dirName, folder); });
}

void ZipTools::unZip(std::string zipPath, std::string dirName, std::string folder) {
    // The files are written after the pass has released the lock, one at a time on this thread:
    // a thread per file would let an archive of many small entries start thousands of them.
    for (PendingFile& file : unpack(zipPath, dirName, folder)) {
        if (file.bytes.size() > size_t(INT_MAX)) {
            engine::log("promotion: %s is too large, skipped", file.path.c_str());
            continue;
        }
        writeToLocal(file.path, file.bytes.data(), 1, int(file.bytes.size()));
        std::vector<uint8_t>().swap(file.bytes);
    }
}

std::vector<ZipTools::PendingFile> ZipTools::unpack(const std::string& zipPath, const std::string& dirName,
                                                    const std::string& folder) {
    std::lock_guard lock(_mutex);
    FileUtils& files = FileUtils::getInstance();
    engine::ZipArchive archive;
    std::vector<std::string> skipped, names;
    std::vector<std::vector<uint8_t>> contents;
    if (!archive.openFile(zipPath) || !takeEntriesSafely(archive, folder, skipped, names, contents)) {
        engine::log("promotion: %s is not a readable archive, nothing unpacked", zipPath.c_str());
        files.removeFile(zipPath);
        return {};
    }
    for (const std::string& name : skipped)
        engine::log("promotion: archive entry %s lies outside %s/, skipped", name.c_str(), folder.c_str());

    const std::string base = files.getWritablePath() + dirName + "/";
    if (!files.createDirectory(base)) {
        engine::log("can not create directory  %s", dirName.c_str());
        return {};
    }
    std::vector<PendingFile> pending;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string full = base + names[i];
        // A file's folder need not have an entry of its own in the archive.
        const std::string folderPath = names[i].back() == '/' ? full : parentOf(full);
        if (!files.createDirectory(folderPath)) {
            engine::log("can not create directory %s", folderPath.c_str());
            return pending;
        }
        if (names[i].back() != '/') pending.push_back({full, std::move(contents[i])});
    }
    files.removeFile(zipPath);
    return pending;
}

void ZipTools::writeToLocal(std::string path, const void* data, int size, int count) {
    std::lock_guard lock(_mutex);
    if (size < 0 || count < 0) return;
    FileUtils::getInstance().writeDataToFile(data, size_t(size) * size_t(count), path);
}
