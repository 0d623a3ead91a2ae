#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "level/CandyKind.h"
#include "pro/Direction.h"

namespace engine {
class Node;
class ParticleSystem;
} // namespace engine

class Board;
class CandySprite;
class IBoardView;

// The pieces the special candies' patterns share: where and how large their effects are shown, the
// delayed hits a blast deals to a cell, and the row and column sweeps of striped candies.
class BlastPattern {
public:
    // Every hit a line, bomb or rainbow deals is worth this much.
    static constexpr int kBlastScore = 600;
    // The delay of a line's first cell and the removal delay of a striped candy.
    static constexpr float kLineDelay = 0.3283582f;
    static constexpr float kLineStep = 0.06f;
    // How long the pieces of a broken object fly.
    static constexpr float kPiecesLife = 1.0f;

    // Effects are drawn for a 75-point cell.
    static float cellScale();
    // The board's view, or null when the board is not shown.
    static IBoardView* viewOf(const Board* board);
    // The same for effects no rule waits for: null too when the view draws nothing.
    static IBoardView* pictureViewOf(const Board* board);

    // After delay, the main candy of (row, col) (if any) is hit by a blast and the cell's floor is
    // hit. Cells off the grid or outside the playfield are skipped.
    static void hitCell(Board* board, int row, int col, float delay, int uid, bool withTile,
                        pro::TDirection from);

    // A striped candy's line through (row, col): the effect (when showEffect) and the two sweeps
    // outward, the cell k steps away hit after kLineDelay + kLineStep * k. A striped candy of the
    // line's own direction on the way fires across it instead.
    static float sweepLine(bool horizontal, int row, int col, CandyColor color, Board* board, int uid,
                           bool withTile, bool showEffect);

    // A striped candy's reaction to a hit, by its function (see docs/board.md).
    static float fireStriped(CandySprite* candy, bool horizontal, int uid, ExplosionReason reason,
                             bool countsForGoal, bool withTile);

    // The pieces of a broken object: a pooled particle burst with texture at the cell of (row, col),
    // given back to its pool after a second, tinted by tint (None keeps the texture's colours).
    // Nothing when the board is not shown.
    static void showBreakPieces(const Board* board, int row, int col, const std::string& texture,
                                CandyColor tint = CandyColor::None);

    // Calls fn for every particle system of that name below node.
    static void forParticles(engine::Node* node, const std::string& name,
                             const std::function<void(engine::ParticleSystem*)>& fn);
    // Shows sprite frame pattern (with colour - 1) on the child of that name; colourless keeps it.
    static void colorChildFrame(engine::Node* node, const std::string& child, const char* pattern,
                                CandyColor color);
};
