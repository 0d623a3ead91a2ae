/*
 * Each hit hides one bar of the picture and hands out a gold bar from it, until barsLeft runs out
 * and the block is removed.
 */
#include "candy/VaultCandySprite.h"

#include "candy/ObstacleKit.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakGold = 8;

} // namespace

bool VaultCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!BigCandySprite::initWithKind(k, b)) return false;
    barsLeft = kBars;
    return true;
}

void VaultCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile,
                               CandyColor hitColor) {
    if (passToMaster(uid, reason, score, withTile, hitColor) || destroyed) return;
    // The bars are the picture's children "6" down to "1".
    engine::Node* bar = image ? pro::Util::getChildByName(image, pro::Util::getString(barsLeft)) : nullptr;
    if (bar) bar->setVisible(false);
    ObstacleKit::handOut(this, {CandyType::Goldbar, CandyColor::None, 0}, bar);
    playSound(kSoundBreakGold);
    // Lowered only after the lookup above, so the first hit takes bar "6" and the sixth takes "1",
    // which leaves 0.
    if (--barsLeft > 0) {
        processDelayedDestroy();
        return;
    }
    removeBlock(false);
}
