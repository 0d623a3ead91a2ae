#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "pro/IntVec2.h"

class BoardInfo;
class LevelInfo;

// Finds what makes a well-formed level unplayable, after the reader has accepted it: a playable
// cell that nothing can refill, a goal no board can give, 2 x 2 objects that overlap or stick out
// of the playfield, belts that do not close into a loop, and more goals than the goal bar shows.
// Each fault is one line naming the cell (or goal) and the rule, e.g.
// "board 1 cell 3,4: refill: no spawner, warp or slide feeds this cell".
class LevelChecker {
public:
    // Faults of a level file's text; a file the reader rejects gives its reader error as the one fault.
    static std::vector<std::string> checkText(const std::string& text);
    // Faults of a level the reader accepted, with the parsed document it was read from (the reader
    // drops lone belt cells and goals past the fourth, which are faults here).
    static std::vector<std::string> check(const LevelInfo& info, const rapidjson::Value& document);

    // The cells of a board that make new candies when the board starts, row by row.
    static std::vector<pro::IntVec2> findSpawners(const BoardInfo& board);
};
