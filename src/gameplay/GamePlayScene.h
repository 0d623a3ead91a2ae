#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "gameplay/BoosterItem.h"
#include "gameplay/Character.h"
#include "gameplay/IMatchHost.h"
#include "gameplay/TargetBar.h"
#include "gameplay/WinRecorder.h"
#include "level/Vocabulary.h"
#include "pro/Popup.h"
#include "pro/ScaledLayer.h"

namespace engine {
class Event;
class LayerColor;
class Scene;
} // namespace engine
namespace pro {
class LevelManager;
class Localization;
} // namespace pro

class AutoPlayer;
class GameState;
class BoosterManager;
class CandySprite;
class GameData;
class Level;
class MatchGameLayer;
class SpawnManager;

// The dialog flows of a level, and how a flow can be answered (by the dialog's buttons, by the
// autoplay player, or by the scene itself while the dialog does not exist).
enum class LevelFlow { None, Task, Pause, OutOfMoves, Lose, Win };
enum class FlowAnswer {
    Close,    // the goals dialog closes; the lose dialog closes (to the map)
    Resume,   // pause: back to play
    Continue, // out of moves: five more moves
    Decline,  // out of moves: give up
    Retry,    // lose, win: the same level again
    Next,     // win: the next level
    Map,      // pause, win: back to the map
};

// How an attempt ended, told to GamePlayScene::outcomeListener (the simulator, tests).
struct LevelOutcome {
    int level = 0;
    bool won = false;
    int score = 0;
    int stars = 0;
    int movesLeft = 0;
    // Valid swaps made.
    int moves = 0;
};

// The screen of one level being played: background, the top bar with the goals, moves and score,
// the bottom bar with the booster buttons and the settings button, and the playing layer between
// them. It owns the flows around play: pause and resume, Back, out of moves and losing, the win
// (storing the result), retry, next level and the return to the map, full-screen effects, and the
// advertising and analytics calls of a level.
class GamePlayScene : public pro::ScaledLayer, public IMatchHost {
public:
    static constexpr int kDialogZOrder = 6;
    static constexpr int kMovesPerContinue = 5;
    static constexpr int kBoosterSlots = 4;

    // A new engine scene holding a gameplay scene for the level manager's current level; null when
    // there is no current level.
    static engine::Scene* createScene();
    // The gameplay scene of an engine scene made by createScene, or null.
    static GamePlayScene* fromScene(engine::Scene* scene);
    ~GamePlayScene() override;

    // showPopup's sounds besides a sound number: the common popup sound, or none.
    static constexpr int kDefaultPopupSound = -1;
    static constexpr int kSilentPopup = -2;

    // Shows popup over this scene with sound (a sound number, kDefaultPopupSound or kSilentPopup);
    // nothing for null.
    void showPopup(pro::Popup* popup, int sound);
    void pauseGame(bool showDialog);
    void resumeGame();
    // The level starts: the play flags are cleared and this scene's step runs.
    void startGame();
    void showPauseDlg();
    void showWinDlg();
    void showRetryDlg();
    // --- IMatchHost ---
    void showGoals(std::function<void()> onClose) override;
    void showTutorial(const TutorialInfo& step, Board* board) override;
    // The playing layer reports a failure at rest: the continue offer, or the lose dialog.
    void onGameFailed() override;
    // The level's goals are met: the win is stored now (once), long before the bonus phase ends.
    void storeWin() override;
    bool isFirstWin() const override { return winRecord.isFirstWin(); }
    void restartGame();
    void endGame();
    void startNextLevel();
    void showFiveLeftEffect() override;
    // Plays a layout with its timeline on the effect node; sound -1 plays none.
    void showEffect(const std::string& file, const std::string& animation, bool loop,
                    std::function<void()> onFinished, int sound);
    // Empties the progress store's booster listeners that call into this scene.
    void onDestroy();

    // --- The booster flow (GamePlaySceneBoosters.cpp) ---
    // A booster button was tapped: select true picks its booster (or opens the shop when none is
    // left), false lets it go again. Returns whether the button's mark follows.
    bool onBoosterClick(BoosterItem* item, bool select);
    void onStartBoosterUse();
    void onSelectBoosterCandy(CandySprite* candy) override;
    void useBooster();
    void onEndBoosterUse();

    // --- Hurrying a win (GamePlaySceneFastForward.cpp) ---
    // The level is won and its celebration and bonus phase are still on the way to the win dialog.
    bool winUnfolding() const;
    // A tap anywhere or Back while the win unfolds: the rest of it runs kWinFastForward times as
    // fast, the same steps in the same order, so the same conversions, score, stars and coins
    // come within about a second; then the win dialog, at its own pace.
    static constexpr int kWinFastForward = 16;
    void fastForwardWin();

    // --- Dialog flows (GamePlaySceneFlows.cpp) ---
    // The playing layer's goals dialog (may be null); onClose starts play.
    void openTaskFlow(pro::Popup* dialog, std::function<void()> onClose);
    // The flow waiting for an answer, and its dialog (null while the dialog does not exist).
    LevelFlow getOpenFlow() const { return openFlow; }
    pro::Popup* getOpenDialog() const { return openDialog.get(); }
    // Answers the open flow as its dialog would (the dialog, if any, is closed without its own
    // listeners); an answer the flow does not offer does nothing.
    void answerFlow(FlowAnswer answer);
    // The answer given when a flow has no dialog and no autoplay player: the one a player who
    // just wants to go on would give.
    static FlowAnswer defaultAnswer(LevelFlow flow);

    // Told once per attempt when the level is decided (won after its bonus phase, or lost).
    static std::function<void(const LevelOutcome&)> outcomeListener;
    // Makes the playing layer of every scene from now on (the simulator's, which draws nothing);
    // unset, MatchGameLayer::create.
    static std::function<MatchGameLayer*()> playingLayerMaker;
    // Whether scenes made from now on build the background and the two bars (goals, moves, score,
    // boosters); the simulator leaves them out, as nobody sees or taps them.
    static bool withBars;

    Level* level = nullptr;
    pro::LevelManager* levelManager = nullptr;
    SpawnManager* spawnManager = nullptr;
    GameData* gameData = nullptr;
    pro::Localization* localization = nullptr;
    BoosterManager* boosterManager = nullptr;
    TargetBar targetBar;
    // What this attempt has stored of its win.
    WinRecorder winRecord;
    Character character;
    MatchGameLayer* matchLayer = nullptr;
    BoosterItem boosterItems[kBoosterSlots];
    engine::LayerColor* dimLayer = nullptr;
    engine::Layer* effectNode = nullptr;
    BoosterType selectedBooster = BoosterType::None;
    int boosterStep = 0;
    CandySprite* firstCandy = nullptr;
    CandySprite* secondCandy = nullptr;
    engine::Node* topBar = nullptr;
    engine::Node* bottomBar = nullptr;
    AutoPlayer* autoPlayer = nullptr;

protected:
    GamePlayScene() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;

private:
    void buildChildren();
    void connectLevelListeners();
    void buildBottomBar();
    void buildBoosterItem(int slot, engine::Node* node);
    void step(float dt);
    void onLevelWon();
    void onKeyReleased(int keyCode, engine::Event* event);
    void onDeveloperKey(int keyCode);
    void pauseNodes();
    void resumeNodes();
    void traceOutcome(bool won);
    // Shows the flow's dialog, or answers in its place when there is none.
    void openFlowDialog(LevelFlow flow, pro::Popup* dialog, int sound);
    // Closes the open flow's dialog without its own listeners, then runs then.
    void closeOpenDialog(std::function<void()> then);
    // What an answer to flow does.
    void carryOut(LevelFlow flow, FlowAnswer answer);
    void declineContinue();
    void continueWithMoves(int moves);
    // While the win unfolds, a layer over the board and the bars takes every tap for fastForwardWin.
    void catchWinTaps();

    // The flags of the level in play (its controller's).
    GameState& playState();
    const GameState& playState() const;

    LevelFlow openFlow = LevelFlow::None;
    std::function<void()> taskOnClose;
    engine::RefPtr<pro::Popup> openDialog;
    bool outcomeTold = false;
};
