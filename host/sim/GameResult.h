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

// One game's figures, as the level saw them when it was decided.
struct GameResult {
    GameOutcome outcome = GameOutcome::Lost;
    int stars = 0;
    int movesLeft = 0;
    int score = 0;
    // Fixed steps of 1/60 s from the start of the level to its decision.
    unsigned frames = 0;
    // One line, for Crashed and LevelError.
    std::string error;

    bool operator==(const GameResult&) const = default;

    // One line of text without a newline, and back; what a worker sends its parent.
    std::string toLine() const;
    static std::optional<GameResult> fromLine(const std::string& line);

    // "won", "lost", "unfinished", "crashed", "error".
    static const char* outcomeName(GameOutcome outcome);
};
