#pragma once

#include <functional>
#include <vector>

#include "board/IBoardView.h"
#include "pro/List.h"

// What the match controller asks of the picture of the level, beyond what its boards ask: where a
// finger is on the boards, the pans between them, the cells shown, and the bonus phase's flights.
// The playing layer draws it; the simulator's view draws nothing.
class IMatchView : public IBoardView {
public:
    // A point of the scene in the board root's space (the space of the board's cells).
    virtual engine::Vec2 toBoardPoint(const engine::Vec2& scenePos) const = 0;
    // The cell under a point of the scene, in board's rows (may be off the grid).
    virtual pro::IntVec2 getTouchCell(const Board* board, const engine::Vec2& scenePos) const = 0;
    // The centre of a board's bounds, in the board root's space.
    virtual engine::Vec2 getBoardCenter(const Board* board) const = 0;
    // Shows (or hides) the cells of board.
    virtual void setBoardCellsVisible(Board* board, bool visible) = 0;
    // One stretch of a pan over the boards: a wait, then a move to a board (none: only the wait).
    struct PanLeg {
        float wait = 0.0f;
        const Board* to = nullptr;
        float seconds = 0.0f;
    };
    // Puts the view over board at once.
    virtual void lookAt(const Board* board) = 0;
    // Pans the view along legs, one after the other.
    virtual void pan(const std::vector<PanLeg>& legs) = 0;
    // A bonus flight from the moves box to candy, landing seconds later.
    virtual void showBonusFlight(CandySprite* candy, float seconds) = 0;
    // The burst where a bonus flight turned a candy into a special.
    virtual void showBonusBurst(Board* board, const pro::IntVec2& cell) = 0;
};
