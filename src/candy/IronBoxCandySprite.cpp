/*
 * Plays a sound and lets the first hit that gets here remove the box.
 */
#include "candy/IronBoxCandySprite.h"

namespace {

constexpr int kSoundBreakSteel = 15;
constexpr float kRemoveDelay = 0.13f;

} // namespace

float IronBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    playSound(kSoundBreakSteel);
    return kRemoveDelay;
}
