#pragma once

#include <functional>

#include "board/GameContext.h"
#include "board/ITurnLedger.h"
#include "board/MatchScanMemo.h"
#include "engine/base/Vec2.h"
#include "level/BoardInfo.h"
#include "level/CandyKind.h"
#include "pro/Direction.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

namespace engine {
class Node;
}

class Cell;
class CandyList;
class CandySprite;
class IBoardView;
class Level;
class RulesClock;
struct TutorialInfo;

// The extra points of the candy that becomes a special, indexed by ConvertType.
extern const int gnScoresOfMakingSpecials[6];

// The move tables every search reuses (scores and ranks, Board::kMoveSlots entries each).
extern int g_scoreList[];
extern int g_rankList[];

// One playfield of a level: a full copy of its board description, the 10 by 9 cells, the four
// candy layers standing on them (main, ground, bottom, top stack) and the pictures of the grid.
// Every grid access checks the range: off the grid there is neither a cell nor a candy. The board
// holds candies without owning them; they belong to the candy factory's pools.
class Board : public BoardInfo {
public:
    // The hint record: where a move's group forms and how far its arms reach.
    enum HintSlot { HintRow, HintCol, HintUp, HintLeft, HintDown, HintRight, HintKind, HintSpare };
    static constexpr int kHintSize = 8;
    // HintKind values: the group forms at the first cell of the swap, at the second, or the two
    // candies are specials that combine.
    enum HintKindValue { HintAtFirst = 0, HintAtSecond = 1, HintCombination = 2 };
    // canSwapCandies: a swap that is not allowed / two specials that combine.
    static constexpr int kSwapRefused = -1;
    static constexpr int kSwapCombination = 10;
    // Move table entries: three per cell (right, down, an unused slot).
    static constexpr int kMoveSlots = kBoardRows * kBoardCols * 3;
    static constexpr int kCellSlots = kBoardRows * kBoardCols;

    using Callback = std::function<void()>;
    using CellPredicate = std::function<bool(Cell*)>;
    using CandyPredicate = std::function<bool(Cell*, CandySprite*)>;

    // A board of the game of context, which must outlive it.
    Board(const BoardInfo& info, GameContext& context);
    ~Board() override;

    // Builds the cells, draws them and places the starting candies. layer must be set first.
    void initWithLevel(Level* level);
    // Enters every candy of every layer again, so that each finds the neighbours it links to.
    void enterCandies();

    static bool isOnGrid(int row, int col) {
        return row >= 0 && row < kBoardRows && col >= 0 && col < kBoardCols;
    }
    static bool isOnGrid(const pro::IntVec2& p) { return isOnGrid(p.row, p.col); }

    Cell* getCell(int row, int col) const { return isOnGrid(row, col) ? grid[row][col] : nullptr; }
    Cell* getCell(const pro::IntVec2& p) const { return getCell(p.row, p.col); }
    CandySprite* getCandy(int row, int col) const { return isOnGrid(row, col) ? candies[row][col] : nullptr; }
    CandySprite* getBottomCandy(int row, int col) const {
        return isOnGrid(row, col) ? bottomCandies[row][col] : nullptr;
    }
    CandySprite* getGroundCandy(int row, int col) const {
        return isOnGrid(row, col) ? groundCandies[row][col] : nullptr;
    }
    CandySprite* getTopmostCandy(int row, int col) const;
    // Writes off the grid are ignored.
    void setCandy(int row, int col, CandySprite* c) { setSlot(candies, row, col, c); }
    void setBottomCandy(int row, int col, CandySprite* c) { setSlot(bottomCandies, row, col, c); }
    void setGroundCandy(int row, int col, CandySprite* c) { setSlot(groundCandies, row, col, c); }
    // New candies from the candy factory: the view shows each, the board enters it in its layer
    // (a top candy off the grid is shown only). Null without a view or when the factory has none.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind);
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind);
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind);
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind);

    // --- Geometry (through the view) ---
    engine::Vec2 getCellPos(float row, float col) const;
    engine::Vec2 getCellWorldPos(const pro::IntVec2& pos) const;
    // out receives pos moved one step in d (Up, Left, Down or Right); false for another d or when
    // the step leaves the grid.
    static bool getNeighborPos(const pro::IntVec2& pos, pro::Direction d, pro::IntVec2* out);

    // --- Queries, in row-major order ---
    Cell* getCell(const CellPredicate& pred) const;
    int getCells(const CellPredicate& pred, pro::List<Cell*>& out, bool unique) const;
    // Main candies of existing cells that are alive (not being destroyed).
    int getAliveCandies(const CandyPredicate& pred, pro::List<CandySprite*>& out, bool unique) const;
    bool hasAliveCandy(CandyType type) const;
    int getAliveCellsAndCandies(const CandyPredicate& pred, pro::List<Cell*>* cellsOut,
                                pro::List<CandySprite*>* candiesOut) const;
    Cell* getNeighborCell(const Cell* c, pro::Direction8 d, bool = false) const;
    Cell* getNeighborCell(const pro::IntVec2& pos, pro::Direction8 d, bool = false) const;
    // The four neighbours Up, Left, Down, Right; out never receives a cell twice.
    void getNeighborCells(const Cell* c, const CandyPredicate& pred, pro::List<Cell*>& out,
                          bool = false) const;
    void getNeighborCells(const pro::List<Cell*>& cs, const CandyPredicate& pred, pro::List<Cell*>& out,
                          bool = false) const;
    void getNeighborCandies(const CandySprite* c, const CandyPredicate& pred, pro::List<CandySprite*>& out,
                            bool = false) const;
    void getNeighborCandies(const pro::List<CandySprite*>& cs, const CandyPredicate& pred,
                            pro::List<CandySprite*>& out, bool = false) const;
    // Every main candy on the grid is idle (nothing moving, exploding or leaving).
    bool checkQuiet() const;

    // --- Matches and swaps ---
    // The group a match at pos would remove: 0 when there is none, else its size (with list: the
    // number of candies put into it, the origin first). reserve marks the members as taken; hint
    // (kHintSize ints) receives the group's origin and arms, its kind slot left to the caller.
    int canBeBroken(const pro::IntVec2& pos, CandyList* list, bool reserve, int* hint);
    // The same on an existing cell free of match blocks only.
    int canBeBroken(int row, int col);
    // The swap of the candy at pos with its neighbour in d: kSwapRefused, 0 when it makes nothing,
    // kSwapCombination for two specials, else the size of the larger group. commit registers the
    // groups in pendingLists. The board is left as it was.
    int canSwapCandies(const pro::IntVec2& pos, pro::Direction d, CandySprite** other, bool commit,
                       bool byUser, int* hint);
    // Exchanges the two candies' positions and main-layer entries (both must be on the grid).
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    void playSwapAnimation(CandySprite* a, CandySprite* b, Callback callback);
    void playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback callback);
    // Lets only the move the current tutorial step asks for through; a refused move makes nothing.
    void checkTutorial(int& result, CandySprite* a, CandySprite* b);

    // --- Move tables, hints and the shuffle ---
    // Scores every swap (kMoveSlots entries) / every cell's match (kCellSlots entries) and ranks
    // them best first; returns the number of entries.
    int getSwapPossibilities(int* scores, int* ranks);
    int getExplosionPossibilities(int* scores, int* ranks);
    // Rebuilds hintCandies; false only on a quiet board without any move left.
    bool checkAndGetHints();
    bool checkTutorialHint();
    void showHints();
    void clearHints(bool clearList);
    // Shuffles the plain candies: they shrink away, trade places and grow back. Without two to
    // shuffle the level is lost instead (unless a booster is running).
    void shakeCandies(bool, Callback callback);
    void shakeCandiesFormer(Callback callback);
    void shakeCandiesLatter(Callback callback);

    // --- Refilling ---
    // Plans every fall, slide, warp hop and spawn that fills the empty cells, then starts them
    // together; false when nothing moves (nothing to fill, or a candy is still being removed).
    bool dropCandies();
    // Finds the candy that fills the empty cell (row, col) and queues its move there; null when
    // none can (yet). straightOnly leaves diagonal slides out.
    CandySprite* getCanFillCandy(int row, int col, bool straightOnly);
    // The candy up the chain of feeders; blocked says the chain is stopped for good (a wall, a
    // blocked cell or an immovable candy), which lets a diagonal slide try instead.
    CandySprite* queryStraightDrop(int row, int col, bool& blocked);
    CandySprite* queryDiagonalDrop(int row, int col, int gravity);
    // A two-column cup above (row, col) steps down one row.
    CandySprite* queryStraightDrop2x2(int row, int col);
    // Each belt ring moves everything on it (but the ground) one cell along.
    void moveConveyers();
    // Arrows run along the fall paths away from each spawner.
    void showGravityMap();

    // --- Special candies ---
    // Explodes one group: its members score, its special is born, two specials combine.
    void explodeCandyList(CandyList& list);
    // The combination of the two candies of a swap's two-candy list; false when they do not combine.
    bool explodeSpecialCandies(CandyList& list, int score);
    // Explodes one member of a group; the target turns into the special of type, the others are
    // drawn toward it. A reserved candy only loses its mark.
    void explodeCandy(CandySprite* candy, int uid, ExplosionReason reason, ConvertType type,
                      CandySprite* target, int score, bool hasTile);
    // Replaces the main candy at pos by a new special (or lava) of type; score > 0 shows and adds
    // that score; noFlash skips the conversion flash. Null for a type that makes nothing.
    CandySprite* convertCandy(const pro::IntVec2& pos, CandyColor color, ConvertType type, int score,
                              bool noFlash);
    // Counts score to the level and has the view float a label of it at pos; nothing for score <= 0.
    void addScore(int score, const engine::Vec2& pos, CandyColor color);
    // Clears every main candy's reserved mark except a primed bomb's.
    void clearCandiesReserved();

    // --- The turn (called by the playing layer, in the order of its frame loop) ---
    // Explodes the swap's registered groups, else every match on the board; false when nothing
    // exploded (or a candy is still falling).
    bool explodeCandies();
    // Drops and cups leave through drop exits; lamps go off once all are lit. True when anything left.
    bool onUpdate();
    // Fires the primed bombs of a settled board; true when any went off.
    bool onQuiet();
    // Nothing is left on this board for any of the level's board goals (false without such goals).
    bool hasNoTarget() const;
    // First half of the per-turn rules: timebombs count down, belts move.
    void onBeforeNewTurn();
    // Second half: crowns and crystals change, lava spreads unless some was destroyed this turn.
    void onNewTurnStart();
    // Nothing happens on the board after the player's action itself.
    void onAfterUserAction() {}
    // Forgets the lava destroyed this turn before the playing layer switches boards.
    void onBeforeChange();
    // The board applies no start items: runs callback at once and returns false.
    bool applyStartItems(Callback callback);
    // The board keeps no candies for the end of the level: false.
    bool explodeRemainingCandies(float);
    // Applies a booster to target (second is unused) once its effect has played; callback runs
    // 0.1 s after it fired, when the playing layer's booster flag is cleared. True.
    bool useBooster(BoosterType type, CandySprite* target, CandySprite* second, Callback callback);

    // Recomputes the box of existing cells (firstRow, firstCol, rowCount, colCount) from the cells,
    // after the playfield grew: the whole-board scans and the spawner walk run over the box.
    void recomputeBox();

    // --- Drawing ---
    // Draws or redraws one cell; with withNeighbours its eight neighbours too.
    void drawCell(Cell* cell, bool withNeighbours);
    // The centre of a cell in the board's node.
    engine::Vec2 getCellCenter(const Cell* cell) const;

    // fn after delay seconds of the game's time on the rules' clock, as this board's event
    // (cancelled with it) or owner's; at once on a board no game runs.
    void runLater(float delay, Callback fn) { runLater(this, delay, std::move(fn)); }
    void runLater(const void* owner, float delay, Callback fn);

    // The game this board is part of: its level, factory, generator and counters.
    GameContext& context;
    Level* level = nullptr;
    IBoardView* layer = nullptr;
    // The turn in play (the match controller); may be null.
    ITurnLedger* turns = nullptr;
    // The game's timed rule events; without one (a board no game runs) they happen at once.
    RulesClock* clock = nullptr;
    Board* nextBoard = nullptr;
    Cell* grid[kBoardRows][kBoardCols] = {};
    CandySprite* candies[kBoardRows][kBoardCols] = {};
    CandySprite* groundCandies[kBoardRows][kBoardCols] = {};
    CandySprite* bottomCandies[kBoardRows][kBoardCols] = {};
    pro::List<CandySprite*> topCandies[kBoardRows][kBoardCols];
    bool active = false;
    int busyCount = 0;
    int sweepCount = 0;
    pro::List<CandyList*> pendingLists;
    pro::List<CandySprite*> hintCandies;
    bool hintsShown = false;

private:
    int beltRiders = 0; // candies a belt step still carries
    MatchScanMemo scanMemo;
    static void setSlot(CandySprite* (&slots)[kBoardRows][kBoardCols], int row, int col, CandySprite* c) {
        if (isOnGrid(row, col)) slots[row][col] = c;
    }
    bool cellExists(int row, int col) const;
    void createCells();
    void linkCells();
    void linkWarps(Cell* cell);
    void drawCellExtras(Cell* cell);
    void placeStartingCandies();
    void placeMainCandy(int row, int col);
    void placeLayers(Cell* cell);
    void drawOutline(Cell* cell, const engine::Vec2& p);
    void drawPlate(Cell* cell, const engine::Vec2& p);
    void drawRollTile(Cell* cell);
    void returnCandies();
    int countRun(const pro::IntVec2& from, int dRow, int dCol, CandyColor color) const;
    bool canTakeSwap(const Cell* cell, const CandySprite* candy) const;
    int registerCombination(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, pro::Direction d,
                            bool commit, bool byUser, int* hint);
    int trySwap(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, const pro::IntVec2& npos,
                bool commit, bool byUser, int* hint);
    void registerList(CandyList* list, bool byUser);
    bool acceptsTutorialMove(const TutorialInfo& step, const CandySprite* a, const CandySprite* b) const;
    void deletePendingLists();
    const TutorialInfo* currentTutorialStep() const;
    void addHintLine(int row, int col, int dRow, int dCol, int from, int to);
    int collectShufflable(pro::List<CandySprite*>& out) const;
    float shuffleDelay(int row) const;
    float shuffleTime(int row) const;
    bool isRemovingCandy() const;
    int fillPass(bool straightOnly);
    void startPlannedMoves();
    CandySprite* takeFromWarp(Cell* exit);
    bool canRingMove(const Ring& ring) const;
    void moveOnBelt(CandySprite* candy, const pro::IntVec2& from, const pro::IntVec2& to);
    void landBeltRider(CandySprite* candy, const pro::IntVec2& to);
    void showGravityArrows(Cell* cell, int depth, bool (&shown)[kBoardRows][kBoardCols]);
    // The turn's helpers.
    bool isCandyMoving() const;
    void fireLitLamps();
    int countGoalCells(TargetId goal) const;
    int countUncoveredCells() const;
    void forEachAlive(CandyType type, const std::function<void(CandySprite*)>& fn);
    void spreadLava();
    // The one-shot special a booster fires from its target's cell; null for the breaker.
    CandySprite* makeBoosterCandy(BoosterType type, CandySprite* target);
    void fireBooster(CandySprite* target, CandySprite* booster);
    // Ends a swap animation after delay seconds: the callback runs and busyCount drops.
    void endAnimationLater(float delay, Callback callback);

    engine::Node* addTile(Cell* cell, const char* frame, const engine::Vec2& p, float rotation,
                          engine::Node* parent, int zOrder);
};
