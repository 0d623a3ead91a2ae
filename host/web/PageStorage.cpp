#include "PageStorage.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

#include <emscripten.h>

namespace {

// page.js copies the folder to IndexedDB; a commit while a copy runs queues one more after it.
EM_JS(void, gsSyncStorage, (), { Module.gsSyncStorage(); });

} // namespace

const char* PageStorage::folder() {
    return "/data/";
}

bool PageStorage::open(std::string& error) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(folder());
    const std::string path = files.getWritablePath() + "settings.db";
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const bool opened = store.open(path);
    // Also after a failed open: the store in memory commits nothing to copy, and a fresh file
    // written later (a damaged one moved aside) must reach IndexedDB.
    store.setCommitListener(gsSyncStorage);
    if (!opened) error = "cannot open the settings store \"" + path + "\"; progress is not kept";
    gsSyncStorage();
    return opened;
}
