#pragma once

#include "HeadlessGame.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The built asset tree the game plays from, or null when it is not built.
inline const char* builtAssets() {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    return assets && std::filesystem::is_directory(std::string(assets) + "/level") ? assets : nullptr;
}

// What a game reached, without what looking ahead cost.
inline GameResult reached(GameResult result) {
    result.trials = 0;
    result.thinkMicros = 0;
    return result;
}
