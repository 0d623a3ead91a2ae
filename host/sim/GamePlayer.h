#pragma once

#include "GameResult.h"

#include <functional>
#include <memory>

// Plays one game of a level to its end: the seam between the simulator's bookkeeping (workers,
// seeds, tallies, reports) and whatever plays. The simulator's real player drives the game itself;
// tests give the bookkeeping players whose results they know.
class GamePlayer {
public:
    virtual ~GamePlayer() = default;
    // One game of level (numbered from 1) from the given seed. The same level and seed give the
    // same result whatever was played before in this process.
    virtual GameResult play(int level, uint32_t seed) = 0;
};

// Made inside each worker process, so the process that gathers results never loads the game.
using GamePlayerFactory = std::function<std::unique_ptr<GamePlayer>()>;
