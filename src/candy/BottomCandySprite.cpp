/*
 * Stretches a floor's picture to one cell and takes its strengths off one by one.
 */
#include "candy/BottomCandySprite.h"

namespace {

constexpr int kSoundBreakFloor = 5;

} // namespace

bool BottomCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    if (image) {
        const engine::Size size = image->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f)
            image->setScale(gMatchDefCellSize.width / size.width, gMatchDefCellSize.height / size.height);
    }
    return true;
}

bool BottomCandySprite::takeFloorHit() {
    // A floor riding a belt or already broken takes nothing.
    if (state == Moving || destroyed) return false;
    playSound(kSoundBreakFloor);
    // At level 1 nothing changes here and the caller removes the floor; a hit at level 3 leaves 2
    // and returns false.
    if (kind.level < 2) return true;
    --kind.level;
    updateImage();
    processDelayedDestroy();
    return false;
}
