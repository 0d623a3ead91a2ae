/*
 * Puts a layer of its own between SQLite and the default VFS, so that connections opened while it
 * is registered run through it. xOpen lets the real layer open the file in the memory behind our
 * header, and the methods table then forwards each call to that inner file. Only xWrite, xSync and
 * xShmMap add something: a kill, a count or an error code. Faults, counters and the VFS record are
 * shared by the whole process, because SQLite calls back through plain function pointers.
 */
#include "engine_platform/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace {

FaultyVfs::Faults faults;
// The store's connection and its sync thread's both write and sync through this layer.
std::atomic<long> writes{0};
std::atomic<long> syncTotal{0};
thread_local long threadSyncs = 0;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// Our file object: the header SQLite sees, then the real layer's file right behind it.
struct File {
    // Must stay the first member: SQLite hands back a sqlite3_file*, which is cast straight to
    // File*.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner();
}

int xClose(sqlite3_file* f) {
    return inner(f)->pMethods->xClose(inner(f));
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return inner(f)->pMethods->xRead(inner(f), out, n, at);
}
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // The count runs only when a kill is wanted. With killAtWrite 3, writes 1 and 2 reach the real
    // layer and the third dies before it does; the atomic increment lets just one thread hit the
    // number.
    if (faults.killAtWrite && ++writes == faults.killAtWrite) raise(SIGKILL);
    return inner(f)->pMethods->xWrite(inner(f), in, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    ++syncTotal;
    ++threadSyncs;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xLock(inner(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Returns before the real layer is asked, so nothing is mapped and *out stays untouched.
    if (faults.shmMapError) return faults.shmMapError;
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    inner(f)->pMethods->xShmBarrier(inner(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return inner(f)->pMethods->xFetch(inner(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return inner(f)->pMethods->xUnfetch(inner(f), at, p);
}

// Version 3 tells SQLite that the shared-memory and the xFetch/xUnfetch entries are present. The
// forwards are unconditional, so they rely on the real layer's table having them too.
const sqlite3_io_methods methods = {3,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    xShmMap,
                                    xShmLock,
                                    xShmBarrier,
                                    xShmUnmap,
                                    xFetch,
                                    xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the inner
    // file is really open.
    file->base.pMethods = nullptr;
    int code = real->xOpen(real, name, file->inner(), flags, outFlags);
    if (code == SQLITE_OK) file->base.pMethods = &methods;
    return code;
}

} // namespace

FaultyVfs::FaultyVfs(const Faults& wanted) {
    faults = wanted;
    writes = 0;
    syncTotal = 0;
    // Looked up before the shim is registered; afterwards the default would be the shim itself and
    // xOpen would call itself without end.
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "faulty";
    // SQLite allocates this many bytes per file, so it must cover our header and the real layer's
    // file behind it.
    shim.szOsFile = int(sizeof(File)) + real->szOsFile;
    shim.xOpen = xOpen;
    sqlite3_vfs_register(&shim, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&shim);
    faults = {};
}

long FaultyVfs::syncs() {
    return syncTotal;
}

long FaultyVfs::syncsOnThisThread() {
    return threadSyncs;
}
