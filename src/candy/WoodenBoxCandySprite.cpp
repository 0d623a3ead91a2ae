/*
 * Plays the break effect on every hit and spends one level: a level 3 box returns -1 twice, then
 * 0.13 on the third hit.
 */
#include "candy/WoodenBoxCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundBreakBox = 4;
constexpr const char* kPieces = "images/particlePieces/box_nomal_splinter_02.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float WoodenBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    ObstacleKit::breakEffect(this, kSoundBreakBox, kPieces);
    if (kind.level <= 1) return kRemoveDelay;
    --kind.level;
    updateImage();
    return -1.0f;
}
