/*
 * Turns a mirror into a candy in two steps: destroyByFunction accepts only a neighbouring match
 * that has a colour and keeps it in targetColor, and onAfterDestroy reads it to fill the same
 * cell.
 */
#include "candy/MirrorCandySprite.h"

#include "board/Board.h"
#include "board/IBoardView.h"

namespace {

constexpr int kSoundTurn = 42;
constexpr const char* kTurnEffect = "effect/convert_special.csb";

} // namespace

float MirrorCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                                           CandyColor hitColor) {
    if (reason != ExplosionReason::Neighbor || hitColor == CandyColor::None) return -1.0f;
    targetColor = hitColor;
    playSound(kSoundTurn);
    return CandySprite::destroyByFunction(uid, reason, countsForGoal, withTile, hitColor);
}

void MirrorCandySprite::onAfterDestroy() {
    // With no board, no view or a cell off the grid, the mirror leaves no candy behind.
    if (!board || !board->layer || !Board::isOnGrid(row, col)) return;
    IBoardView* view = board->layer;
    view->showEffect(kTurnEffect, "", board->getCellPos(float(row), float(col)), 1.0f, {}, 0);
    CandySprite* candy = board->addNewCandy(row, col, {CandyType::Color, targetColor, 0});
    if (!candy) return;
    candy->markConverted();
}
