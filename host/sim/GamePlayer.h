#pragma once

#include "GameResult.h"
#include "PlayerKind.h"

#include <cstdint>
#include <functional>
#include <memory>

// One game to play: level (numbered from 1), seed and who plays.
struct GameTask {
    int level = 0;
    uint32_t seed = 0;
    PlayerKind player = PlayerKind::Greedy;
};

// Plays one game of a level to its end: the seam between the simulator's bookkeeping (workers,
// seeds, tallies, reports) and whatever plays. The simulator's real player drives the game itself;
// tests give the bookkeeping players whose results they know.
class GamePlayer {
public:
    virtual ~GamePlayer() = default;
    // The same task gives the same result whatever was played before in this process.
    virtual GameResult play(const GameTask& task) = 0;
};

// Made inside each worker process, so the process that gathers results never loads the game.
using GamePlayerFactory = std::function<std::unique_ptr<GamePlayer>()>;
