#include "candy/ColorCandySprite.h"

#include <cstdio>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakBlock = 1;
constexpr float kRemoveDelay = 0.13f;
constexpr float kShrinkTo = 0.06f;
constexpr float kPiecesLife = 1.0f;
constexpr const char* kBreakEffect = "effect/explode_simple.csb";
constexpr const char* kPieceTexture = "images/particlePieces/mission - block_%d.png";

void showPieces(IBoardView* view, const engine::Vec2& pos, CandyColor color) {
    SpawnManager* factory = SpawnManager::getInstance();
    auto* pieces =
        dynamic_cast<engine::ParticleSystem*>(factory->spawnEffect(EffectType::CandyDie, CandyColor::None));
    if (!pieces) return;
    pieces->resetSystem();
    char texture[128];
    std::snprintf(texture, sizeof texture, kPieceTexture, int(color) - 1);
    pieces->setTexture(engine::TextureCache::getInstance().addImage(texture));
    auto* giveBack = engine::CallFunc::create([factory, pieces] {
        pieces->removeFromParent();
        factory->returnEffect(pieces);
    });
    view->showEffect(pieces, pos, 0.0f, BlastPattern::cellScale(),
                     engine::Sequence::create(engine::DelayTime::create(kPiecesLife), giveBack), 0);
}

} // namespace

float ColorCandySprite::destroyByFunction(int, ExplosionReason, bool countsForGoal, bool, CandyColor) {
    // A candy a goal still takes flies to the goal bar instead of breaking.
    if (countsForGoal) return kRemoveDelay;
    pro::SoundManager::playEffectSound(kSoundBreakBlock);
    if (IBoardView* view = BlastPattern::viewOf(board)) {
        const engine::Vec2 pos = board->getCellPos(float(row), float(col));
        engine::Node* flash =
            pro::Util::loadCsb(kBreakEffect, "", false, [](engine::Node* node, engine::Timeline* t) {
                t->setLastFrameCallback([node] { node->removeFromParent(); });
            });
        view->showBelowEffect(flash, pos, 0.0f, BlastPattern::cellScale(), nullptr, 0);
        showPieces(view, pos, kind.color);
    }
    runAction(engine::ScaleBy::create(kRemoveDelay, kShrinkTo));
    return kRemoveDelay;
}
