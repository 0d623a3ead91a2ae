#include "shell/StartScene.h"

#include "engine/platform/Log.h"
#include "engine/ui/Widget.h"
#include "pro/Util.h"
#include "shell/LayerScene.h"

namespace {

constexpr const char* kLayout = "dialog/GameStartingScene.csb";

} // namespace

engine::Scene* StartScene::createScene() {
    return makeLayerScene<StartScene>();
}

StartScene* StartScene::create() {
    auto* layer = new StartScene();
    return engine::autoreleaseIf(layer, layer->init());
}

bool StartScene::init() {
    if (!Layer::init()) return false;
    setName("StartScene");
    engine::Node* root = pro::Util::loadCsb(kLayout, "", true);
    addChild(root);
    if (auto* play = dynamic_cast<engine::Widget*>(pro::Util::getChildByName(root, "btnPlay")))
        play->addClickEventListener([this](engine::Widget*) { onPlay(); });
    return true;
}

void StartScene::onPlay() {
    // The level map takes over here once it exists: replace the running scene by
    // LevelSelectScene::createScene() with a fade of kFadeTime seconds.
    engine::log("StartScene: Play pressed; the level map is not part of the game yet");
}
