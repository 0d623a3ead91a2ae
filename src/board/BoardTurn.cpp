/*
 * Explodes matched groups and carries out the rules that run each frame, on a quiet board and
 * around a turn, and also counts what a board still holds of the level's goals. Most rules gather
 * the candies they concern into a local list first and only then destroy or change them, so the
 * grid is not altered while it is being walked. Groups waiting in pendingLists go before a scan of
 * the whole board. The turn hooks share context.lavaExploded, which decides whether lava spreads
 * when a new turn starts.
 */
#include "board/Board.h"

#include "board/BoardRules.h"
#include "board/CandyList.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BigCandySprite.h"
#include "candy/CandySprite.h"
#include "level/Level.h"
#include "pro/RulesRandom.h"

// The board's side of the frame loop: exploding matches, the per-frame rules at drop exits and
// lamps, primed bombs on a settled board, the per-turn rules of obstacles and the goal search.

using board_rules::isAlive;
using board_rules::isStill;

namespace {

constexpr int kSoundMissionDrop = 45;
constexpr int kLampScore = 600;

// Where the board looks for what a goal still needs.
struct GoalSearch {
    TargetId goal;
    CandyType type;
    // Selects which of the board's candy arrays countGoalCells reads.
    CandyLayer layer;
    // The level the candy must have; -1 for any.
    int level;
};

// A goal without a row here is ignored by hasNoTarget. Drop1 and Drop2 share one candy type and
// are told apart by level, while Goldbar is looked for through the Vault candies.
constexpr GoalSearch kGoalSearches[] = {
    {TargetId::Jar, CandyType::Jar, CandyLayer::Main, -1},
    {TargetId::Drop1, CandyType::Drop, CandyLayer::Main, 1},
    {TargetId::Drop2, CandyType::Drop, CandyLayer::Main, 2},
    {TargetId::WoodenBox, CandyType::WoodenBox, CandyLayer::Main, -1},
    {TargetId::ColorBox, CandyType::ColorBox, CandyLayer::Main, -1},
    {TargetId::Fireplace, CandyType::Fireplace, CandyLayer::Main, -1},
    {TargetId::Compass, CandyType::Compass, CandyLayer::Main, -1},
    {TargetId::Crown, CandyType::Crown, CandyLayer::Main, -1},
    {TargetId::Letter, CandyType::Letter, CandyLayer::Main, -1},
    {TargetId::Crystal, CandyType::Crystal, CandyLayer::Main, -1},
    {TargetId::IronBox, CandyType::IronBox, CandyLayer::Main, -1},
    {TargetId::Lava, CandyType::Lava, CandyLayer::Main, -1},
    {TargetId::Bear, CandyType::Bear, CandyLayer::Main, -1},
    {TargetId::Lamp, CandyType::Lamp, CandyLayer::Main, -1},
    {TargetId::Button, CandyType::Button, CandyLayer::Main, -1},
    {TargetId::Goldbar, CandyType::Vault, CandyLayer::Main, -1},
    {TargetId::Bigcup, CandyType::Bigcup, CandyLayer::Main, -1},
    {TargetId::Book, CandyType::Bookshelf, CandyLayer::Main, -1},
    {TargetId::Umbrella, CandyType::Umbrella, CandyLayer::Main, -1},
    {TargetId::Ground, CandyType::Ground, CandyLayer::Ground, -1},
    {TargetId::Tile, CandyType::Tile, CandyLayer::Bottom, -1},
    {TargetId::Jelly, CandyType::Jelly, CandyLayer::Bottom, -1},
    {TargetId::Tied, CandyType::Tied, CandyLayer::Top, -1},
    {TargetId::Frozen, CandyType::Frozen, CandyLayer::Top, -1},
};

// Returns null for a goal without a row. countGoalCells uses the result directly, so its callers
// must pass a goal that has one.
const GoalSearch* findGoalSearch(TargetId goal) {
    for (const GoalSearch& search : kGoalSearches)
        if (search.goal == goal) return &search;
    return nullptr;
}

// Accepts null for an empty cell. Candies already being destroyed do not count, so a goal can read
// as met before their removal ends.
bool counts(const CandySprite* candy, const GoalSearch& search) {
    return candy && isAlive(candy) && candy->kind.type == search.type &&
           (search.level < 0 || candy->kind.level == search.level);
}

bool isPrimedBomb(const CandySprite* candy) {
    return candy->kind.type == CandyType::Bomb && candy->kind.level == 1;
}

// Lava spreads onto plain and special candies only.
bool lavaCanTake(const CandySprite* candy) {
    switch (candy->kind.type) {
    case CandyType::Color:
    case CandyType::Horizontal:
    case CandyType::Vertical:
    case CandyType::Bomb:
    case CandyType::Rainbow:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- Exploding matches ---

bool Board::isCandyMoving() const {
    // One moving candy anywhere in the board's active rectangle is enough to hold back every
    // explosion, since groups are judged on a board at rest.
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c)
            if (const CandySprite* candy = getCandy(r, c); candy && candy->state == CandySprite::Moving)
                return true;
    return false;
}

// Returns true when groups were exploded in this call, and false while candies move or when
// nothing matches.
bool Board::explodeCandies() {
    if (isCandyMoving()) return false;
    if (pendingLists.count > 0) {
        // The groups of the player's swap go first, in the order they were registered.
        pro::List<CandyList*> lists;
        // The lists are copied out and pendingLists is emptied before the first explosion, so a
        // list registered meanwhile waits for the next call instead of changing the loop. The
        // lists are owned here from now on and are deleted after use.
        for (CandyList* list : pendingLists)
            lists.add(list);
        pendingLists.clear();
        for (CandyList* list : lists) {
            explodeCandyList(*list);
            delete list;
        }
        return true;
    }
    clearCandiesReserved();
    // A board that has not changed since a scan without result is not scanned again. The
    // recordScan call below supplies that result.
    if (scanMemo.unchangedSinceEmptyScan(*this)) return false;
    getExplosionPossibilities(g_scoreList, g_rankList);
    // Best positions first: the largest shapes take their candies before smaller ones overlap them.
    pro::List<CandyList*> found;
    // Stopping at the first score below 1 relies on g_rankList naming the slots from highest score
    // to lowest.
    for (int i = 0; i < kCellSlots && g_scoreList[g_rankList[i]] >= 1; ++i) {
        // A slot numbers the cells row by row: with 9 columns, slot 21 would be row 2, column 3.
        const int slot = g_rankList[i];
        // Each list takes an explosion id when built, even one that is dropped again below, so the
        // ids of exploding groups may have gaps.
        auto* list = new CandyList(context, 0);
        if (canBeBroken(pro::IntVec2{slot / kBoardCols, slot % kBoardCols}, list, true, nullptr) > 0) {
            list->calcBottomTileFlag();
            found.add(list);
        } else {
            delete list;
        }
    }
    clearCandiesReserved();
    scanMemo.recordScan(found.count > 0);
    // Explosions start only after the search has ended, so every group is found on the same
    // unchanged board.
    for (CandyList* list : found) {
        explodeCandyList(*list);
        delete list;
    }
    return found.count > 0;
}

// --- Per-frame rules ---

bool Board::onUpdate() {
    pro::List<CandySprite*> leaving;
    for (auto& row : grid)
        for (Cell* cell : row) {
            // A blocked exit keeps its candy until moveBlock is back to zero or below.
            if (!cell->info.exists || !cell->info.dropExit || cell->moveBlock > 0) continue;
            CandySprite* candy = cell->getCandy();
            if (!candy) continue;
            if (candy->kind.type == CandyType::Bigcup) {
                // A Bigcup stands on the grid as parts, so the part at the exit is traded for its
                // master. The contains test below then keeps a cup with two parts on exits from
                // leaving twice.
                auto* part = dynamic_cast<BigCandySprite*>(candy);
                candy = part ? part->getMaster() : nullptr;
            } else if (candy->kind.type != CandyType::Drop) {
                continue;
            }
            if (candy && isStill(candy) && !candy->destroyed && !leaving.contains(candy)) leaving.add(candy);
        }
    // A Bigcup goes through destroy under a new explosion id, whereas a drop is removed at once.
    // Neither passes a score here.
    for (CandySprite* candy : leaving) {
        context.sound->playEffect(kSoundMissionDrop);
        if (candy->kind.type == CandyType::Bigcup)
            candy->destroy(context.generateUid(), ExplosionReason::BoardTrigger, 0, false, CandyColor::None);
        else
            candy->destroyImmediately(false, false);
    }
    fireLitLamps();
    // Reports only candies that left through an exit; lamps fired just above do not affect it.
    return leaving.count > 0;
}

void Board::fireLitLamps() {
    // Every frame: most boards have no lamp to list.
    if (!hasAliveCandy(CandyType::Lamp)) return;
    pro::List<CandySprite*> lamps;
    getAliveCandies([](Cell*, CandySprite* candy) { return candy->kind.type == CandyType::Lamp; }, lamps,
                    false);
    // Lamps fire together or not at all: with levels 1, 1 and 0 the last one holds back the other
    // two.
    for (const CandySprite* lamp : lamps)
        if (lamp->kind.level == 0) return;
    // The hits carry the latest explosion id instead of drawing a new one.
    for (CandySprite* lamp : lamps)
        lamp->destroy(context.lastUid, ExplosionReason::BoardTrigger, kLampScore, false, CandyColor::None);
}

// Sets off every primed bomb under one shared id, so they count as a single explosion. True tells
// the caller that the board is no longer quiet.
bool Board::onQuiet() {
    pro::List<CandySprite*> primed;
    getAliveCandies([](Cell*, CandySprite* candy) { return isPrimedBomb(candy); }, primed, false);
    if (primed.count == 0) return false;
    const int uid = context.generateUid();
    for (CandySprite* bomb : primed)
        bomb->destroy(uid, ExplosionReason::BoardTrigger, 0, false, CandyColor::None);
    return true;
}

// --- The goal search ---

int Board::countGoalCells(TargetId goal) const {
    // The result is a number of cells, not of candies, so a Bigcup adds one for each living part
    // on the grid.
    const GoalSearch* search = findGoalSearch(goal);
    int n = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            if (!grid[r][c]->info.exists) continue;
            switch (search->layer) {
            case CandyLayer::Main:
                n += counts(candies[r][c], *search);
                break;
            case CandyLayer::Ground:
                n += counts(groundCandies[r][c], *search);
                break;
            case CandyLayer::Bottom:
                n += counts(bottomCandies[r][c], *search);
                break;
            default:
                // A cell can hold several top candies but adds at most 1, hence the break after
                // the first match: two Frozen candies on one cell count once.
                for (const CandySprite* top : topCandies[r][c])
                    if (counts(top, *search)) {
                        ++n;
                        break;
                    }
                break;
            }
        }
    return n;
}

// Counts existing cells that are empty or whose main candy is not bottom coverable. With 60 cells
// and 50 coverable candies the result is 10, and hasNoTarget then takes a Tile goal as done at
// exactly 10 tiles.
int Board::countUncoveredCells() const {
    int n = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (grid[r][c]->info.exists && (!candies[r][c] || !candies[r][c]->isBottomCoverable())) ++n;
    return n;
}

// True only when the level has at least one goal with a search row and all such goals are done.
// Without a level, or with no searchable goal, the answer is false.
bool Board::hasNoTarget() const {
    if (!level) return false;
    bool considered = false;
    for (int i = 0; i < level->info.targetCount; ++i) {
        const LevelTarget& target = level->targets[i];
        if (!findGoalSearch(target.id)) continue;
        considered = true;
        const int n = countGoalCells(target.id);
        bool done;
        if ((target.id == TargetId::Drop1 || target.id == TargetId::Drop2) && nextBoard)
            // Drops go on to the next board: one standing here is as far as this board takes it.
            done = n >= 1;
        else if (target.id == TargetId::Tile)
            done = n == countUncoveredCells();
        else
            done = n == 0 || target.remaining == 0;
        if (!done) return false;
    }
    return considered;
}

// --- Per-turn rules ---

void Board::forEachAlive(CandyType type, const std::function<void(CandySprite*)>& fn) {
    // Collecting first lets fn destroy or convert its candy without disturbing the walk over the
    // grid.
    pro::List<CandySprite*> found;
    getAliveCandies([type](Cell*, CandySprite* candy) { return candy->kind.type == type; }, found, false);
    for (CandySprite* candy : found)
        fn(candy);
}

void Board::onBeforeNewTurn() {
    // Time bombs are updated before the conveyers run.
    forEachAlive(CandyType::Timebomb, [](CandySprite* bomb) { bomb->updateTime(); });
    moveConveyers();
}

void Board::onNewTurnStart() {
    forEachAlive(CandyType::Crown, [](CandySprite* crown) { crown->updateState(); });
    forEachAlive(CandyType::Crystal, [](CandySprite* crystal) { crystal->updateState(); });
    // Lava spreads only if none exploded since the counter was last cleared. Clearing it
    // afterwards starts the count for the next turn.
    if (context.lavaExploded < 1) spreadLava();
    context.lavaExploded = 0;
}

// Takes at most one cell per call, however many lava candies there are. Candidates are neighbours
// of living lava on cells free of match, move and swap blocks.
void Board::spreadLava() {
    pro::List<CandySprite*> lava, prey;
    getAliveCandies([](Cell*, CandySprite* candy) { return candy->kind.type == CandyType::Lava; }, lava,
                    false);
    getNeighborCandies(
        lava,
        [](Cell* cell, CandySprite* candy) {
            return cell->matchBlock <= 0 && cell->moveBlock <= 0 && cell->swapBlock <= 0 &&
                   candy->isExplodable() && lavaCanTake(candy);
        },
        prey);
    if (prey.count == 0) return;
    // One number is drawn whatever the outcome. If it lands on a special, the first plain candy in
    // the list is taken instead: with Bomb, plain A, plain B, draws 0 and 1 both give A and draw 2
    // gives B. A special is lost only when no plain candy is in reach.
    CandySprite* chosen = prey[context.random->random(prey.count)];
    // Lava prefers a plain candy to a special one.
    if (chosen->kind.type != CandyType::Color)
        for (CandySprite* candy : prey)
            if (candy->kind.type == CandyType::Color) {
                chosen = candy;
                break;
            }
    // convertCandy removes the chosen candy and puts lava in its cell. A score of 0 shows no
    // label, and ToLava shows no flash even though noFlash is false.
    convertCandy(pro::IntVec2{chosen->row, chosen->col}, CandyColor::None, ConvertType::ToLava, 0, false);
    // The new lava raises the level's lava target by one.
    if (level) level->addTarget({CandyType::Lava, CandyColor::None, 0}, 1);
}

void Board::onBeforeChange() {
    // Lava that exploded before this point no longer holds back the next spread.
    context.lavaExploded = 0;
}

bool Board::applyStartItems(Callback callback) {
    if (callback) callback();
    return false;
}

bool Board::explodeRemainingCandies(float) {
    return false;
}
