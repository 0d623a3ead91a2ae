/*
 * Answers a hit with the shared break effect, here given no colour, and a positive delay that
 * removes the jar.
 */
#include "candy/JarCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundBreakJar = 10;
constexpr const char* kPieces = "images/particlePieces/pot_Break_01.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float JarCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    ObstacleKit::breakEffect(this, kSoundBreakJar, kPieces);
    return kRemoveDelay;
}
