#pragma once

#include "level/Vocabulary.h"

// One row of the booster table: what a booster is and how it is offered and aimed.
struct BoosterInfo {
    BoosterType type = BoosterType::None;
    // Offered before a level starts.
    bool startItem = false;
    // Offered on the booster bar during play.
    bool inGameItem = false;
    // How the booster is aimed: 1, the player picks one candy and it fires there.
    int phase = 0;
    // The table's own price field; the shop charges its own prices.
    int cost = 0;
    // The sprite frame of the booster's picture ("" for none).
    const char* image = "";
};
