#pragma once

#include "LevelTally.h"

#include <optional>
#include <string>
#include <vector>

// One level of a run: the tally of each player asked for (weakest first) and, with several, the
// skill gap between the strongest and the weakest. A level where that gap is small is decided by
// luck, not by how well it is played.
class LevelReport {
public:
    // Below this gap in win rate a level is marked "luck".
    static constexpr double kLuckGap = 0.10;

    explicit LevelReport(std::vector<LevelTally> tallies) : _tallies(std::move(tallies)) {}

    int level() const { return _tallies.front().level(); }
    const std::vector<LevelTally>& tallies() const { return _tallies; }
    // The strongest player's rate minus the weakest's; none with one player or a level that did
    // not load.
    std::optional<double> skillGap() const;
    bool ranFully() const;

    // The players' lines ("player P" in each when there are several), then
    // "level L skill-gap G" with " luck" appended below kLuckGap.
    std::string lines() const;
    // Every tally's rows, then a "gap" row with several players.
    std::string csvRows() const;
    // {"level": L, "players": [...], "skill_gap": G, "luck": B}.
    std::string json() const;

private:
    std::vector<LevelTally> _tallies;
};
