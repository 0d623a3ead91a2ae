/*
 * Plays the steel sound and asks for removal after 0.13 seconds, whatever the reason of the hit.
 */
#include "candy/IronBoxCandySprite.h"

#include "pro/SoundManager.h"

namespace {

constexpr int kSoundBreakSteel = 15;
constexpr float kRemoveDelay = 0.13f;

} // namespace

float IronBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::SoundManager::playEffectSound(kSoundBreakSteel);
    return kRemoveDelay;
}
