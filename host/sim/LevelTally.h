#pragma once

#include "GameResult.h"

#include <cstdint>
#include <string>
#include <vector>

// The games of one level and what they add up to: the report's line for the level and its rows of
// the CSV file.
class LevelTally {
public:
    explicit LevelTally(int level) : _level(level) {}

    // Game k (counted from 0), played from seed.
    void add(unsigned game, uint32_t seed, const GameResult& result);

    int level() const { return _level; }
    size_t games() const { return _games.size(); }
    // Every game was played to its decision or its frame cap: the level loaded and no worker failed.
    bool ranFully() const;
    // Frames simulated over all games, for the real-time figure.
    uint64_t frames() const;

    // "level L games N won W rate R stars1 A stars2 B stars3 C moves-left M score S frames F",
    // followed by "unfinished U" and "crashed C" when there were such games; or
    // "level L error MESSAGE" when the level did not load.
    std::string line() const;

    // The CSV header, and this level's rows: one for the level, then one per game.
    static std::string csvHeader();
    std::string csvRows() const;

private:
    struct Game {
        unsigned index;
        uint32_t seed;
        GameResult result;
    };
    struct Sums {
        unsigned won = 0, finished = 0, unfinished = 0, crashed = 0;
        unsigned stars[4] = {};
        double movesLeftWon = 0, score = 0, frames = 0;
        const GameResult* levelError = nullptr;
    };
    Sums sum() const;

    int _level;
    std::vector<Game> _games;
};
