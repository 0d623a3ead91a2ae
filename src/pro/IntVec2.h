#pragma once

namespace pro {

// A board coordinate: row 0 is the top row (rows grow downward), col 0 the leftmost column.
struct IntVec2 {
    int row = 0;
    int col = 0;

    constexpr IntVec2() = default;
    constexpr IntVec2(int row_, int col_) : row(row_), col(col_) {}

    constexpr IntVec2 operator+(const IntVec2& o) const { return {row + o.row, col + o.col}; }
    constexpr IntVec2 operator-(const IntVec2& o) const { return {row - o.row, col - o.col}; }
    constexpr bool operator==(const IntVec2& o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(const IntVec2& o) const { return !(*this == o); }

    static const IntVec2 ZERO;
    static const IntVec2 ONE;
    // The value for "no position".
    static const IntVec2 MINUS_ONE;
};

inline constexpr IntVec2 IntVec2::ZERO{0, 0};
inline constexpr IntVec2 IntVec2::ONE{1, 1};
inline constexpr IntVec2 IntVec2::MINUS_ONE{-1, -1};

} // namespace pro
