#include "gameplay/Character.h"

#include <string>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/GameState.h"
#include "gameplay/MatchGameLayer.h"

void Character::initWithScene(GamePlayScene* gameScene, engine::Node* characterNode) {
    scene = gameScene;
    node = characterNode;
    if (!node) return;
    timeline = engine::LayoutReader::createTimeline("dialog/character.csb");
    timeline->setTimeSpeed(kTimeSpeed);
    node->runAction(timeline);
    updateState();
}

bool Character::isHappy() const {
    if (GameState::_isPaused) return false;
    if (GameState::_isBonusTime) return true;
    if (GameState::_isEnded) return false;
    const MatchGameLayer* layer = scene ? scene->matchLayer : nullptr;
    if (layer && layer->controller().getPhase() == PlayPhase::Playing)
        return !layer->controller().checkQuiet();
    return true;
}

void Character::updateState() {
    if (!timeline) return;
    const std::string name =
        (isHappy() ? "happy" : "idle") + std::to_string(engine::Random::randomInt(0, kAnimationCount - 1));
    timeline->clearAnimationEndCallbacks();
    timeline->setAnimationEndCallback(name, [this] { updateState(); });
    timeline->playAnimation(name, false);
}
