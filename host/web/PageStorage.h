#pragma once

#include <string>

// Progress in the browser: the settings store's file lives in a folder the page mounts on IndexedDB
// before the game starts (page.js) and is copied back to IndexedDB after each commit, so closing the
// tab loses nothing that was committed.
class PageStorage {
public:
    // The folder on IndexedDB, as the writable path ("/data/").
    static const char* folder();

    // Points the writable path and the settings store at the folder and syncs after each commit.
    // False, with a one-line error, when the store cannot be opened there (the game then runs on a
    // store in memory, as the desktop does on an unusable disk).
    static bool open(std::string& error);
};
