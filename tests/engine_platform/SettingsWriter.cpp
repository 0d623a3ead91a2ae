// Writes and flushes settings in an endless loop, reporting each flushed counter on stdout as a raw
// int, until it is killed: from outside, or by itself just before its Nth file write when
// KILL_AT_WRITE is given, i.e. in the middle of a commit or a checkpoint.
// Usage: settings_writer DB_PATH PREFIX [KILL_AT_WRITE]
#include "engine/platform/SettingsStore.h"
#include "engine_platform/FaultyVfs.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    FaultyVfs killer({.killAtWrite = argc == 4 ? std::atol(argv[3]) : 0});
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (!store.open(argv[1])) return 3;
    const std::string prefix = argv[2];
    // Each flush touches several pages (a counter key, a kilobyte text among 16, the "last" key), so
    // a commit written only in part would show as a transaction half there.
    const std::string padding(1000, 'x');
    for (int i = 1;; ++i) {
        store.setIntegerForKey(prefix + "." + std::to_string(i), i);
        store.setStringForKey(prefix + ".text." + std::to_string(i % 16), padding + std::to_string(i));
        store.setIntegerForKey(prefix + ".last", i);
        if (!store.flush()) return 4;
        if (write(STDOUT_FILENO, &i, sizeof i) != sizeof i) return 5;
    }
}
