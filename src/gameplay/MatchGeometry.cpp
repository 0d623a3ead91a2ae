/*
 * Converts between board cells and points: cellPos is the one forward formula, candyPos and
 * boardCenter feed it half cells, and cellAt inverts it.
 */
#include "gameplay/MatchGeometry.h"

#include <cmath>

#include "board/Board.h"
#include "candy/CandySprite.h"

namespace {

int boardIndex(const Board* board) {
    // No board counts as the first one.
    return board ? board->index : 0;
}

} // namespace

engine::Vec2 MatchGeometry::cellPos(const Board* board, float row, float col) const {
    // Row 2 of board 1 is row 15 of the stack; y falls as rows grow.
    const float rows = float(kBoardRowSpacing * boardIndex(board)) + row;
    return {origin.x + cellSize.width * col, origin.y - cellSize.height * rows};
}

engine::Vec2 MatchGeometry::candyPos(const Board* board, int row, int col, const CandySprite* candy) const {
    const pro::IntVec2 size = candy->getCandySize();
    // A 2 by 2 candy on (3, 4) is centred at (3.5, 4.5).
    return cellPos(board, float(row) + float(size.row - 1) / 2.0f, float(col) + float(size.col - 1) / 2.0f);
}

engine::Vec2 MatchGeometry::boardCenter(const Board* board) const {
    return cellPos(board, float(board->firstRow) + float(board->rowCount - 1) / 2.0f,
                   float(board->firstCol) + float(board->colCount - 1) / 2.0f);
}

pro::IntVec2 MatchGeometry::cellAt(const Board* board, const engine::Vec2& p) const {
    // Adding a half before floor picks the nearest centre, also for negative values, where a cast
    // alone would round towards zero.
    const int row =
        int(std::floor((origin.y - p.y) / cellSize.height + 0.5f)) - kBoardRowSpacing * boardIndex(board);
    const int col = int(std::floor((p.x - origin.x) / cellSize.width + 0.5f));
    return {row, col};
}
