#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How one simulated game ended.
enum class GameOutcome {
    Won,
    Lost,
    // Still undecided at the frame cap: the level may keep a board busy for ever.
    Unfinished,
    // The worker playing it died or stopped answering.
    Crashed,
    // The level did not load; error says why.
    LevelError,
};

// Why a lost game was lost.
enum class LossCause {
    None,
    // The moves ran out (and the continue offer was declined).
    Moves,
    // A timebomb went off.
    Timebomb,
    // No move was left and nothing could be shuffled.
    NoMove,
};

// One game's figures, as the level saw them when it was decided.
struct GameResult {
    GameOutcome outcome = GameOutcome::Lost;
    int stars = 0;
    int movesLeft = 0;
    int score = 0;
    // Fixed steps of 1/60 s from the start of the level to its decision.
    unsigned frames = 0;
    // Swaps the player made.
    int moves = 0;
    // Units of the level's goals done at the end, of goalsTotal (a goal of 20 candies is 20 units).
    int goalsDone = 0;
    int goalsTotal = 0;
    LossCause lossCause = LossCause::None;
    // The expert's look-ahead: moves tried out, and the wall time they took. What it costs, not what
    // it found: they stay out of the report's lines and files, which must not depend on the machine.
    unsigned trials = 0;
    uint64_t thinkMicros = 0;
    // One line, for Crashed and LevelError.
    std::string error;

    bool operator==(const GameResult&) const = default;

    // One line of text without a newline, and back; what a worker sends its parent.
    std::string toLine() const;
    static std::optional<GameResult> fromLine(const std::string& line);

    // "won", "lost", "unfinished", "crashed", "error".
    static const char* outcomeName(GameOutcome outcome);
    static std::optional<GameOutcome> outcomeFromName(const std::string& name);
    // "", "moves", "timebomb", "no-move".
    static const char* lossCauseName(LossCause cause);
    static std::optional<LossCause> lossCauseFromName(const std::string& name);
};
