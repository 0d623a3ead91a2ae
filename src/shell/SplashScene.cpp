/*
 * Shows the splash layout, loads the game's shared resources in one blocking step, and then fades
 * to the start scene. init() sets two things going: a repeating tick that runs updateLoad(), and a
 * delayed call of loadPlistFiles(). They meet in the loaded flag, which speeds the bar up and is
 * needed, together with a full bar, before the scene leaves. loadResources() is static and touches
 * no member of the scene, so it also works without a splash.
 */
#include "shell/SplashScene.h"

#include "bridge/AdsControl.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/LoadingBar.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "pro/Math.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"
#include "shell/LayerScene.h"
#include "shell/StartScene.h"

namespace {

constexpr const char* kLayout = "dialog/SplashScene.csb";
constexpr const char* kTickKey = "updateLoad";
constexpr int kFull = 100;
// The bar's steps: slow while loading, fast once loaded. It shows no real progress.
constexpr int kLoadingStep = 3;
// At 8 to 15 a tick an empty bar needs 7 to 13 ticks to fill, which is 1.4 to 2.6 seconds at the
// 0.2 second interval.
constexpr int kLoadedStepMin = 8;
constexpr int kLoadedStepMax = 15;
// Players this far in see a full-screen advertisement as the game opens.
constexpr int kFirstInterstitialLevel = 31;

} // namespace

const char* const SplashScene::kSheetFiles[kSheetCount] = {
    "images/plist/img_atlas1.plist", "images/plist/img_atlas2.plist", "images/plist/img_candy.plist",
    "images/plist/img_effect.plist", "images/plist/img_mapnav.plist", "images/plist/img_tex_map.plist",
    "images/plist/img_UI.plist",     "images/plist/map.plist",
};

engine::Scene* SplashScene::createScene() {
    return makeLayerScene<SplashScene>();
}

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene();
    return engine::autoreleaseIf(layer, layer->init());
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    setName("SplashScene");
    engine::Node* root = pro::Util::loadCsb(kLayout, "", true);
    addChild(root);
    loadingBar = dynamic_cast<engine::LoadingBar*>(pro::Util::getChildByName(root, "loadingbar"));
    if (loadingBar) loadingBar->setPercent(0);
    counter = 0;
    loaded = false;
    schedule([this](float dt) { updateLoad(dt); }, kTickInterval, kTickKey);
    // The short wait gives the splash a chance to appear before loading holds up the main thread.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLoadDelay),
                                       engine::CallFunc::create([this] { loadPlistFiles(); })));
    return true;
}

void SplashScene::loadPlistFiles() {
    loadResources();
    loaded = true;
}

void SplashScene::loadResources() {
    pro::Math::randomize();
    pro::SoundManager::preloadSounds();
    pro::LevelManager::getInstance();
    // The sheets first: the candy factory's pools are pictured from them as they are filled.
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheetFiles)
        cache.addSpriteFramesWithFile(sheet);
    SpawnManager::getInstance()->preloadResources();
}

void SplashScene::updateLoad(float) {
    // The last step may pass kFull, as 95 + 15 = 110 does. The return below puts off leaving until
    // the next tick, so the filled bar stays up for a moment.
    if (_percent < kFull) {
        _percent += loaded ? engine::Random::randomInt(kLoadedStepMin, kLoadedStepMax) : kLoadingStep;
        if (loadingBar) loadingBar->setPercent(float(_percent));
        return;
    }
    // A full bar is not enough to leave: at 3 a tick it fills after 34 ticks, and later ticks end
    // here until the flag is set.
    if (!loaded) return;
    unschedule(kTickKey);
    if (GameData::getInstance()->topLevel >= kFirstInterstitialLevel) AdsControl::delayFullAds(0, 0);
    engine::Scene* next = StartScene::createScene();
    if (next) engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kFadeTime, next));
}
