/*
 * Deals a striped candy's blast as delayed hits along rows and columns, and shows the effects that
 * go with it. fireStriped reads the candy's function and either hands over to the bomb lines or
 * calls sweepLine, which sends two halves outward from the origin; each cell they reach goes
 * through hitCell with the same uid. Effects go through pictureViewOf, so a board without pictures
 * still gets all its hits.
 */
#include "candy/BlastPattern.h"

#include <cstdio>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BombCandySprite.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "pro/List.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakLine = 13;
// The line effect's particles start again once the flash has crossed the cell.
constexpr float kLineParticleRestart = 0.25f;

struct Line {
    bool horizontal;
    EffectType effect;
    // The striped type that a line of this direction turns across, and what it turns it into.
    CandyType sameType;
    CandyFunction crossing;
    pro::TDirection from;
};

// Indexed by the horizontal flag, so the vertical entry must stay at 0 and the horizontal one at
// 1.
constexpr Line kLines[2] = {
    {false, EffectType::LineV, CandyType::Vertical, CandyFunction::HorizontalLine, pro::TDirectionVertical},
    {true, EffectType::LineH, CandyType::Horizontal, CandyFunction::VerticalLine, pro::TDirectionHorizontal},
};

void showLineEffect(const Line& line, int row, int col, CandyColor color, Board* board) {
    IBoardView* view = BlastPattern::pictureViewOf(board);
    if (!view) return;
    engine::Node* effect = board->context.spawner->spawnEffect(line.effect, color, nullptr, {});
    if (!effect) return;
    auto* restart = engine::CallFunc::create([effect] {
        BlastPattern::forParticles(effect, "Particle_1", [](engine::ParticleSystem* p) { p->resetSystem(); });
    });
    view->showEffect(effect, board->getCellPos(float(row), float(col)), 0.0f, BlastPattern::cellScale(),
                     engine::Sequence::create(engine::DelayTime::create(kLineParticleRestart), restart), 0);
}

// One half of a line: the cells k = 1, 2, ... steps away in direction sign until the grid ends.
void sweep(const Line& line, int sign, int row, int col, Board* board, int uid, bool withTile) {
    // Each half starts from the caller's withTile, so a tile found on one side does not carry over
    // to the other.
    bool tile = withTile;
    // Starts at 1: the origin cell is not hit by its own line.
    for (int k = 1;; ++k) {
        const int r = line.horizontal ? row : row + sign * k;
        const int c = line.horizontal ? col + sign * k : col;
        // Only the coordinate that moves is tested. Holes inside the grid are skipped below, not
        // treated as the end, so the line goes on behind them.
        if (line.horizontal ? (c < 0 || c >= kBoardCols) : (r < 0 || r >= kBoardRows)) return;
        Cell* cell = board->getCell(r, c);
        if (!cell || !cell->info.exists) continue;
        // Set before the hit is dealt, because fireStriped chooses its direction from function. A
        // vertical line that reaches a Vertical candy gives it HorizontalLine, so it fires along
        // its row instead of repeating the column.
        if (CandySprite* candy = cell->getCandy(); candy && candy->kind.type == line.sameType)
            candy->function = line.crossing;
        // Further cells are hit later: about 0.39 s at k = 1, 0.51 s at k = 3. A hole still uses
        // up its step.
        BlastPattern::hitCell(board, r, c, BlastPattern::kLineDelay + BlastPattern::kLineStep * float(k), uid,
                              tile, line.from);
        // Past an uncovered tile, every further cell of this side gets one.
        if (!cell->getTopmostCandy() && cell->getBottomTileFlag()) tile = true;
    }
}

} // namespace

// A cell 60 wide gives 0.8.
float BlastPattern::cellScale() {
    return gMatchDefCellSize.width / 75.0f;
}

IBoardView* BlastPattern::viewOf(const Board* board) {
    return board ? board->layer : nullptr;
}

IBoardView* BlastPattern::pictureViewOf(const Board* board) {
    IBoardView* view = viewOf(board);
    return view && view->showsPictures() ? view : nullptr;
}

void BlastPattern::hitCell(Board* board, int row, int col, float delay, int uid, bool withTile,
                           pro::TDirection from) {
    Cell* cell = board ? board->getCell(row, col) : nullptr;
    if (!cell || !cell->info.exists) return;
    if (CandySprite* candy = cell->getCandy())
        candy->destroyDelay(delay, uid, ExplosionReason::Blast, kBlastScore, withTile, CandyColor::None);
    // The floor is hit even when the cell holds no candy, with the same delay and uid as the
    // candy's hit.
    cell->destroyDelay(delay, uid, withTile, from);
}

float BlastPattern::sweepLine(bool horizontal, int row, int col, CandyColor color, Board* board, int uid,
                              bool withTile, bool showEffect) {
    if (!board) return kLineDelay;
    const Line& line = kLines[horizontal ? 1 : 0];
    if (showEffect) showLineEffect(line, row, col, color, board);
    sweep(line, -1, row, col, board, uid, withTile);
    sweep(line, 1, row, col, board, uid, withTile);
    return kLineDelay;
}

// Returns the candy's removal delay. reason and countsForGoal matter only to the bomb lines; the
// plain sweeps do not take them.
float BlastPattern::fireStriped(CandySprite* candy, bool horizontal, int uid, ExplosionReason reason,
                                bool countsForGoal, bool withTile) {
    const int row = candy->row, col = candy->col;
    const CandyColor color = candy->kind.color;
    Board* board = candy->board;
    // The lines fired, own direction first; the break sound belongs to a line of the candy's own direction.
    bool lines[2] = {horizontal, !horizontal};
    // With one line only lines[0] is fired; Cross raises the count and fires both. A horizontal
    // candy with VerticalLine gets lines[0] = false and sweeps just its column.
    int count = 1;
    switch (candy->function) {
    case CandyFunction::Absorbed:
        // An absorbed candy fires no line, plays no sound and has no delay.
        return 0.0f;
    case CandyFunction::HorizontalLine:
        lines[0] = true;
        break;
    case CandyFunction::VerticalLine:
        lines[0] = false;
        break;
    case CandyFunction::Cross:
        count = 2;
        break;
    case CandyFunction::BombLineH:
        return BombCandySprite::destroyBombLinearH(row, col, color, board, uid, reason, countsForGoal,
                                                   withTile);
    case CandyFunction::BombLineV:
        return BombCandySprite::destroyBombLinearV(row, col, color, board, uid, reason, countsForGoal,
                                                   withTile);
    default:
        break;
    }
    // Silent when the candy was turned across its own direction; Cross keeps that direction first,
    // so it does play.
    if (lines[0] == horizontal) candy->playSound(kSoundBreakLine);
    for (int i = 0; i < count; ++i)
        sweepLine(lines[i], row, col, color, board, uid, withTile, true);
    return kLineDelay;
}

void BlastPattern::forParticles(engine::Node* node, const std::string& name,
                                const std::function<void(engine::ParticleSystem*)>& fn) {
    // Matches are collected before fn runs on them; nodes of that name that are not particle
    // systems are passed over.
    pro::List<engine::Node*> found;
    pro::Util::getAllChildrenByName(node, name, found);
    for (engine::Node* child : found)
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) fn(system);
}

void BlastPattern::colorChildFrame(engine::Node* node, const std::string& child, const char* pattern,
                                   CandyColor color) {
    if (color == CandyColor::None) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(node, child));
    if (!sprite) return;
    char name[128];
    // pattern must hold one integer conversion. A colour of value 3 gives frame number 2.
    std::snprintf(name, sizeof name, pattern, int(color) - 1);
    sprite->setSpriteFrame(name);
}

void BlastPattern::showBreakPieces(const Board* board, int row, int col, const std::string& texture,
                                   CandyColor tint) {
    IBoardView* view = pictureViewOf(board);
    // Checked before spawning, so no pooled effect is taken that could not be shown.
    if (!view) return;
    SpawnManager* factory = board->context.spawner;
    auto* pieces =
        dynamic_cast<engine::ParticleSystem*>(factory->spawnEffect(EffectType::CandyDie, CandyColor::None));
    if (!pieces) return;
    pieces->resetSystem();
    // The pieces' pictures are frames of the candies' page, so they batch with the board.
    pieces->setPicture(texture);
    // Pooled pieces keep no tint from an earlier use.
    pieces->setColor(tint == CandyColor::None ? engine::Color3B::WHITE : gCandyColors[int(tint)]);
    // Runs after kPiecesLife. The pieces leave their parent first, so they go back to the pool
    // detached.
    auto* giveBack = engine::CallFunc::create([factory, pieces] {
        pieces->removeFromParent();
        factory->returnEffect(pieces);
    });
    view->showEffect(pieces, board->getCellPos(float(row), float(col)), 0.0f, cellScale(),
                     engine::Sequence::create(engine::DelayTime::create(kPiecesLife), giveBack), 0);
}
