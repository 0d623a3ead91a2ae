#pragma once

#include "GameResult.h"
#include "PlayerKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The games one player played of one level and what they add up to: the report's line for the
// level, its rows of the CSV file and its object in the JSON file.
class LevelTally {
public:
    explicit LevelTally(int level, PlayerKind player = PlayerKind::Greedy) : _level(level), _player(player) {}

    // Game k (counted from 0), played from seed.
    void add(unsigned game, uint32_t seed, const GameResult& result);

    int level() const { return _level; }
    PlayerKind player() const { return _player; }
    size_t games() const { return _games.size(); }
    // Every game was played to its decision or its frame cap: the level loaded and no worker failed.
    bool ranFully() const;
    // Frames simulated over all games, for the real-time figure.
    uint64_t frames() const;
    // Won games of all games (0 without games).
    double rate() const;
    // The look-ahead's moves, wall time and moves tried out over all games (the expert's cost).
    uint64_t movesMade() const;
    uint64_t thinkMicros() const;
    uint64_t trials() const;

    // "level L games N won W rate R stars1 A stars2 B stars3 C moves-left M score S frames F"
    // (means over the games), then the distributions (docs/simulator.md), then "unfinished U" and
    // "crashed C" when there were such games; or "level L error MESSAGE" when the level did not
    // load. withPlayer puts "player P" after the level.
    std::string line(bool withPlayer = false) const;

    // The CSV header, and this tally's rows: one for the level, then one per game.
    static std::string csvHeader();
    std::string csvRows() const;
    // One JSON object with the figures of the line, in full.
    std::string json() const;

private:
    struct Game {
        unsigned index;
        uint32_t seed;
        GameResult result;
    };
    // Everything the line, the row and the object say.
    struct Figures {
        unsigned won = 0, finished = 0, lost = 0, unfinished = 0, crashed = 0;
        unsigned stars[4] = {};
        double movesLeftWon = 0, score = 0, frames = 0;
        double rate = 0, rateLow = 0, rateHigh = 0;
        // Expected attempts to a first win (1 / rate); none without a win.
        std::optional<double> attempts;
        int leftP10 = 0, leftP50 = 0, leftP90 = 0;
        int scoreP30 = 0, scoreP50 = 0, scoreP80 = 0;
        // Mean share of the goals done in lost games.
        double goalsAtLoss = 0;
        unsigned lostBy[4] = {}; // by LossCause
        const GameResult* levelError = nullptr;
    };
    Figures figures() const;
    // field(result) added up over the games.
    template <class Field> uint64_t sum(Field field) const {
        uint64_t total = 0;
        for (const Game& game : _games)
            total += uint64_t(field(game.result));
        return total;
    }

    int _level;
    PlayerKind _player;
    std::vector<Game> _games;
};
