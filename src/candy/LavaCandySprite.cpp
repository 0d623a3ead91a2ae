/*
 * Breaks the lava on any hit, whatever its reason or colour, bursting its pieces at once and
 * returning the short delay before removal.
 */
#include "candy/LavaCandySprite.h"

#include "board/Board.h"
#include "candy/BlastPattern.h"

namespace {

constexpr int kSoundBreakLava = 12;
constexpr const char* kPieces = "images/particlePieces/Par_Lava_break.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float LavaCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    playSound(kSoundBreakLava);
    BlastPattern::showBreakPieces(board, row, col, kPieces);
    // Lava without a board still breaks, but is not counted.
    if (board) ++board->context.lavaExploded;
    return kRemoveDelay;
}
