#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "level/Vocabulary.h"
#include "pro/IntVec2.h"

class Board;
class CandySprite;

// Where the cells of a level's boards lie in the board root's space (the space of every drawing
// layer): the boards stacked kBoardRowSpacing rows apart, row 0 at the top. Candies move between
// these points, so every view of a game, drawn or not, places them alike.
class MatchGeometry {
public:
    static constexpr int kBoardRowSpacing = 13;

    // The centre of cell (row, col) of board; half rows and columns are allowed.
    engine::Vec2 cellPos(const Board* board, float row, float col) const;
    // Where a candy standing on (row, col) is placed (a large candy covers several cells).
    engine::Vec2 candyPos(const Board* board, int row, int col, const CandySprite* candy) const;
    // The centre of a board's bounds.
    engine::Vec2 boardCenter(const Board* board) const;
    // The cell under a point, in board's rows (may be off the grid).
    pro::IntVec2 cellAt(const Board* board, const engine::Vec2& point) const;

    engine::Vec2 origin;
    engine::Size cellSize = gMatchDefCellSize;
};
