/*
 * Shows one of three loading pictures for a short time and then fades to the level map. init()
 * builds the layout, puts in a randomly drawn picture, refreshes the shared map scene and only
 * then starts the frame updates. update() adds up the frame times until kShowTime is reached and
 * hands over to the map's scene.
 */
#include "shell/GameLoadingScene.h"

#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "meta/LevelSelectScene.h"
#include "pro/Util.h"
#include "shell/LayerScene.h"

const char* szLoadingHintNames[kLoadingHintCount] = {
    "images/background/back_loading0.jpg",
    "images/background/back_loading1.jpg",
    "images/background/back_loading2.jpg",
};

namespace {

constexpr const char* kLayout = "dialog/GameLoadingScene.csb";

} // namespace

engine::Scene* GameLoadingScene::createScene() {
    return makeLayerScene<GameLoadingScene>();
}

GameLoadingScene* GameLoadingScene::create() {
    auto* layer = new GameLoadingScene();
    return engine::autoreleaseIf(layer, layer->init());
}

bool GameLoadingScene::init() {
    if (!Layer::init()) return false;
    setName("GameLoadingScene");
    engine::Node* root = pro::Util::loadCsb(kLayout, "", true);
    if (auto* image = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(root, "image"))) {
        image->setTexture(szLoadingHintNames[engine::Random::randomInt(0, kLoadingHintCount - 1)]);
        image->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    }
    addChild(root);
    // The map is made ready behind this screen.
    LevelSelectScene::getInstance()->refresh(false);
    elapsed = 0.0f;
    scheduleUpdate();
    return true;
}

void GameLoadingScene::update(float dt) {
    elapsed += dt;
    if (elapsed < kShowTime) return;
    // Stopped before the switch is asked for, since elapsed stays past kShowTime and a further
    // update would replace the scene again.
    unscheduleUpdate();
    if (engine::Scene* map = LevelSelectScene::getInstance()->getScene())
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kFadeTime, map));
}
