/*
 * Leaves the work to BlastPattern, passing true for the row direction: a hit on the candy goes to
 * fireStriped, the static sweep to sweepLine.
 */
#include "candy/HorizontalCandySprite.h"

#include "candy/BlastPattern.h"

float HorizontalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal,
                                               bool withTile, CandyColor) {
    return BlastPattern::fireStriped(this, true, uid, reason, countsForGoal, withTile);
}

// The reason and the goal flag do not reach the sweep.
float HorizontalCandySprite::destroyHorizontally(int row, int col, CandyColor color, Board* board, int uid,
                                                 ExplosionReason, bool, bool withTile, bool showEffect) {
    return BlastPattern::sweepLine(true, row, col, color, board, uid, withTile, showEffect);
}
