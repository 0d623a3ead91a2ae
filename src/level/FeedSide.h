#pragma once

#include "pro/IntVec2.h"

// A cell's feeding side by its gravity (1 from above, 2 from the left, 4 from below, 8 from the
// right): the step toward its feeder and the two cells diagonally beside the feeder, as offsets
// from the cell. The board decides spawners and slides with it, the level checker replays them.
struct FeedSide {
    int gravity;
    pro::IntVec2 step, diagonalA, diagonalB;

    // The side of a gravity, or null for a gravity that feeds nothing.
    static const FeedSide* of(int gravity) {
        static constexpr FeedSide kSides[] = {
            {1, {-1, 0}, {-1, -1}, {-1, 1}},
            {2, {0, -1}, {-1, -1}, {1, -1}},
            {4, {1, 0}, {1, -1}, {1, 1}},
            {8, {0, 1}, {-1, 1}, {1, 1}},
        };
        for (const FeedSide& side : kSides)
            if (side.gravity == gravity) return &side;
        return nullptr;
    }
};
