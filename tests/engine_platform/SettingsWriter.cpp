// Writes and flushes settings in an endless loop, reporting each flushed counter on stdout as a raw
// int, until it is killed. Usage: settings_writer DB_PATH PREFIX
#include "engine/platform/SettingsStore.h"

#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (!store.open(argv[1])) return 3;
    const std::string prefix = argv[2];
    std::string padding(200, 'x'); // enough bytes per round that commits span several pages
    for (int i = 1;; ++i) {
        store.setIntegerForKey(prefix + "." + std::to_string(i), i);
        store.setStringForKey(prefix + ".text." + std::to_string(i % 16), padding + std::to_string(i));
        store.setIntegerForKey(prefix + ".last", i);
        if (!store.flush()) return 4;
        if (write(STDOUT_FILENO, &i, sizeof i) != sizeof i) return 5;
    }
}
