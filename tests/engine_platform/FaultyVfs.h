#pragma once

// A SQLite file layer over the default one that fails or stops the process at chosen moments, for
// tests of the settings store against a full disk and against a kill in the middle of a commit.
// Installed as the default layer while an object lives; one at a time.
class FaultyVfs {
public:
    struct Faults {
        int shmMapError = 0;  // the code every shared-memory map returns instead of mapping (0: none)
        long killAtWrite = 0; // SIGKILL the process just before this file write (1 = the first; 0: never)
    };

    explicit FaultyVfs(const Faults& faults);
    // File syncs made through the layer since it was installed: by every thread, by the caller's.
    static long syncs();
    static long syncsOnThisThread();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
};
