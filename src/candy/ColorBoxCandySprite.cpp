/*
 * Plays the shared break effect in the box's own colour and returns a positive delay, so one hit
 * passed here removes it.
 */
#include "candy/ColorBoxCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundBreakBox = 4;
constexpr const char* kPieces = "images/particlePieces/box_nomal_splinter_02.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float ColorBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    ObstacleKit::breakEffect(this, kSoundBreakBox, kPieces, kind.color);
    return kRemoveDelay;
}
