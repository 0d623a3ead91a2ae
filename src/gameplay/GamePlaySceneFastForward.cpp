// Hurrying a won level on to its win dialog: the player who taps (or presses Back) after the
// winning move need not wait for the celebration and the bonus phase to play out at their pace.
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"

namespace {

// Over the board and both bars, under the dialogs.
constexpr int kTapCatcherZ = GamePlayScene::kDialogZOrder - 1;
constexpr const char* kTapCatcherName = "win_tap_catcher";
constexpr const char* kTapCatcherCheck = "win-tap-catcher";

} // namespace

bool GamePlayScene::winUnfolding() const {
    return level && playState()._isEnded && level->isSuccess() && !outcomeTold;
}

void GamePlayScene::fastForwardWin() {
    if (!winUnfolding()) return;
    engine::Director& director = engine::Director::getInstance();
    if (director.isFastForwarding()) return;
    // The condition holds the scene: a scene that has gone ends the hurry instead of being read.
    engine::RefPtr<GamePlayScene> self(this);
    director.setFastForward(kWinFastForward, [self] { return self->isRunning() && self->winUnfolding(); });
}

void GamePlayScene::catchWinTaps() {
    if (getChildByName(kTapCatcherName)) return;
    engine::Layer* catcher = engine::Layer::create();
    catcher->setName(kTapCatcherName);
    addChild(catcher, kTapCatcherZ);
    auto* taps = engine::EventListenerTouchOneByOne::create();
    taps->setSwallowTouches(true);
    taps->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        fastForwardWin();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(taps,
                                                                                                catcher);
    // Gone once the win dialog is due, so the dialogs and the next level take their taps again.
    catcher->schedule(
        [this, catcher](float) {
            if (winUnfolding()) return;
            engine::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(catcher);
            catcher->removeFromParent();
        },
        kTapCatcherCheck);
}
