/*
 * Passes a padlock's opening along a row of links. A link, once Triggered, marks itself destroyed,
 * finds its neighbours again and triggers the living ones 0.06 s later, so with the padlock's 0.19
 * s start the third link out breaks at 0.19 + 2 x 0.06 = 0.31 s.
 */
#include "candy/PadlockChainCandySprite.h"

#include "board/Board.h"
#include "candy/ObstacleKit.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakRope = 20;
constexpr const char* kPieces = "images/particlePieces/padlock_chain.png";
constexpr float kLinkStep = 0.06f;
constexpr int kLinkScore = 600;

// Leaves out links already breaking, so the wave doesn't run back to where it came from.
bool isAliveLink(const CandySprite* link) {
    return link && link->state != CandySprite::Destroying && !link->destroyed;
}

} // namespace

void PadlockChainCandySprite::onEnterBoard(Board* b) {
    CandySprite::onEnterBoard(b);
    linkNeighbours();
}

void PadlockChainCandySprite::linkNeighbours() {
    Board* b = board;
    // Cleared first, so a side without a link doesn't keep a stale pointer.
    leftChain = rightChain = nullptr;
    // The drawn chain reaches exactly as far as the links and padlocks beside it.
    struct Side {
        int dCol;
        const char* child;
        CandySprite** link;
    };
    for (const Side& side : {Side{-1, "left", &leftChain}, Side{1, "right", &rightChain}}) {
        CandySprite* top = b ? b->getTopmostCandy(row, col + side.dCol) : nullptr;
        if (top && top->kind.type == CandyType::PadlockChain) *side.link = top;
        // Chain links sit on top, while a padlock is the cell's main candy, hence two lookups.
        const CandySprite* main = b ? b->getCandy(row, col + side.dCol) : nullptr;
        const bool reaches = *side.link || (main && main->kind.type == CandyType::Padlock);
        if (engine::Node* piece = image ? pro::Util::getChildByName(image, side.child) : nullptr)
            piece->setVisible(reaches);
    }
}

void PadlockChainCandySprite::destroy(int uid, ExplosionReason reason, int, bool withTile, CandyColor) {
    if (reason != ExplosionReason::Triggered) {
        processDelayedDestroy();
        return;
    }
    if (destroyed) return;
    // Set before the neighbours are triggered, so a second trigger on this link returns early.
    destroyed = true;
    // Belts may have moved links since they were found: break those beside it now.
    linkNeighbours();
    for (CandySprite* link : {leftChain, rightChain})
        if (isAliveLink(link))
            link->destroyDelay(kLinkStep, uid, ExplosionReason::Triggered, kLinkScore, withTile,
                               CandyColor::None);
    ObstacleKit::breakEffect(this, kSoundBreakRope, kPieces);
    // Gives back the count taken in onAttach.
    changeBlocks(true, -1);
    destroyImmediately(true, true);
}
