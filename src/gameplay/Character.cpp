/*
 * Keeps a scene's character animated to suit the state of play. Each clip plays once, and its end
 * calls updateState again, which judges the mood afresh and picks the next clip at random.
 */
#include "gameplay/Character.h"

#include <string>

#include "board/GameState.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"

void Character::initWithScene(GamePlayScene* gameScene, engine::Node* characterNode) {
    scene = gameScene;
    node = characterNode;
    // Without a node the timeline stays unset, and updateState then does nothing.
    if (!node) return;
    timeline = engine::LayoutReader::createTimeline("dialog/character.csb");
    timeline->setTimeSpeed(kTimeSpeed);
    node->runAction(timeline);
    updateState();
}

bool Character::isHappy() const {
    // Before its playing layer exists the level is not yet in play, which is paused.
    const MatchGameLayer* layer = scene ? scene->matchLayer : nullptr;
    if (!layer) return false;
    const MatchController& match = layer->controller();
    const GameState& state = match.context.state;
    // The order decides: a pause overrides bonus time, and bonus time overrides an ended game.
    if (state._isPaused) return false;
    if (state._isBonusTime) return true;
    if (state._isEnded) return false;
    if (match.getPhase() == PlayPhase::Playing) return !match.checkQuiet();
    return true;
}

void Character::updateState() {
    if (!timeline) return;
    const std::string name =
        (isHappy() ? "happy" : "idle") + std::to_string(engine::Random::randomInt(0, kAnimationCount - 1));
    // Drops the previous clip's callback, so a call made mid-clip leaves one chain running. The
    // new callback holds this, so the object must not move or die while the timeline can still
    // fire it.
    timeline->clearAnimationEndCallbacks();
    timeline->setAnimationEndCallback(name, [this] { updateState(); });
    timeline->playAnimation(name, false);
}
