#pragma once

#include "pro/IntVec2.h"

namespace pro {

// One bit per side so that several combine into a TDirection.
enum class Direction : int {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
};

// The four straight directions plus the diagonals, counter-clockwise from Up.
enum class Direction8 : int {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
    UpLeft = 16,
    DownLeft = 32,
    DownRight = 64,
    UpRight = 128,
};

// A set of Direction flags: the sides a blast arrives from.
using TDirection = int;

inline constexpr TDirection TDirectionAll = 15;
inline constexpr TDirection TDirectionHorizontal = 10;
inline constexpr TDirection TDirectionVertical = 5;

constexpr TDirection operator|(Direction a, Direction b) {
    return int(a) | int(b);
}
constexpr TDirection operator|(TDirection set, Direction d) {
    return set | int(d);
}
constexpr bool hasDirection(TDirection set, Direction d) {
    return d != Direction::None && (set & int(d)) != 0;
}

constexpr Direction8 toDirection8(Direction d) {
    return Direction8(int(d));
}

// The grid step (row, col) of d; false for a value that is no direction.
constexpr bool directionStep(Direction8 d, IntVec2& step) {
    switch (d) {
    case Direction8::Up:
        step = {-1, 0};
        return true;
    case Direction8::Left:
        step = {0, -1};
        return true;
    case Direction8::Down:
        step = {1, 0};
        return true;
    case Direction8::Right:
        step = {0, 1};
        return true;
    case Direction8::UpLeft:
        step = {-1, -1};
        return true;
    case Direction8::DownLeft:
        step = {1, -1};
        return true;
    case Direction8::DownRight:
        step = {1, 1};
        return true;
    case Direction8::UpRight:
        step = {-1, 1};
        return true;
    default:
        return false;
    }
}

constexpr bool directionStep(Direction d, IntVec2& step) {
    return directionStep(toDirection8(d), step);
}

} // namespace pro
