/*
 * Scores the possible swaps and matches of a board, picks the candies to pulse as a hint, and
 * shuffles the loose candies. The hint search fills the shared g_scoreList and g_rankList, takes
 * the top-ranked swap, runs its test once more for the shape and leaves the candies in
 * hintCandies, which showHints then animates. The shuffle runs in two timed halves: the candies
 * shrink, trade places on the grid and grow back in their new cells. busyCount stays raised from
 * the start of the shuffle to its end.
 */
#include "board/Board.h"

#include "board/CandyList.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/RulesRandom.h"

#include <algorithm>

// The move tables, the hint and the shuffle.

namespace {

constexpr int kSoundShuffle = 37;
constexpr float kHintPulseTime = 0.2f;
constexpr int kHintPulses = 3;
// Three pulses of two 0.2 s scalings make 1.2 s, so this has to change together with the two
// values above.
constexpr float kHintTime = 1.2f;
// The pulses' length as their repeated action has it.
constexpr float kHintPulsesTime = float(2.0 * double(kHintPulseTime)) * float(kHintPulses);
constexpr float kShuffleScaleTime = 0.25f;
// Each half of the shuffle lasts as long as its row delays spread: (rowCount + 1) steps of
// 1 / (rowCount + 1) seconds.
constexpr float kShuffleStageTime = 1.0f;

} // namespace

// --- Move tables ---

namespace {

// Best first, by the exact exchange order the hint and the cascade order rely on. Equal scores
// exchange nothing, so a table of one score (a board with no match: most frames) keeps its order
// without the n² comparisons.
void rankByScore(const int* scores, int* ranks, int n) {
    for (int i = 0; i < n; ++i)
        ranks[i] = i;
    if (std::all_of(scores, scores + n, [first = scores[0]](int score) { return score == first; })) return;
    // Not a stable sort: an exchange can carry a slot past its equals. Scores {1, 1, 2} give ranks
    // {2, 1, 0}, so slot 1 ends up before slot 0.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (scores[ranks[i]] < scores[ranks[j]]) std::swap(ranks[i], ranks[j]);
}

} // namespace

int Board::getSwapPossibilities(int* scores, int* ranks) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            // Three slots for each of nine columns make the row stride of 27. checkAndGetHints
            // decodes slot numbers by the same layout, so the two must change together.
            int* slot = scores + r * 27 + c * 3;
            // Right and down are enough, since left and up would test the same pair from its other
            // cell. Without commit the test queues no lists and puts the candies back.
            slot[0] = canSwapCandies({r, c}, pro::Direction::Right, nullptr, false, false, nullptr);
            slot[1] = canSwapCandies({r, c}, pro::Direction::Down, nullptr, false, false, nullptr);
            slot[2] = kSwapRefused;
        }
    rankByScore(scores, ranks, kMoveSlots);
    return kMoveSlots;
}

int Board::getExplosionPossibilities(int* scores, int* ranks) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const Cell* cell = grid[r][c];
            // The position overload of canBeBroken does not look at the origin's own cell, so a
            // missing or match-blocked cell is ruled out here and scores 0.
            const bool open = cell && cell->info.exists && cell->matchBlock <= 0;
            scores[r * kBoardCols + c] = open ? canBeBroken(pro::IntVec2{r, c}, nullptr, false, nullptr) : 0;
        }
    rankByScore(scores, ranks, kCellSlots);
    return kCellSlots;
}

// --- Hints ---

void Board::addHintLine(int row, int col, int dRow, int dCol, int from, int to) {
    // Offset 0 is the centre, which before the swap still holds the candy that will leave it. The
    // candy that moves in is added by checkAndGetHints itself.
    for (int i = from; i <= to; ++i)
        if (i != 0)
            if (CandySprite* candy = getCandy(row + dRow * i, col + dCol * i)) hintCandies.add(candy);
}

bool Board::checkAndGetHints() {
    // True does not promise a hint: a board that is not quiet also answers true, with the old list
    // untouched. False means that no swap scores above zero.
    if (!checkQuiet()) return true;
    hintCandies.clear();
    if (checkTutorialHint()) return true;
    getSwapPossibilities(g_scoreList, g_rankList);
    const int m = g_rankList[0];
    if (g_scoreList[m] <= 0) return false;
    // Undoes the slot layout. Slot 31 is row 31 / 27 = 1, column (31 / 3) % 9 = 1 and, as 31 % 3 =
    // 1, the swap downward.
    const pro::IntVec2 pos{m / 27, (m / 3) % kBoardCols};
    const pro::Direction d = m % 3 == 0 ? pro::Direction::Right : pro::Direction::Down;
    pro::IntVec2 npos;
    getNeighborPos(pos, d, &npos);
    int hint[kHintSize] = {};
    // The table keeps just the score, so the winning swap is tested again to learn where its group
    // forms and how long the arms are.
    canSwapCandies(pos, d, nullptr, false, false, hint);
    CandySprite* atPos = getCandy(pos.row, pos.col);
    CandySprite* atNeighbour = getCandy(npos.row, npos.col);
    if (hint[HintKind] == HintCombination) {
        hintCandies.add(atPos);
        hintCandies.add(atNeighbour);
        return true;
    }
    // The candy that moves into the group's centre, then the rest of the group around it.
    hintCandies.add(hint[HintKind] == HintAtFirst ? atNeighbour : atPos);
    const int row = hint[HintRow], col = hint[HintCol];
    // The arms are lengths, so the one toward smaller columns is negated. Left 2 and right 0 give
    // offsets -2 to 0, which adds the two candies left of the centre.
    addHintLine(row, col, 0, 1, -hint[HintLeft], hint[HintRight]);
    addHintLine(row, col, 1, 0, -hint[HintUp], hint[HintDown]);
    return true;
}

// Adds to hintCandies without clearing it, so the caller has to empty the list first. False sends
// the caller on to the ordinary search.
bool Board::checkTutorialHint() {
    const TutorialInfo* step = currentTutorialStep();
    if (!step || step->mode != 1) return false;
    const auto& ps = step->positions;
    if (ps.count > 2) {
        // A longer list of positions also covers candies outside the group, so the commonest
        // colour decides. Colours 1, 1, 2, 1 count three against one, and the candy of colour 2 is
        // left out.
        int counts[kCandyColorCount + 1] = {};
        for (const pro::IntVec2& p : ps)
            if (const CandySprite* c = getCandy(p.row, p.col))
                if (int(c->kind.color) >= 0 && int(c->kind.color) <= kCandyColorCount)
                    ++counts[int(c->kind.color)];
        const CandyColor most = CandyColor(pro::Math::getMaxIndex(counts, kCandyColorCount + 1));
        for (const pro::IntVec2& p : ps)
            if (CandySprite* c = getCandy(p.row, p.col); c && c->kind.color == most) hintCandies.add(c);
    } else {
        for (const pro::IntVec2& p : ps)
            if (CandySprite* c = getCandy(p.row, p.col)) hintCandies.add(c);
    }
    return hintCandies.count > 0;
}

void Board::showHints() {
    // A second call during the pulses would stack another set of scalings on the same candies.
    if (hintsShown || hintCandies.count == 0) return;
    hintsShown = true;
    for (CandySprite* candy : hintCandies) {
        // The factors 1.1 and 1 / 1.1 cancel, so each pulse ends at the scale it began with,
        // whatever that was.
        auto* pulse = engine::Sequence::create(
            engine::EaseAction::create(engine::ScaleBy::create(kHintPulseTime, 1.1f),
                                       engine::TweenType::SineOut),
            engine::EaseAction::create(engine::ScaleBy::create(kHintPulseTime, 1.0f / 1.1f),
                                       engine::TweenType::SineIn));
        candy->runAction(engine::Repeat::create(pulse, kHintPulses));
        candy->holdPlace(kHintPulsesTime);
    }
    // The list itself is kept, so the same candies can be pulsed again later.
    runLater(kHintTime, [this] { hintsShown = false; });
}

void Board::clearHints(bool clearList) {
    if (clearList) hintCandies.clear();
    hintsShown = false;
}

// --- The shuffle ---

int Board::collectShufflable(pro::List<CandySprite*>& out) const {
    out.clear();
    return getAliveCandies(
        [](Cell* cell, CandySprite* candy) {
            // Candies held in place by their cell, and special types, keep their positions through
            // the shuffle.
            return cell->moveBlock <= 0 && cell->swapBlock <= 0 &&
                   (candy->kind.type == CandyType::Color || candy->kind.type == CandyType::Timebomb);
        },
        out, false);
}

// The bottom row moves first, each row above a step later.
float Board::shuffleDelay(int row) const {
    // With firstRow 0 and nine rows, row 8 waits 0 s, row 7 waits 0.1 s and row 0 waits 0.8 s.
    return float(firstRow + rowCount - 1 - row) / float(rowCount + 1);
}

// A row's wait and scaling, added up as their sequence adds them.
float Board::shuffleTime(int row) const {
    return float(double(shuffleDelay(row)) + double(kShuffleScaleTime));
}

namespace {

void sortBottomRowsFirst(pro::List<CandySprite*>& list) {
    list.sort([](const CandySprite* a, const CandySprite* b) { return a->row < b->row; });
}

} // namespace

void Board::shakeCandies(bool, Callback callback) {
    context.sound->playEffect(kSoundShuffle);
    // Each way out must lower this once: the early return of shakeCandiesFormer, or the last timer
    // of shakeCandiesLatter.
    ++busyCount;
    shakeCandiesFormer(std::move(callback));
}

void Board::shakeCandiesFormer(Callback callback) {
    pro::List<CandySprite*> list;
    if (collectShufflable(list) < 2) {
        // With fewer than two candies nothing can trade places. The level is then marked as failed
        // unless a booster is running, and the callback still runs so that the caller's sequence
        // goes on.
        if (level && !(turns && turns->isBoosterRunning())) level->forcedFailure = true;
        --busyCount;
        if (callback) callback();
        return;
    }
    sortBottomRowsFirst(list);
    for (CandySprite* candy : list) {
        candy->runAction(engine::Sequence::create(engine::DelayTime::create(shuffleDelay(candy->row)),
                                                  engine::ScaleTo::create(kShuffleScaleTime, 0.0f)));
        candy->holdPlace(shuffleTime(candy->row));
    }
    runLater(kShuffleStageTime, [this, callback] { shakeCandiesLatter(callback); });
}

void Board::shakeCandiesLatter(Callback callback) {
    pro::List<CandySprite*> list;
    // Collected afresh, because the set of loose candies may have changed during the wait.
    const int n = collectShufflable(list);
    if (n >= 2)
        for (int k = 0; k < n - 1; ++k) {
            const int i = context.random->random(n);
            int j = context.random->random(n);
            // Drawing until the indexes differ would not end with a single candy, hence the test
            // for n >= 2. Five candies get four exchanges, and one candy may be moved several
            // times.
            while (j == i)
                j = context.random->random(n);
            swapCandiesInternal(list[i], list[j]);
        }
    // Must follow the exchanges, which rewrite each candy's row. The target cells and delays below
    // depend on the new rows too.
    sortBottomRowsFirst(list);
    const float scale = layer ? layer->getNodeScale() : 1.0f;
    for (CandySprite* candy : list) {
        const engine::Vec2 centre = getCellPos(float(candy->row), float(candy->col));
        // The exchanges changed the grid alone, so the sprite is still at its old place. It jumps
        // to the new cell after its delay, just before it starts to grow.
        candy->runAction(engine::Sequence::create(
            engine::DelayTime::create(shuffleDelay(candy->row)),
            engine::CallFunc::create([candy, centre] { candy->setPosition(centre); }),
            engine::ScaleTo::create(kShuffleScaleTime, scale)));
        candy->holdPlace(shuffleTime(candy->row));
    }
    runLater(kShuffleStageTime, [this, callback] {
        --busyCount;
        if (callback) callback();
    });
}
