#pragma once

#include <optional>
#include <string>
#include <vector>

// Who plays a simulated game, weakest first; the order is also the report's.
enum class PlayerKind {
    // A uniformly random legal swap each move: the floor.
    Random,
    // The game's autoplay player: the move that advances the goals most.
    Greedy,
    // Plays the best candidates out through the game's code and keeps the best outcome.
    Expert,
};

// The players' names on the command line, in the report and in the CSV.
class PlayerKinds {
public:
    static const char* name(PlayerKind kind);
    static std::optional<PlayerKind> fromName(const std::string& name);
    // "random,greedy,expert": each name once, in any order; returned weakest first. Nullopt for an
    // unknown name, a repeated one or an empty list.
    static std::optional<std::vector<PlayerKind>> parseList(const std::string& text);
};
