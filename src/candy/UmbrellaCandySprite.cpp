/*
 * Counts the colours matched beside the umbrella and, once all five are in, hits the candies on
 * the board. initWithKind hides the five pieces, and destroy shows the piece of each new colour.
 * The piece's visibility is the record that its colour is in, and piecesLeft counts the rest. The
 * fifth piece makes the board busy, and after the last shake goOff starts the burst, removes the
 * umbrella and gives the hits their delays. The busy count raised in destroy is lowered by
 * showBurst, so each path through it must lower it once.
 */
#include "candy/UmbrellaCandySprite.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/ObstacleKit.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "pro/List.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundFill = 19;
constexpr int kSoundBurstBuild = 21;
constexpr int kSoundBurst = 0;
constexpr const char* kBurstEffect = "effect/explode_umbrella.csb";
constexpr float kShadeTime = 3.0f;
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
constexpr uint8_t kShadeOpacity = 100;
constexpr float kRingStep = 0.06f;
constexpr int kBurstScore = 600;
// The burst's own timing.
constexpr float kOuterResume = 2.3f;
// These times all count from the moment the burst is set up, not from one another: the second
// inner change, at 2.5 s, comes 0.125 s before the hits begin at 2.625 s.
constexpr float kGlowSpinAt = 1.3f;
constexpr float kGlowSpin = 500.0f;
constexpr float kInnerFirstAt = 1.0f;
constexpr float kInnerFirstLife = 0.25f;
constexpr float kInnerSecondAt = 2.5f;
constexpr float kInnerSecondLife = 0.2f;

void later(engine::Node* node, float delay, std::function<void()> fn) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))));
}

} // namespace

bool UmbrellaCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!BigCandySprite::initWithKind(k, b)) return false;
    // Umbrellas come back from a pool, so pointers into an earlier picture and the old count are
    // wiped before the early return below. A block whose level is not 0 keeps null pieces and a
    // count of 0.
    std::fill(std::begin(pieces), std::end(pieces), nullptr);
    piecesLeft = 0;
    if (kind.level != 0) return true;
    piecesLeft = kPieces;
    engine::Node* empty = image ? pro::Util::getChildByName(image, "empty") : nullptr;
    for (int i = 0; i < kPieces; ++i) {
        pieces[i] = empty ? pro::Util::getChildByName(empty, ObstacleKit::format("piece_%d", i)) : nullptr;
        if (pieces[i]) pieces[i]->setVisible(false);
    }
    return true;
}

void UmbrellaCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile,
                                  CandyColor hitColor) {
    if (passToMaster(uid, reason, score, withTile, hitColor) || destroyed) return;
    const int c = int(hitColor);
    // Colours 1 to 5 map to pieces 0 to 4; any other value, or a piece the picture lacks, gives
    // null, and the hit then only wobbles the umbrella.
    engine::Node* piece = c >= 1 && c <= kPieces ? pieces[c - 1] : nullptr;
    if (reason != ExplosionReason::Neighbor || !piece || piece->isVisible()) {
        playAnim("hit", false, {});
        processDelayedDestroy();
        return;
    }
    playSound(kSoundFill);
    piece->setVisible(true);
    if (--piecesLeft > 0) {
        playAnim("shake", false, {});
        processDelayedDestroy();
        return;
    }
    // Set before the wait, so that hits landing during the last shake return at the top and cannot
    // start a second burst.
    destroyed = true;
    if (board) ++board->busyCount;
    // It goes off once its last shake has played: the rules wait the shake's own length.
    const auto* shake = timeline ? timeline->findAnimation("shake") : nullptr;
    if (!shake) {
        goOff(uid, withTile);
        return;
    }
    playAnim("shake", false, {});
    const float step = engine::Director::getInstance().getAnimationInterval();
    runLater(engine::Timeline::secondsToPlay(*timeline->getData(), shake->start, shake->end, step),
             [this, uid, withTile] { goOff(uid, withTile); });
}

void UmbrellaCandySprite::goOff(int uid, bool withTile) {
    Board* b = board;
    if (!b) return;
    // The burst is placed at the umbrella's position, so it is shown before the block is removed;
    // the row and column are copied first for the same reason.
    showBurst(b);
    const int fromRow = row, fromCol = col;
    removeBlock(true);
    pro::List<CandySprite*> all;
    b->getAliveCandies(
        [](Cell*, CandySprite* c) {
            return c->isExplodable() && (c->state == Converted || c->state == Idle);
        },
        all, true);
    for (CandySprite* candy : all) {
        // The hits spread outward as a ring: a candy 3 rows and 4 columns away is at distance 5
        // and is hit after 2.625 + 5 * 0.06 = 2.925 s.
        const float d = std::hypot(float(candy->row - fromRow), float(candy->col - fromCol));
        candy->destroyDelay(kBurstDelay + kRingStep * d, uid, ExplosionReason::ColorBlast, kBurstScore,
                            withTile, CandyColor::None);
    }
}

void UmbrellaCandySprite::showBurst(Board* b) {
    const unsigned build = playSound(kSoundBurstBuild);
    IBoardView* view = BlastPattern::viewOf(b);
    // The board stays busy until the burst has built up; its views outlive the umbrella.
    auto release = [b, build] {
        b->context.sound->stopEffect(build);
        b->context.sound->playEffect(kSoundBurst);
        // Pairs with the increment destroy made when the fifth piece was filled.
        --b->busyCount;
    };
    // With no view there is no burst to wait for, so the board is released at once; goOff still
    // gives the hits their usual delays.
    if (!view) {
        release();
        return;
    }
    // The shade dims the whole screen: its corners are the design area's, in the board's space.
    engine::Node* space = view->getCellLayer();
    const engine::Vec2 from = space->convertToNodeSpace({0.0f, 0.0f});
    const engine::Vec2 to = space->convertToNodeSpace({kDesignWidth, kDesignHeight});
    auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), to.x - from.x, to.y - from.y);
    shade->setOpacity(kShadeOpacity);
    view->showEffect(
        shade, from, 0.0f, 1.0f / view->getNodeScale(),
        engine::Sequence::create(engine::DelayTime::create(kShadeTime), engine::RemoveSelf::create()), 0);
    view->showEffect(
        kBurstEffect,
        [](engine::Node* burst) {
            if (engine::Node* outer = pro::Util::getChildByName(burst, "explose_out")) {
                // The wait runs on burst because outer itself is paused.
                outer->pause();
                later(burst, kOuterResume, [outer] { outer->resume(); });
            }
            if (auto* glow = dynamic_cast<engine::ParticleSystem*>(pro::Util::getChildByName(burst, "glow1")))
                later(burst, kGlowSpinAt, [glow] { glow->setRotatePerSecond(kGlowSpin); });
            // The inner sparks burn shorter as the burst builds up.
            if (auto* inner =
                    dynamic_cast<engine::ParticleSystem*>(pro::Util::getChildByName(burst, "inner"))) {
                later(burst, kInnerFirstAt, [inner] { inner->setLife(kInnerFirstLife); });
                later(burst, kInnerSecondAt, [inner] { inner->setLife(kInnerSecondLife); });
            }
        },
        "", getPosition(), 0.0f, BlastPattern::cellScale(), {}, 2);
    // Timed by the board, since goOff removes the umbrella right after this call.
    b->runLater(kBurstDelay, release);
}
