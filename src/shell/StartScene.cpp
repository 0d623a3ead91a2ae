/*
 * Shows the title layout and, on a click on Play, fades to a newly created level map. init() ties
 * the button to onPlay(), which makes the switch; a layout without btnPlay still comes up, but
 * then nothing here leads on.
 */
#include "shell/StartScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Widget.h"
#include "meta/LevelSelectScene.h"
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
    // When no map scene can be made the title screen stays as it is.
    if (engine::Scene* map = LevelSelectScene::createScene())
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kFadeTime, map));
}
