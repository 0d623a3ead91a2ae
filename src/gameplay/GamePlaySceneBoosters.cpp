// The booster flow of the gameplay scene: a booster button is tapped, the board dims, the player
// picks a candy and the board applies the booster; the stock goes down as it is spent. A booster
// is not a move. Without stock the tap opens the shop instead.
#include "engine/scene/LayerColor.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "meta/BoosterBuyDialog.h"
#include "meta/BoosterExplainDialog.h"
#include "meta/GameData.h"
#include "pro/SoundManager.h"

namespace {

constexpr int kClickSound = 26;
constexpr int kGetItemSound = 35;
// The booster waits for its candy.
constexpr int kAimingStep = 2;

} // namespace

void GamePlayScene::buildBoosterItem(int slot, engine::Node* node) {
    BoosterItem& item = boosterItems[slot];
    item.initWithType(boosterManager->getInGameItemType(slot), node);
    item.canUse = [this](BoosterItem* tapped) {
        return matchLayer->controller().canUseBooster(tapped->type);
    };
    item.onClick = [this](BoosterItem* tapped, bool select) { return onBoosterClick(tapped, select); };
    gameData->boosterListeners[int(item.type)] = [&item] { item.refresh(); };
}

bool GamePlayScene::onBoosterClick(BoosterItem* item, bool select) {
    if (!select) {
        onEndBoosterUse();
        return true;
    }
    if (selectedBooster != BoosterType::None && selectedBooster != item->type) onEndBoosterUse();
    if (boosterStep != 0 || !matchLayer->controller().canUseBooster(item->type)) return false;
    pro::SoundManager::playEffectSound(kClickSound);
    if (gameData->boosterCounts[int(item->type)] > 0) {
        selectedBooster = item->type;
        onStartBoosterUse();
        return true;
    }
    if (BoosterBuyDialog* shop = BoosterBuyDialog::create()) {
        shop->initWithType(item->type);
        showPopup(shop, kGetItemSound);
    }
    return false;
}

void GamePlayScene::onStartBoosterUse() {
    dimLayer->setVisible(true);
    if (BoosterExplainDialog* explain = BoosterExplainDialog::create()) {
        explain->initWithType(selectedBooster);
        explain->show(this, kDialogZOrder);
    }
    matchLayer->controller().setBoosterSelecting(true);
    boosterStep = kAimingStep;
}

void GamePlayScene::onSelectBoosterCandy(CandySprite* candy) {
    // Once the board has taken the booster, further taps wait for it: ending the use early would
    // let swaps in while it still fires.
    if (selectedBooster == BoosterType::None || boosterStep != kAimingStep ||
        matchLayer->controller().isBoosterRunning())
        return;
    firstCandy = candy;
    useBooster();
}

void GamePlayScene::useBooster() {
    const BoosterType type = selectedBooster;
    if (type == BoosterType::None) return;
    // Spent only when the board takes it: a booster the board refuses stays in stock.
    if (matchLayer->controller().useBooster(type, firstCandy, secondCandy, [this] { onEndBoosterUse(); }))
        gameData->decBoosterCount(type);
    else
        onEndBoosterUse();
}

void GamePlayScene::onEndBoosterUse() {
    dimLayer->setVisible(false);
    if (BoosterExplainDialog::_instance) BoosterExplainDialog::_instance->close();
    if (selectedBooster != BoosterType::None)
        for (BoosterItem& item : boosterItems)
            if (item.type == selectedBooster) item.setSelected(false);
    selectedBooster = BoosterType::None;
    boosterStep = 0;
    firstCandy = secondCandy = nullptr;
    matchLayer->controller().setBoosterSelecting(false);
}
