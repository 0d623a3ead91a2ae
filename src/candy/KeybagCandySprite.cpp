/*
 * Answers every hit with sound and animation, even when no goal takes a key, and returns -1 to
 * stay.
 */
#include "candy/KeybagCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundOpen = 11;

} // namespace

float KeybagCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    ObstacleKit::handOut(this, {CandyType::Key, CandyColor::None, 0}, nullptr);
    playSound(kSoundOpen);
    playAnim("explode", false, {});
    return -1.0f;
}
