// The booster flow of the gameplay scene: a booster button is tapped, the board dims, the player
// picks a candy and the board applies the booster. The booster table and the buttons' stock belong
// to the booster manager; until it exists a tap only names the button in the trace.
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"

void GamePlayScene::onBoosterButton(int index) {
    engine::Director::getInstance().trace("booster " + std::to_string(index + 1) + " pending");
}

void GamePlayScene::onStartBoosterUse() {
    dimLayer->setVisible(true);
    matchLayer->boosterSelecting = true;
    boosterStep = 1;
}

void GamePlayScene::onSelectBoosterCandy(CandySprite* candy) {
    firstCandy = candy;
    useBooster();
}

void GamePlayScene::useBooster() {
    if (!matchLayer->useBooster(selectedBooster, firstCandy, secondCandy, [this] { onEndBoosterUse(); }))
        onEndBoosterUse();
}

void GamePlayScene::onEndBoosterUse() {
    dimLayer->setVisible(false);
    matchLayer->boosterSelecting = false;
    selectedBooster = BoosterType::None;
    boosterStep = 0;
    firstCandy = secondCandy = nullptr;
}
