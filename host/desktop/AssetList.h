#pragma once

#include <string>

// The generated asset tree lists its own files in "asset-list.txt" once the asset build has
// finished. A folder without that list, or missing a file it names, is an unfinished or wrong
// tree: the host refuses it at launch instead of showing a black screen.
class AssetList {
public:
    static constexpr const char* kFileName = "asset-list.txt";

    // True when dir holds the list and every file it names; otherwise false with a one-line reason.
    static bool check(const std::string& dir, std::string& error);
};
