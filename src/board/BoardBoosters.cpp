#include "board/Board.h"

#include <memory>

#include "board/CandyList.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"

// What the four boosters the player aims at a candy do to the board.

namespace {

constexpr const char* kBoosterEffect = "effect/use_booster.csb";
constexpr int kBoosterEffectZ = 4;
// The playing layer's booster flag is cleared this long after the booster fired.
constexpr float kBoosterSettleTime = 0.1f;

// The pattern a rainbow booster fires on a special target (which it absorbs); Default for others.
CandyFunction rainbowBoosterFunction(CandyType target) {
    switch (target) {
    case CandyType::Horizontal:
    case CandyType::Vertical:
        return CandyFunction::HorizontalLine;
    case CandyType::Rainbow:
        return CandyFunction::AllBoard;
    case CandyType::Bomb:
        return CandyFunction::BombPattern;
    default:
        return CandyFunction::Default;
    }
}

} // namespace

CandySprite* Board::makeBoosterCandy(BoosterType type, CandySprite* target) {
    SpawnManager* factory = context.spawner;
    const CandyColor color = target->kind.color;
    switch (type) {
    case BoosterType::CrossLines: {
        CandySprite* lines = factory->spawnCandySprite({CandyType::Horizontal, color, 0}, this);
        if (!lines) return nullptr;
        lines->function = CandyFunction::Cross;
        lines->setVisible(false);
        return lines;
    }
    case BoosterType::Bomb:
        return factory->spawnCandySprite({CandyType::Bomb, color, 0}, this);
    case BoosterType::Rainbow: {
        CandySprite* rainbow = factory->spawnCandySprite({CandyType::Rainbow, CandyColor::None, 0}, this);
        if (!rainbow) return nullptr;
        rainbow->targetColor = color;
        rainbow->function = rainbowBoosterFunction(target->kind.type);
        if (rainbow->function != CandyFunction::Default) target->function = CandyFunction::Absorbed;
        return rainbow;
    }
    default:
        return nullptr;
    }
}

bool Board::useBooster(BoosterType type, CandySprite* target, CandySprite*, Callback callback) {
    clearHints(true);
    if (!target || !layer) {
        engine::log("board %d: booster %d has no %s; it ends at once", index, int(type),
                    target ? "view" : "target");
        if (turns) turns->setBoosterRunning(false);
        if (callback) callback();
        return true;
    }
    CandySprite* booster = makeBoosterCandy(type, target);
    const engine::Vec2 p = getCellPos(float(target->row), float(target->col));
    layer->showEffect(kBoosterEffect, "", p, 1.0f, {}, kBoosterEffectZ);
    // It fires when its effect has played: the rules wait the effect's own length.
    const float played = engine::Timeline::secondsToPlay(
        kBoosterEffect, engine::Director::getInstance().getAnimationInterval());
    auto token = std::make_shared<char>(); // an owner of its own, as the effect's node was
    runLater(token.get(), played, [this, target, booster, callback, token] {
        fireBooster(target, booster);
        runLater(kBoosterSettleTime, [this, callback] {
            if (turns) turns->setBoosterRunning(false);
            if (callback) callback();
        });
    });
    return true;
}

void Board::fireBooster(CandySprite* target, CandySprite* booster) {
    const int uid = context.generateUid();
    if (booster) {
        // A one-shot special standing in no layer: its pattern fires from the target's cell.
        booster->placedOutside = true;
        booster->row = target->row;
        booster->col = target->col;
        const Cell* cell = target->getCell();
        layer->showEffect(booster, getCellPos(float(target->row), float(target->col)), 0.0f, 1.0f, nullptr,
                          0);
        booster->destroy(uid, ExplosionReason::Booster, 0, cell && cell->getBottomTileFlag(),
                         CandyColor::None);
    }
    target->destroy(uid, ExplosionReason::Booster, 0, false, CandyColor::None);
}
