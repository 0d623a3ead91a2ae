#pragma once

#include <cstdint>
#include <functional>

#include "board/GameContext.h"
#include "board/ITurnLedger.h"
#include "board/RulesClock.h"
#include "engine/base/Vec2.h"
#include "level/Vocabulary.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

class Board;
class CandySource;
class CandySprite;
class IMatchHost;
class IMatchView;
class Level;

// The phase of the level in play.
enum class PlayPhase : int32_t {
    Idle = 0,       // created, nothing started
    Intro = 1,      // the boards are presented and the goals dialog is open
    StartItems = 2, // the goals dialog has closed; the board applies the boosters chosen before
    Playing = 3,    // the player may act
    Bonus = 4,      // the win celebration has ended; the bonus phase runs
};

// The rules of a level in play: it owns the level's boards and their spawners, keeps the phase and
// the turn's ledger, turns a finger's drag into a swap and runs the level once per frame: the
// presentation, play, the turn cycle, hints and reshuffles, board changes, the win or the loss and
// the bonus phase. It shows everything through its view and asks its host for the dialogs around
// play; neither changes the rules.
// Input and the start (MatchControllerInput.cpp), the frame and the turn (MatchControllerTurn.cpp),
// the end and the bonus phase (MatchControllerEnd.cpp).
class MatchController : public ITurnLedger {
public:
    // Idle seconds before a hint, and between two showings of the gravity map.
    static constexpr float kHintDelay = 3.0f;
    static constexpr float kGravityMapDelay = 5.0f;

    // host may be null (nothing around play: dialogs are answered at once, nothing is stored). The
    // rules draw from random, or from the session's generator when none is given.
    MatchController(Level* level, IMatchView* view, IMatchHost* host, pro::RulesRandom* random = nullptr);
    ~MatchController() override;
    MatchController(const MatchController&) = delete;
    MatchController& operator=(const MatchController&) = delete;

    // One board per board of the level, filled with their starting candies.
    void buildBoards();
    // Presents the boards, opens the goals dialog and calls onStarted once it has closed.
    void startLevel(std::function<void()> onStarted);
    // The per-frame step of the level.
    void step(float dt);

    // --- Input (points in scene coordinates) ---
    bool onTouchBegan(const engine::Vec2& at);
    void onTouchMoved(const engine::Vec2& at);
    void onTouchEnded(const engine::Vec2& at);
    // Whether a touch would be heard now: in play, unpaused, and the board idle and quiet.
    bool acceptsInput() const;
    // The current board is at rest (true without a board).
    bool checkQuiet() const;

    // --- Boosters ---
    bool canUseBooster(BoosterType type) const;
    // Applies a booster the scene has aimed at first; false (nothing happens) when not allowed now.
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, std::function<void()> onDone);
    // While a booster is being aimed, a touched candy is its target instead of a swap.
    bool isBoosterSelecting() const { return boosterSelecting; }
    void setBoosterSelecting(bool selecting) { boosterSelecting = selecting; }

    // --- ITurnLedger ---
    int getTurnCount() const override { return turnCount; }
    bool isBoosterRunning() const override { return boosterRunning; }
    void setBoosterRunning(bool running) override { boosterRunning = running; }
    int raiseCascadeCount() override { return ++cascadeCount; }
    void addTurnScore(int points) override { turnScore += points; }

    // The timed rule events of this game; whoever runs the game advances it once per update, right
    // after the actions.
    RulesClock& getClock() { return clock; }

    // What this game reaches: its level, factory, generator, flags and counters.
    GameContext context;

    // --- What others read ---
    Level* getLevel() const { return level; }
    const pro::List<Board*>& getBoards() const { return boards; }
    Board* getCurrentBoard() const { return currentBoard; }
    int getCurrentBoardIndex() const { return currentBoardIndex; }
    const pro::List<CandySource*>& getSources() const { return sources; }
    PlayPhase getPhase() const { return phase; }
    int getTurnScore() const { return turnScore; }
    int getCascadeCount() const { return cascadeCount; }
    // A move has been made and its turn has not started yet.
    bool hasUserActed() const { return userActed; }
    // Valid swaps made in this attempt (the trace's move number).
    int getMovesMade() const { return movesMade; }
    // Moves left when the win was decided, before the bonus turned them into points.
    int getMovesLeftAtWin() const { return movesLeftAtWin; }

private:
    // The seconds between the bursts of a board's remaining specials (a finished board, the bonus).
    static constexpr float kRemainingBurstSpacing = 0.4f;

    // --- The start and the boards (MatchController.cpp) ---
    void presentBoards();
    void afterPresentation();
    void applyStartItems();
    void showTutorialStep();
    void enableBoard(Board* board, bool enable);
    bool changeBoard();
    // --- Input (MatchControllerInput.cpp) ---
    void swapSelected(const engine::Vec2& drag);
    void clearSelection();
    bool inputBlocked() const;
    // --- The frame and the turn (MatchControllerTurn.cpp) ---
    void playTurn(float dt);
    void waitForPlayer(float dt);
    void onNewTurnStart();
    // --- The end of the level (MatchControllerEnd.cpp) ---
    bool checkGameEnd();
    void onCelebrationDone();
    bool isFirstWin() const;
    void startBonusTime();
    void stepBonusTime(float dt);
    void convertMovesToSpecials();
    void bonusHit(CandySprite* candy);
    void fireSpecials();

    Level* level;
    IMatchView* view;
    IMatchHost* host;
    RulesClock clock;
    std::function<void()> startedListener;

    pro::List<Board*> boards;
    Board* currentBoard = nullptr;
    int currentBoardIndex = 0;
    pro::List<CandySource*> sources;
    PlayPhase phase = PlayPhase::Idle;
    bool startItemsApplied = false;
    float tickAccumulator = 0.0f;
    float hintTimer = 0.0f;
    float gravityMapTimer = 0.0f;
    float bonusTimer = 0.0f;
    int bonusStep = 0;
    int turnCount = 0;
    bool userActed = false;
    bool turnPrepared = false;
    int turnScore = 0;
    int cascadeCount = 0;
    bool boosterRunning = false;
    bool boosterSelecting = false;
    engine::Vec2 touchStart;
    pro::IntVec2 touchCell;
    CandySprite* selectedCandy = nullptr;
    CandySprite* targetCandy = nullptr;
    int movesMade = 0;
    int movesLeftAtWin = 0;
};
