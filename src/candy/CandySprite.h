#pragma once

#include <functional>
#include <string>

#include "board/CandyPath.h"
#include "board/RulesClock.h"
#include "engine/scene/Node.h"
#include "level/CandyKind.h"
#include "pro/Direction.h"
#include "pro/IntVec2.h"

namespace engine {
class Timeline;
}

class Board;
class Cell;
class SpawnManager;

// Everything that stands on a board cell. The board decides when a candy moves and when it is hit;
// the candy's class decides what a hit does. Objects come from the candy factory's pools and go back
// there when removed, so initWithKind must leave no trace of an earlier use.
class CandySprite : public engine::Node {
public:
    // See the state table in docs/board.md.
    enum State { OffBoard = 0, Converted = 1, Idle = 2, Moving = 3, Destroying = 4 };
    // A collected candy's flight to its goal's icon, and its shrinking to the icon's size.
    static constexpr float kFlightTime = 0.9f;
    static constexpr float kFlightScaleTime = 0.8f;
    // A candy made by a conversion counts as quiet at once, but refills move it only after this
    // (then it is Idle, unless hit or moved meanwhile).
    static constexpr float kConvertedTime = 0.3f;

    static CandySprite* create();
    ~CandySprite() override;

    // --- Virtual operations (the classes of the candy kinds answer differently) ---
    virtual bool initWithKind(const CandyKind& kind, Board* board);
    // (rows, columns) covered.
    virtual pro::IntVec2 getCandySize() const { return {1, 1}; }
    virtual bool isExplodable() const { return true; }
    virtual bool isSinglyExplodable() const { return false; }
    virtual bool isMatchable() const { return false; }
    virtual bool isMovable() const { return false; }
    virtual bool isExplodableByNeighbor(CandyColor) const { return false; }
    virtual bool isEffectiveToNeighbors() const { return false; }
    virtual bool isConveyable() const { return true; }
    virtual bool isLinearBlockable() const { return false; }
    // Shields the bottom layer of its cell from hits.
    virtual bool isBottomCoverable() const { return false; }
    // A hit with explosion wave uid.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor);
    // A hit on a member of a run that turns into a special candy at target: it is drawn into it.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool withTile,
                         const pro::IntVec2& target);
    virtual void destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool withTile,
                              CandyColor hitColor);
    virtual void onEnterBoard(Board* board);
    // Plays effect n through the sound sink of the candy's game; nothing off a board.
    unsigned playSound(int n) const;
    virtual void onExitBoard();
    // The class's reaction to a hit: seconds until removal, or a negative value to survive.
    virtual float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                                    CandyColor hitColor);
    virtual void onAfterDestroy() {}
    virtual void updateImage();
    // The per-turn rules the board runs on obstacles: a timebomb counts down before each new turn
    // (true while it has moves left); crowns and crystals change at each turn start. Others ignore them.
    virtual bool updateTime() { return false; }
    virtual void updateState() {}
    // Belts have put everything they carried down: what is drawn from its neighbours looks again.
    virtual void onBeltsLanded() {}

    // --- Board access ---
    // The board's cell at (row, col); null without a board or off the grid.
    Cell* getCell() const;
    bool getBottomTileFlag() const;
    bool destroyTop(int uid, ExplosionReason reason, int score);
    void destroyNeighbors(int uid);
    void putOffBoard();
    void putOnBoard(int row, int col);

    // --- Destruction ---
    // A candy still flying to the goal bar when its level is left: back to its pool, uncounted.
    void abandonFlight();
    void destroyImmediately(bool silent, bool countNow) { onDestroy(silent, countNow); }
    void onDestroy(bool silent, bool countNow);
    void processDelayedDestroy();

    // --- The move queue ---
    bool addNextMovePos(int row, int col, float delay);
    bool addNextMovePos(int row, int col, bool diagonal, int value);
    bool addNextMovePos(int row, int col, pro::Direction out, pro::Direction in);
    void startMoving();
    void onEndMove();

    // fn after delay seconds of the game's time on the board's rules clock (at once without one).
    // Dropped when the candy is cleaned up (back to its pool, onto the flight layer), as its
    // actions are.
    void runLater(float delay, std::function<void()> fn);
    void cleanup() override;
    // Keeps the candy's place among the owners of the rules' clock for seconds, as a picture
    // action that long kept the candy's place in the engine's action list: the events of a frame
    // then run in the order they always ran (before the rules kept their own time, that order came
    // from the actions).
    void holdPlace(float seconds);
    // Converted now, Idle after kConvertedTime if nothing changed its state meanwhile.
    void markConverted();

    // Plays a named animation of the picture's timeline; nothing when the picture has none of that name.
    void playAnim(const std::string& name, bool loop, std::function<void()> onEnd);

    CandyKind kind;
    engine::Node* image = nullptr;
    engine::Timeline* timeline = nullptr;
    std::string frameName;
    int state = OffBoard;
    Board* board = nullptr;
    // The factory that handed the candy out and takes it back.
    SpawnManager* factory = nullptr;
    int row = -1;
    int col = -1;
    // A one-shot special made by a booster: it stands in no board layer.
    bool placedOutside = false;
    // Skipped once by the explosion of a run (see the board's run handling).
    bool reserved = false;
    CandyPath path;
    int pendingDestroys = 0;
    bool destroyed = false;
    CandyFunction function = CandyFunction::Default;
    CandyColor targetColor = CandyColor::None;
    // Raised each time the object is (re)initialised for a new use, so that whoever keeps a
    // pointer across time can tell the same candy from a pooled object handed out again.
    unsigned useCount = 0;

protected:
    CandySprite() = default;
    void onEnter() override;
    // The animation the picture plays when it appears: "spawn" once, then "normal" looping.
    virtual void playEntryAnimation();
    // The create() of every candy class: the node's own init, handed to reference counting.
    template <typename T> static T* adopt(T* candy) { return engine::autoreleaseIf(candy, candy->init()); }

private:
    void cancelLater();
    RulesClock::Handle laterClock; // where runLater scheduled last
    // Steps of the hit shared by both destroy variants; false when the hit goes no further.
    bool passHitOn(int uid, ExplosionReason reason, int score);
    // Bottom-layer and neighbour hits, then the score label.
    void applyHitEffects(int uid, ExplosionReason reason, int score, bool withTile);
    void leaveBoardLayer();
    void flyToGoal(int targetIndex);
    // The flight's picture, onto the view's flight layer; false when the view shows no such goal.
    bool showFlight(int targetIndex);
    void returnToPool();
    void updateDrawOrder();
    bool moveMainSlotTo(int row, int col);
    void forgetPicture();
    void loadAnimatedPicture();
};
