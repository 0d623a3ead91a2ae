/*
 * Finds groups of equal colour on the candy grid, tests and animates swaps, and holds the player
 * to a tutorial's move. canSwapCandies checks both cells, then either registers a combination or
 * lets trySwap exchange the two candies, ask canBeBroken about both places and put them back. With
 * commit set, the groups found wait in pendingLists, which owns them until checkTutorial drops
 * them or other code takes them up. The lasting exchange on the grid is a separate step, made by
 * playSwapAnimation.
 */
#include "board/Board.h"

#include "board/BoardRules.h"
#include "board/CandyList.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "level/Level.h"

// Match detection, the swap test and its animations, and the tutorial's forced move.

using board_rules::isFixedShape;
using board_rules::isStill;
using board_rules::isStripedBombOrRainbow;
using board_rules::typeIn;

// --- Matches ---

int g_scoreList[Board::kMoveSlots];
// Holds slot numbers, not scores: g_rankList[0] is the index of the best entry in g_scoreList.
// Each hint search overwrites both tables.
int g_rankList[Board::kMoveSlots];

namespace {

constexpr int kSoundSwap = 42;
constexpr int kSoundNoSwap = 43;
constexpr float kSwapTime = 0.12f;
constexpr float kNoSwapShare = 0.3f;
// The reciprocal of kSqueezeNarrow (1 / 0.82), so that scaling by one and then the other restores
// the size. Change them as a pair.
constexpr float kSqueezeWide = 1.2195122f;
constexpr float kSqueezeNarrow = 0.82f;

// Two matchable candies whose swap fires both instead of matching.
bool combine(const CandySprite* a, const CandySprite* b) {
    if (!a->isMatchable() || !b->isMatchable()) return false;
    const bool aRainbow = a->kind.type == CandyType::Rainbow, bRainbow = b->kind.type == CandyType::Rainbow;
    // The rainbow is looked for on both sides, since either candy of the swap may be the one.
    return (aRainbow && typeIn(b, CandyType::Color, CandyType::Rainbow)) ||
           (bRainbow && typeIn(a, CandyType::Color, CandyType::Timebomb)) ||
           (isStripedBombOrRainbow(a) && isStripedBombOrRainbow(b));
}

// The shape of a run through an origin: the line it is made along (its two arms, both always
// members) and how much of the two side arms joins.
struct RunShape {
    bool match = false;
    bool vertical = false;
    ConvertType convert = ConvertType::None;
    // The result without a list.
    int size = 0;
    // "Before" counts toward smaller rows or columns, "after" toward larger ones. The origin is in
    // neither, but size includes it.
    int lineBefore = 0, lineAfter = 0;
    int sideBefore = 0, sideAfter = 0;
};

// A side arm joins a long line only if it makes three together with the origin. Each arm is judged
// alone, so one candy on either side adds nothing.
int armOfTwoOrMore(int arm) {
    return arm >= 2 ? arm : 0;
}

// line: the arms along the line the shape is made along; side: the other two.
RunShape classify(bool vertical, int lineBefore, int lineAfter, int sideBefore, int sideAfter) {
    RunShape s;
    s.vertical = vertical;
    s.lineBefore = lineBefore;
    s.lineAfter = lineAfter;
    const int line = lineBefore + lineAfter, side = sideBefore + sideAfter;
    s.match = true;
    if (line >= 4) {
        s.convert = ConvertType::ToRainbow;
        s.sideBefore = armOfTwoOrMore(sideBefore);
        s.sideAfter = armOfTwoOrMore(sideAfter);
        s.size = line + 1 + (line >= 6 ? 0 : s.sideBefore + s.sideAfter);
    } else if ((line == 3 && side >= 2) || (!vertical && line == 2 && side == 2)) {
        s.convert = ConvertType::ToBomb;
        s.sideBefore = sideBefore;
        s.sideAfter = sideAfter;
        s.size = line + side + 1;
    } else if (line == 3) {
        // A line of four makes the striped candy that fires across it.
        s.convert = vertical ? ConvertType::ToHorizontal : ConvertType::ToVertical;
        // The side arms stay 0, so a single candy beside a line of four is not taken along.
        s.size = 4;
    } else if (line == 2) {
        s.size = 3;
    } else {
        // The line is at least as long as the side, so a line below two means that neither
        // direction has three. The default shape has match false.
        return {};
    }
    return s;
}

} // namespace

// Counts from the cell next to the origin up to the first candy that cannot join. A blocked cell,
// a reserved candy or one still in motion ends the run just as another colour does.
int Board::countRun(const pro::IntVec2& from, int dRow, int dCol, CandyColor color) const {
    int n = 0;
    for (int r = from.row + dRow, c = from.col + dCol; isOnGrid(r, c); r += dRow, c += dCol) {
        const CandySprite* candy = candies[r][c];
        const Cell* cell = grid[r][c];
        if (!candy || !candy->isMatchable() || candy->kind.color != color || (cell && cell->matchBlock > 0) ||
            candy->reserved || !isStill(candy))
            break;
        ++n;
    }
    return n;
}

// Returns the size of the group through pos, or 0 for none. The list, the reservation and the hint
// are optional results, and on 0 none of them is touched.
int Board::canBeBroken(const pro::IntVec2& pos, CandyList* list, bool reserve, int* hint) {
    CandySprite* origin = getCandy(pos.row, pos.col);
    // Candies without a colour would otherwise match one another.
    if (!origin || origin->reserved || !origin->isMatchable() || !isStill(origin) ||
        origin->kind.color == CandyColor::None)
        return 0;
    const CandyColor color = origin->kind.color;
    const int up = countRun(pos, -1, 0, color), down = countRun(pos, 1, 0, color);
    const int left = countRun(pos, 0, -1, color), right = countRun(pos, 0, 1, color);
    // A tie goes to the horizontal line. Up 2, left 1 and right 1 compare 2 > 2, so the row is the
    // line and the column its side, which makes a bomb of five.
    const RunShape shape = up + down > left + right ? classify(true, up, down, left, right)
                                                    : classify(false, left, right, up, down);
    if (!shape.match) return 0;

    // Along the line the shape is made along, then the side arms that join.
    const pro::IntVec2 lineStep = shape.vertical ? pro::IntVec2{1, 0} : pro::IntVec2{0, 1};
    const pro::IntVec2 sideStep = shape.vertical ? pro::IntVec2{0, 1} : pro::IntVec2{1, 0};
    if (hint) {
        // Just the arms that join are reported, so a dropped side arm is not hinted. HintKind is
        // left to trySwap, which knows which end of the swap was asked about.
        const int arms[4] = {shape.lineBefore, shape.lineAfter, shape.sideBefore, shape.sideAfter};
        hint[HintRow] = pos.row;
        hint[HintCol] = pos.col;
        hint[HintUp] = shape.vertical ? arms[0] : arms[2];
        hint[HintDown] = shape.vertical ? arms[1] : arms[3];
        hint[HintLeft] = shape.vertical ? arms[2] : arms[0];
        hint[HintRight] = shape.vertical ? arms[3] : arms[1];
        hint[HintSpare] = 0;
    }
    if (!list) return shape.size;

    list->convertType = shape.convert;
    list->candies.add(origin);
    // The origin is already first in the list, so offset 0 is skipped to keep it from being added
    // twice.
    auto addRange = [&](const pro::IntVec2& stepDir, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (i != 0) list->candies.add(getCandy(pos.row + stepDir.row * i, pos.col + stepDir.col * i));
    };
    if (shape.convert == ConvertType::ToBomb) {
        // A bomb lists its column before its row, whichever line it was made along.
        addRange({1, 0}, -up, down);
        addRange({0, 1}, -left, right);
    } else {
        addRange(lineStep, -shape.lineBefore, shape.lineAfter);
        // An arm of 0 gives the range 0 to -1, which is empty, and likewise 1 to 0 below.
        addRange(sideStep, -shape.sideBefore, -1);
        addRange(sideStep, 1, shape.sideAfter);
    }
    // Reserved candies end later runs and cannot be an origin, so no second group can claim them.
    if (reserve)
        for (CandySprite* candy : list->candies)
            candy->reserved = true;
    return list->candies.count;
}

// Adds the test of the origin's cell that the position overload leaves to its callers.
int Board::canBeBroken(int row, int col) {
    const Cell* cell = getCell(row, col);
    if (!cell || !cell->info.exists || cell->matchBlock > 0) return 0;
    return canBeBroken(pro::IntVec2{row, col}, nullptr, false, nullptr);
}

// --- Swaps ---

bool Board::canTakeSwap(const Cell* cell, const CandySprite* candy) const {
    return cell && cell->info.exists && cell->moveBlock <= 0 && cell->swapBlock <= 0 && candy &&
           candy->isMovable() && !isFixedShape(candy);
}

// Tells three failures and successes apart: kSwapRefused when the pair may not be exchanged, 0
// when it may but nothing matches, otherwise the group's size or kSwapCombination.
int Board::canSwapCandies(const pro::IntVec2& pos, pro::Direction d, CandySprite** other, bool commit,
                          bool byUser, int* hint) {
    CandySprite* a = getCandy(pos.row, pos.col);
    if (!canTakeSwap(getCell(pos), a)) return kSwapRefused;
    pro::IntVec2 npos;
    if (!getNeighborPos(pos, d, &npos)) return kSwapRefused;
    CandySprite* b = getCandy(npos.row, npos.col);
    if (!canTakeSwap(getCell(npos), b)) return kSwapRefused;
    // Set before the match is tested, so the caller gets the partner even for a result of 0. A
    // refused swap leaves it untouched.
    if (other) *other = b;
    if (combine(a, b)) return registerCombination(a, b, pos, d, commit, byUser, hint);
    const bool plainA = typeIn(a, CandyType::Color, CandyType::Timebomb);
    const bool plainB = typeIn(b, CandyType::Color, CandyType::Timebomb);
    if ((!a->isMatchable() && !b->isMatchable()) || (!plainA && !plainB)) return 0;
    return trySwap(a, b, pos, npos, commit, byUser, hint);
}

int Board::registerCombination(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, pro::Direction d,
                               bool commit, bool byUser, int* hint) {
    if (commit) {
        auto* list = new CandyList(context, 2);
        list->candies.add(a);
        list->candies.add(b);
        list->byUser = byUser;
        list->calcBottomTileFlag(a, b);
        pendingLists.add(list);
    }
    if (hint) {
        hint[HintRow] = pos.row;
        hint[HintCol] = pos.col;
        // These are not arm lengths: the -1 marks the direction of the swap. checkAndGetHints
        // returns on HintCombination before it reads them as arms.
        hint[HintUp] = d == pro::Direction::Up ? -1 : 0;
        hint[HintLeft] = d == pro::Direction::Left ? -1 : 0;
        hint[HintDown] = d == pro::Direction::Down ? -1 : 0;
        hint[HintRight] = d == pro::Direction::Right ? -1 : 0;
        hint[HintKind] = HintCombination;
        hint[HintSpare] = 0;
    }
    return kSwapCombination;
}

int Board::trySwap(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, const pro::IntVec2& npos,
                   bool commit, bool byUser, int* hint) {
    // The exchange is undone at the end, so a return in between would leave the grid changed after
    // a mere test.
    swapCandiesInternal(a, b);
    CandyList* first = commit ? new CandyList(context) : nullptr;
    CandyList* second = commit ? new CandyList(context) : nullptr;
    int hintFirst[kHintSize] = {}, hintSecond[kHintSize] = {};
    const int r1 = canBeBroken(pos, first, false, hint ? hintFirst : nullptr);
    const int r2 = canBeBroken(npos, second, false, hint ? hintSecond : nullptr);
    // Done before the candies go back, so calcBottomTileFlag runs while they stand in their new
    // places.
    registerList(first, byUser);
    registerList(second, byUser);
    if (hint) {
        // The larger group wins and a tie goes to the first. With r1 = 3 and r2 = 5 the hint
        // describes the group at npos and the result is 5, not the sum.
        const bool atSecond = r1 < r2;
        std::copy(atSecond ? hintSecond : hintFirst, (atSecond ? hintSecond : hintFirst) + kHintSize, hint);
        hint[HintKind] = atSecond ? HintAtSecond : HintAtFirst;
    }
    swapCandiesInternal(a, b);
    return std::max(r1, r2);
}

// Takes ownership: an empty list is deleted, any other goes to pendingLists. Null, as passed
// without commit, is ignored.
void Board::registerList(CandyList* list, bool byUser) {
    if (!list) return;
    if (list->candies.count == 0) {
        delete list;
        return;
    }
    list->byUser = byUser;
    list->calcBottomTileFlag();
    pendingLists.add(list);
}

// Changes the grid and the candies' coordinates but not where the sprites are drawn. A second call
// with the same pair undoes the first.
void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    if (!a || !b || !isOnGrid(a->row, a->col) || !isOnGrid(b->row, b->col)) return;
    std::swap(a->row, b->row);
    std::swap(a->col, b->col);
    candies[a->row][a->col] = a;
    candies[b->row][b->col] = b;
}

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, Callback callback) {
    // The collected hints describe the board before this exchange, so the list goes as well as the
    // flag.
    hintCandies.clear();
    hintsShown = false;
    ++busyCount;
    context.sound->playEffect(kSoundSwap);
    const engine::Vec2 aPos = a->getPosition(), bPos = b->getPosition();
    swapCandiesInternal(a, b);
    a->runAction(engine::MoveTo::create(kSwapTime, bPos));
    b->runAction(engine::MoveTo::create(kSwapTime, aPos));
    a->holdPlace(kSwapTime);
    b->holdPlace(kSwapTime);
    endAnimationLater(kSwapTime, std::move(callback));
}

void Board::endAnimationLater(float delay, Callback callback) {
    // Not on the candies: one removed meanwhile would take the end along and leave the board busy.
    runLater(delay, [this, callback] {
        // Runs while the board still counts as busy, so an animation started by the callback
        // raises busyCount before this one lowers it, with no idle moment between.
        if (callback) callback();
        --busyCount;
    });
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback callback) {
    hintsShown = false;
    ++busyCount;
    context.sound->playEffect(kSoundNoSwap);
    // The grid is not touched. With sprites 100 apart, the first candy moves 30 toward the second
    // and back again, 0.12 s each way.
    const engine::Vec2 offset = (b->getPosition() - a->getPosition()) * kNoSwapShare;
    a->runAction(engine::Sequence::create(engine::MoveBy::create(kSwapTime, offset),
                                          engine::MoveBy::create(kSwapTime, offset * -1.0f)));
    a->holdPlace(float(2.0 * double(kSwapTime)));
    endAnimationLater(2.0f * kSwapTime, std::move(callback));
    // The candy pushed against squeezes across the push.
    const bool stacked = offset.x == 0.0f;
    const float sx = stacked ? kSqueezeWide : kSqueezeNarrow, sy = stacked ? kSqueezeNarrow : kSqueezeWide;
    // The second scaling has the factors exchanged, so each axis gets 0.82 and its reciprocal and
    // returns to its size.
    b->runAction(engine::Sequence::create(engine::ScaleBy::create(kSwapTime, sx, sy),
                                          engine::ScaleBy::create(kSwapTime, sy, sx)));
    b->holdPlace(float(2.0 * double(kSwapTime)));
}

// --- The tutorial's forced move ---

const TutorialInfo* Board::currentTutorialStep() const {
    if (!level || !layer) return nullptr;
    return level->info.getTutorialInfo(turns ? turns->getTurnCount() : 0);
}

bool Board::acceptsTutorialMove(const TutorialInfo& step, const CandySprite* a, const CandySprite* b) const {
    const auto& ps = step.positions;
    auto on = [](const CandySprite* c, const pro::IntVec2& p) {
        return c && c->row == p.row && c->col == p.col;
    };
    // A single position asks for a move with no second candy; two positions accept the pair in
    // either order.
    if (ps.count == 1) return !b && on(a, ps[0]);
    if (ps.count == 2) return b && ((on(a, ps[0]) && on(b, ps[1])) || (on(a, ps[1]) && on(b, ps[0])));
    for (const CandyList* list : pendingLists) {
        // One candy fewer than the positions is enough. Four positions accept a pending group of
        // three, provided that each of its candies stands on one of them.
        if (list->candies.count < ps.count - 1) continue;
        bool inside = true;
        for (const CandySprite* c : list->candies)
            inside = inside && ps.contains(pro::IntVec2{c->row, c->col});
        if (inside) return true;
    }
    return false;
}

void Board::checkTutorial(int& result, CandySprite* a, CandySprite* b) {
    const TutorialInfo* step = currentTutorialStep();
    if (!step || step->mode != 1 || step->positions.count == 0 || pendingLists.count == 0) return;
    const bool accepted = acceptsTutorialMove(*step, a, b);
    // An accepted move that scored keeps its lists. A wrong one is turned into 0, and its lists
    // are dropped so that the groups it found do not go off.
    if (accepted && result > 0) return;
    if (!accepted) result = 0;
    deletePendingLists();
}

void Board::deletePendingLists() {
    for (CandyList* list : pendingLists)
        delete list;
    // The pointers are dead after the loop and must not stay in the list.
    pendingLists.clear();
}
