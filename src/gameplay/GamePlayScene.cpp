/*
 * Runs one attempt at a level, from building the screen to leaving it. The level reports goals,
 * moves and score through listeners that update the top bar, and the landing that completes the
 * goals stores the win. A scheduled step watches the play flags shared with the playing layer's
 * controller and, once the attempt has ended and nothing is paused, moves on to the win dialog or
 * the map. Dialog callbacks lead back into continue, retry, next level or quit. Each way out first
 * detaches the listeners, because the level and the scene can outlive one another.
 */
#include "gameplay/GamePlayScene.h"

#include "bridge/AdsControl.h"
#include "bridge/GGBridge.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/KeyCode.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Widget.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "pro/Localization.h"
#include "pro/Popup.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

// These three are shared by all gameplay scenes. The layer maker and the bar switch are read while
// a scene is being built, so they must be set before createScene.
std::function<void(const LevelOutcome&)> GamePlayScene::outcomeListener;
std::function<MatchGameLayer*()> GamePlayScene::playingLayerMaker;
bool GamePlayScene::withBars = true;

namespace {

constexpr int kGameMusic = 1;      // "music/Bgm2.ogg"
constexpr int kClickSound = 26;    // "music/Click-Button.mp3"
constexpr int kFiveLeftSound = 29; // "music/Pop-5Move.mp3"
constexpr int kPopupSound = 31;    // "music/Pop-Common.mp3"
constexpr int kCompleteSound = 32; // "music/Pop-Complete.mp3"
constexpr int kFailedSound = 34;   // "music/Pop-Failed.mp3"
// The same value, -1, means the common popup sound in showPopup. Here it means silence and applies
// to showEffect only.
constexpr int kNoSound = -1;
// Back to front. Dialogs are shown at kDialogZOrder, 6, and so lie above the effects at 4.
constexpr int kBgZ = 0, kDimZ = 1, kMatchZ = 2, kBarZ = 3, kEffectZ = 4;
constexpr float kMatchRise = 45.0f;
constexpr uint8_t kDimOpacity = 150;
constexpr float kSceneFade = 1.0f;
constexpr float kWinDialogDelay = 0.2f;
// Players up to this top level see an interstitial before the win dialog.
constexpr int kLastLevelWithWinAd = 8;
// Also tells whether play has begun: startGame schedules under this key, and onDeveloperKey asks
// for it.
constexpr const char* kStepKey = "game_step";

enum UmEvent { UmStarted = 0, UmWon = 1, UmLost = 2 };

// Takes node out of its layout (keeping it alive) so it can be placed elsewhere.
engine::Node* detach(engine::Node* node) {
    if (!node) return nullptr;
    // The parent may hold the last reference, so the node is retained before removal. autorelease
    // then gives that reference back later, so the caller must add the node to a new parent soon.
    node->retain();
    node->removeFromParent();
    node->autorelease();
    return node;
}

} // namespace

engine::Scene* GamePlayScene::createScene() {
    if (!pro::LevelManager::getInstance()->currentLevel) {
        engine::log("GamePlayScene: there is no current level to play");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new GamePlayScene();
    // A failed init returns null just as a missing level does, so callers have one case to check.
    if (!engine::autoreleaseIf(layer, layer->init())) return nullptr;
    scene->addChild(layer);
    return scene;
}

GamePlayScene* GamePlayScene::fromScene(engine::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    // createScene adds the gameplay layer as the first child. The cast turns any other kind of
    // scene into null.
    return dynamic_cast<GamePlayScene*>(scene->getChildren()[0]);
}

GamePlayScene::~GamePlayScene() {
    // However the scene went, the stock listeners must not call into its booster buttons.
    if (GameData::hasInstance())
        for (const BoosterItem& item : boosterItems)
            GameData::getInstance()->boosterListeners[int(item.type)] = {};
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool GamePlayScene::init() {
    if (!pro::ScaledLayer::init()) return false;
    setName("GamePlayScene");
    levelManager = pro::LevelManager::getInstance();
    spawnManager = SpawnManager::getInstance();
    gameData = GameData::getInstance();
    localization = pro::Localization::getInstance();
    boosterManager = BoosterManager::getInstance();
    pro::SoundManager::playBgMusic(kGameMusic);
    level = levelManager->currentLevel;
    // The reset comes before buildChildren so that the bars and the playing layer are set up from
    // a fresh level, not from the state a previous attempt left.
    level->reset();
    buildChildren();
    // Possible only after buildChildren, since the flags live in the playing layer's controller.
    // The attempt stays paused until startGame clears them.
    playState()._isPaused = true;
    if (AutoPlayer::isEnabled()) {
        autoPlayer = AutoPlayer::create(this);
        addChild(autoPlayer);
    }
    // startGame is handed over as a callback, so the step that ends an attempt is not scheduled
    // before the controller calls it.
    matchLayer->controller().startLevel([this] { startGame(); });
    GGBridge::sendUMEvent(level->index, UmStarted);
    return true;
}

void GamePlayScene::buildChildren() {
    // Without the bars every part below finds no node and stands aside.
    engine::Node* layout = withBars ? pro::Util::loadCsb("dialog/GameScene.csb") : nullptr;
    // The loaded layout serves only as a source of parts: each is detached and added here with its
    // own depth and anchoring.
    if (engine::Node* bg = detach(pro::Util::getChildByName(layout, "bg"))) addChild(bg, kBgZ);
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), 720.0f, 1280.0f);
    dimLayer->setVisible(false);
    addChild(dimLayer, kDimZ);

    topBar = detach(pro::Util::getChildByName(layout, "top_bar"));
    if (topBar) {
        // The authored position is read first and passed on, so the bar keeps its place in the
        // layout while being anchored to the top edge.
        const engine::Vec2 at = topBar->getPosition();
        addChildLayout(topBar, pro::ScaleNone, at, pro::AnchorTop, pro::HorizontalAnchor(0), kBarZ);
    }
    targetBar.initWithLevel(level, topBar);
    connectLevelListeners();
    character.initWithScene(this, pro::Util::getChildByName(topBar, "character"));

    bottomBar = detach(pro::Util::getChildByName(layout, "bottom_bar"));
    if (bottomBar) {
        const engine::Vec2 at = bottomBar->getPosition();
        addChildLayout(bottomBar, pro::ScaleNone, at, pro::AnchorBottom, pro::HorizontalAnchor(0), kBarZ);
    }
    buildBottomBar();

    // The layer is needed by playState, so nothing may read the play flags before this point.
    matchLayer = playingLayerMaker ? playingLayerMaker() : MatchGameLayer::create();
    addChildLayout(matchLayer, pro::ScaleFit, engine::Vec2(gMatchCenterPos.x, gMatchCenterPos.y + kMatchRise),
                   pro::VerticalAnchor(0), pro::HorizontalAnchor(0), kMatchZ);
    matchLayer->initWithLevel(level, this);

    effectNode = engine::Layer::create();
    effectNode->setPositionIsOrigin(true);
    effectNode->setPosition(0.0f, 0.0f);
    addChild(effectNode, kEffectZ);
}

void GamePlayScene::connectLevelListeners() {
    level->targetListener = [this](int index, int remaining) {
        // The bar is updated before the success test, so it already shows the last goal as met
        // when the win is stored. Index 0 is traced as goal 1.
        targetBar.updateTarget(index, remaining);
        // Goals are numbered by their slot on the bar, 1..4.
        engine::Director::getInstance().trace("goal " + std::to_string(index + 1) + " remaining " +
                                              std::to_string(remaining));
        // The landing that meets the last goal wins the level: it is stored at once.
        if (level->isSuccess()) storeWin();
    };
    level->bonusGoldListener = [this](int coins) { winRecord.payCoins(coins); };
    level->movesListener = [this](int) { targetBar.updateMoveTime(); };
    level->scoreListener = [this](int score) { targetBar.updateScore(score); };
}

void GamePlayScene::buildBottomBar() {
    // Slots 0 to 3 map to the layout nodes booster1 to booster4. The slot count matches the
    // boosterItems array.
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = pro::Util::getChildByName(bottomBar, "booster" + std::to_string(i + 1));
        adjustNodeScale(node, pro::ScaleFit);
        buildBoosterItem(i, node);
    }
    auto* setting = dynamic_cast<engine::Widget*>(pro::Util::getChildByName(bottomBar, "btn_setting"));
    adjustNodeScale(setting, pro::ScaleFit);
    if (setting)
        setting->addClickEventListener([this](engine::Widget* w) {
            pro::SoundManager::playEffectSound(kClickSound);
            pro::Util::doButtonClick(w, [this] { pauseGame(true); });
        });
}

void GamePlayScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    GGBridge::showBanner();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, engine::Event* event) { onKeyReleased(code, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void GamePlayScene::onKeyReleased(int keyCode, engine::Event* event) {
    if (keyCode == engine::KEY_1 || keyCode == engine::KEY_0) {
        onDeveloperKey(keyCode);
        return;
    }
    if (keyCode != engine::KEY_BACK && keyCode != engine::KEY_BACKSPACE) return;
    // Back stops here in every case below, even when it is then ignored, so no later listener acts
    // on the same press.
    event->stopPropagation();
    if (winUnfolding()) {
        fastForwardWin();
        return;
    }
    // While a booster is picked, Back neither pauses nor cancels the pick.
    if (selectedBooster != BoosterType::None) return;
    if (playState()._isPaused)
        resumeGame();
    else
        pauseGame(true);
}

// Developer keys: 1 ends the moves, 0 wins the level, both at the next rest of the board. An
// attempt already decided (its flag is stale until play starts) keeps its outcome: a lost level
// must not be stored as won, nor a won level's bonus cut short.
void GamePlayScene::onDeveloperKey(int keyCode) {
    // Both conditions are needed: before startGame the ended flag may be left over and the step is
    // not yet scheduled, so the keys still work then.
    if (playState()._isEnded && isScheduled(kStepKey)) return;
    if (keyCode == engine::KEY_1) {
        // The count is written directly, so the bar is refreshed by hand on the next line.
        level->remainingMoves = 0;
        targetBar.updateMoveTime();
    } else {
        level->forcedSuccess = true;
    }
}

// --- Play and pause ---

GameState& GamePlayScene::playState() {
    return matchLayer->controller().context.state;
}

const GameState& GamePlayScene::playState() const {
    return matchLayer->controller().context.state;
}

void GamePlayScene::startGame() {
    // Clearing comes before scheduling: a leftover ended flag would otherwise let the first step
    // finish the attempt at once. It also lifts the pause set in init.
    playState().clear();
    schedule([this](float dt) { step(dt); }, kStepKey);
    engine::Director::getInstance().trace("level " + std::to_string(level->index) + " started");
}

void GamePlayScene::pauseNodes() {
    // The flag stops logic that reads it, such as step, while the pause calls stop the nodes. The
    // playing layer is paused by a call of its own, and resumeNodes must mirror every line here.
    playState()._isPaused = true;
    pause();
    matchLayer->pause();
    pro::SoundManager::pauseBgMusic();
}

void GamePlayScene::resumeNodes() {
    playState()._isPaused = false;
    resume();
    matchLayer->resume();
    pro::SoundManager::resumeBgMusic();
}

void GamePlayScene::pauseGame(bool showDialog) {
    // A second request while paused does nothing, so it cannot open another pause dialog.
    if (playState()._isPaused) return;
    pauseNodes();
    if (showDialog) showPauseDlg();
}

void GamePlayScene::resumeGame() {
    // The check makes repeated calls harmless: the pause dialog's continue button and its close
    // listener may both end up here.
    if (playState()._isPaused) resumeNodes();
}

void GamePlayScene::showPopup(pro::Popup* popup, int sound) {
    if (!popup) return;
    // Three cases: kSilentPopup plays nothing, kDefaultPopupSound becomes the common popup sound,
    // and any other number is played as given.
    if (sound != kSilentPopup)
        pro::SoundManager::playEffectSound(sound == kDefaultPopupSound ? kPopupSound : sound);
    popup->show(this, kDialogZOrder);
}

// --- The end of an attempt ---

void GamePlayScene::step(float) {
    const GameState& state = playState();
    // The pause flag holds back the end while a dialog is open, and the bonus flag holds it back
    // until the bonus phase is over.
    if (!state._isEnded || state._isPaused || state._isBonusTime) return;
    if (!level->isSuccess()) {
        // A lost attempt gets here after the lose dialog closes. declineContinue set the ended
        // flag, closing clears the pause flag, and the next step returns to the map.
        endGame();
        return;
    }
    onLevelWon();
}

void GamePlayScene::storeWin() {
    // Stores the score and stars as they stand when the goals are met. onLevelWon raises them
    // later with what the bonus phase added.
    winRecord.recordWin(level->index, level->score, level->getStar());
    catchWinTaps();
}

void GamePlayScene::onLevelWon() {
    winRecord.raiseResult(level->score, level->getStar());
    traceOutcome(true);
    // Besides stopping the board, the pause keeps step from reporting the same win again on the
    // next frame.
    if (!playState()._isPaused) pauseNodes();
    // A top level of 9 or more goes straight to the dialog. At 8 or below an interstitial is
    // requested first and the dialog follows 0.2 seconds later.
    if (gameData->topLevel > kLastLevelWithWinAd) {
        showWinDlg();
        return;
    }
    AdsControl::delayFullAds(0.0f, 0);
    // This scene was just paused, so the delay runs on a fresh child added after the pause. The
    // last action removes that child again.
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kWinDialogDelay),
                                              engine::CallFunc::create([this] { showWinDlg(); }),
                                              engine::RemoveSelf::create()));
}

void GamePlayScene::traceOutcome(bool won) {
    // The first outcome told stands. Later calls in the same attempt neither trace nor reach the
    // listener.
    if (outcomeTold) return;
    outcomeTold = true;
    LevelOutcome outcome;
    outcome.level = level->index;
    outcome.won = won;
    outcome.score = level->score;
    // A loss reports 0 stars and 0 moves left, whatever score was reached. The score and the swaps
    // made are reported either way.
    outcome.stars = won ? level->getStar() : 0;
    outcome.movesLeft = won ? matchLayer->controller().getMovesLeftAtWin() : 0;
    outcome.moves = matchLayer->controller().getMovesMade();
    std::string line = "level " + std::to_string(outcome.level);
    if (won)
        line += " won score " + std::to_string(outcome.score) + " stars " + std::to_string(outcome.stars) +
                " moves-left " + std::to_string(outcome.movesLeft);
    else
        line += " failed score " + std::to_string(outcome.score);
    engine::Director::getInstance().trace(line);
    if (outcomeListener) outcomeListener(outcome);
}

void GamePlayScene::onGameFailed() {
    // Only the flag is set here, not the full pauseNodes, so continueWithMoves can return to play
    // by clearing that flag alone.
    playState()._isPaused = true;
    // A failure already marked as final gets no continue offer and goes straight to the lose
    // dialog.
    if (level->forcedFailure) {
        playState()._isEnded = true;
        showRetryDlg();
        return;
    }
    // Counted before the test below, so the first offer sees 1 and may show the video button. A
    // second failure sees 2 and never does.
    ++level->continueCount;
    const bool offerVideo = level->continueCount == 1 && GGBridge::hasRewardVideoAds();
    pro::Popup* dialog = GameDialogs::createOutOfMoveDialog(
        level, offerVideo, [this](int moves) { continueWithMoves(moves); }, [this] { declineContinue(); });
    openFlowDialog(LevelFlow::OutOfMoves, dialog, kPopupSound);
}

void GamePlayScene::declineContinue() {
    level->forcedFailure = true;
    // Set while the pause flag is still up, so step does not act on it until the lose dialog has
    // been closed.
    playState()._isEnded = true;
    showRetryDlg();
}

void GamePlayScene::continueWithMoves(int moves) {
    level->incRemainMove(moves);
    // Cleared so that running out of moves again leads to a new offer instead of directly to the
    // lose dialog.
    level->forcedFailure = false;
    playState()._isPaused = false;
}

void GamePlayScene::showRetryDlg() {
    traceOutcome(false);
    // Answered at once while the dialog does not exist, the flow may already have left the level.
    const int number = level->index;
    // Closing does not leave the level itself. It clears the pause flag, and step then sees an
    // ended, unsuccessful attempt and calls endGame.
    pro::Popup* dialog = GameDialogs::createLoseDialog(
        level, [this] { restartGame(); }, [this] { playState()._isPaused = false; });
    openFlowDialog(LevelFlow::Lose, dialog, kFailedSound);
    GGBridge::sendUMEvent(number, UmLost);
}

void GamePlayScene::showWinDlg() {
    // Kept before the dialog opens: if the flow is answered at once with the next level,
    // startNextLevel sets level to null and it could not be read for the event below.
    const int number = level->index;
    pro::Popup* dialog = GameDialogs::createWinDialog(
        level, [this] { startNextLevel(); }, [this] { restartGame(); }, [this] { endGame(); });
    openFlowDialog(LevelFlow::Win, dialog, kCompleteSound);
    GGBridge::sendUMEvent(number, UmWon);
}

void GamePlayScene::showPauseDlg() {
    pro::Popup* dialog = GameDialogs::createPauseDialog([this] { resumeGame(); }, [this] { endGame(); });
    if (dialog) dialog->onCloseListener = [this] { resumeGame(); };
    openFlowDialog(LevelFlow::Pause, dialog, kSilentPopup);
}

// --- Leaving the level ---

// Leaving pauses this scene's nodes even when the flags say paused already (a dialog may clear them
// while the next scene fades in).
void GamePlayScene::restartGame() {
    pauseNodes();
    // Must precede createScene. The new scene connects its own listeners to the same level object
    // on a retry, and clearing them afterwards would cut the new scene off.
    onDestroy();
    if (engine::Scene* next = createScene())
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kSceneFade, next));
}

void GamePlayScene::endGame() {
    pauseNodes();
    onDestroy();
    // Retry and next level replace the scene on top of the stack, so a single pop uncovers what
    // lay below it however many attempts were played.
    engine::Director::getInstance().popScene();
    LevelSelectScene::getInstance()->refresh(true);
}

void GamePlayScene::startNextLevel() {
    // The next level replaces (deletes) this one.
    onDestroy();
    level = nullptr;
    targetBar.level = nullptr;
    // On success the manager's current level is the new one, which restartGame's createScene picks
    // up. With no next level the player returns to the map.
    if (levelManager->gotoNextLevel())
        restartGame();
    else
        endGame();
}

// The level may outlive this scene (the map keeps it current) or be deleted before it (the next
// level replaces it), so its listeners into this scene go now.
void GamePlayScene::onDestroy() {
    for (auto& listener : gameData->boosterListeners)
        listener = {};
    // A landing after this would count for a level no longer played, on a board about to go.
    const std::vector<engine::Node*> effects = effectNode->getChildren();
    for (engine::Node* node : effects)
        if (auto* candy = dynamic_cast<CandySprite*>(node)) candy->abandonFlight();
    if (!level) return;
    level->targetListener = {};
    level->movesListener = {};
    level->scoreListener = {};
    level->bonusGoldListener = {};
}

// --- Effects ---

void GamePlayScene::showEffect(const std::string& file, const std::string& animation, bool loop,
                               std::function<void()> onFinished, int sound) {
    if (sound != kNoSound) pro::SoundManager::playEffectSound(sound);
    engine::Node* node =
        pro::Util::loadCsb(file, animation, loop, [onFinished](engine::Node*, engine::Timeline* t) {
            // The callback is attached to the timeline's last frame, and only when one was given.
            // With an empty onFinished the animation just plays.
            if (onFinished) t->setLastFrameCallback(onFinished);
        });
    effectNode->addChild(node);
}

void GamePlayScene::showFiveLeftEffect() {
    showEffect("effect/five_left.csb", "", false, {}, kFiveLeftSound);
}
