/*
 * Plays a gameplay scene by itself, one small step per frame. update hands each frame to one
 * handler: a drag under way is finished first, then an open dialog is answered, and otherwise play
 * counts quiet frames and starts a move. A move is found by listing the legal swaps, valuing the
 * cells each would clear against the level's goals, sorting them and letting the policy pick. The
 * options are shared by all players, while the random generator and the frame counters belong to
 * one.
 */
#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/TutorialInfo.h"
#include "meta/TutorialDialog.h"
#include "meta/TutorialManager.h"
#include "pro/Popup.h"

AutoPlayer::Options AutoPlayer::_options;

namespace {

// Two directions are enough: a swap to the left or upward is the same pair of cells, met from the
// other one.
constexpr pro::Direction kMoveDirs[] = {pro::Direction::Right, pro::Direction::Down};
// Added to the seed per level, so consecutive levels of one run do not share their choices.
constexpr uint32_t kLevelSeedStep = 7919;

// False for a null candy, so callers can pass empty cells; goalValue adds the results up as 0 or
// 1.
bool accepted(const Level* level, const CandySprite* candy) {
    return candy && level->getAcceptableTarget(candy->kind) >= 0;
}

} // namespace

// A player that already exists reads the new policy and pace at its next use, but keeps the
// generator it was seeded with in create.
void AutoPlayer::configure(const Options& options) {
    _options = options;
}

AutoPlayer* AutoPlayer::create(GamePlayScene* scene) {
    auto* player = new AutoPlayer();
    if (!engine::autoreleaseIf(player, player->init())) return nullptr;
    player->scene = scene;
    const int level = scene && scene->level ? scene->level->index : 0;
    // The scene's level must be set by now, or it counts as 0. Seed 5 on level 3 gives 5 + 7919 *
    // 3 = 23762; a larger unsigned sum simply wraps.
    player->rng.seed(_options.seed + kLevelSeedStep * uint32_t(level));
    return player;
}

void AutoPlayer::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

FlowAnswer AutoPlayer::chooseAnswer(LevelFlow flow) const {
    switch (flow) {
    case LevelFlow::Pause:
        return FlowAnswer::Resume;
    case LevelFlow::OutOfMoves:
        return FlowAnswer::Decline;
    case LevelFlow::Lose:
        return _options.retryAfterLoss ? FlowAnswer::Retry : FlowAnswer::Close;
    case LevelFlow::Win:
        return FlowAnswer::Next;
    default:
        return FlowAnswer::Close;
    }
}

std::vector<pro::IntVec2> AutoPlayer::groupCells(const pro::IntVec2& from, const pro::IntVec2& to,
                                                 const int* hint) {
    // The extents are not read for a combination: its group is just the two swapped cells.
    if (hint[Board::HintKind] == Board::HintCombination) return {from, to};
    std::vector<pro::IntVec2> cells;
    // The extents count cells away from the hint cell. Row 4, column 3 with left 1, right 1, up 0,
    // down 2 gives (4,2), (4,3), (4,4), (5,3), (6,3); the column loop skips 0 so the crossing cell
    // is not listed twice.
    const int r = hint[Board::HintRow], c = hint[Board::HintCol];
    for (int i = -hint[Board::HintLeft]; i <= hint[Board::HintRight]; ++i)
        cells.push_back({r, c + i});
    for (int i = -hint[Board::HintUp]; i <= hint[Board::HintDown]; ++i)
        if (i != 0) cells.push_back({r + i, c});
    return cells;
}

bool AutoPlayer::allowedByTutorial(const TutorialInfo* step, const pro::IntVec2& from, const pro::IntVec2& to,
                                   const std::vector<pro::IntVec2>& cells) {
    // Two positions name the swap itself, in either direction. With more, the whole group must lie
    // within them, though it need not cover them all.
    if (!step || step->mode != 1 || step->positions.count < 2) return true;
    const auto& ps = step->positions;
    if (ps.count == 2) return (ps[0] == from && ps[1] == to) || (ps[0] == to && ps[1] == from);
    for (const pro::IntVec2& p : cells)
        if (!ps.contains(p)) return false;
    return true;
}

int AutoPlayer::goalValue(Board* board, Level* level, const pro::IntVec2& from, const pro::IntVec2& to,
                          const std::vector<pro::IntVec2>& cells) {
    // What stands on a cell once the swap is made.
    auto after = [&](const pro::IntVec2& p) {
        // Reads the two swapped cells crosswise, so a move is valued without changing the board.
        if (p == from) return board->getCandy(to.row, to.col);
        if (p == to) return board->getCandy(from.row, from.col);
        return board->getCandy(p.row, p.col);
    };
    int value = 0;
    for (const pro::IntVec2& p : cells) {
        value += accepted(level, after(p)) + accepted(level, board->getBottomCandy(p.row, p.col));
        for (CandySprite* top : board->topCandies[p.row][p.col])
            value += accepted(level, top);
        // Obstacles beside the group take the neighbours' hit.
        for (pro::Direction d :
             {pro::Direction::Up, pro::Direction::Left, pro::Direction::Down, pro::Direction::Right}) {
            pro::IntVec2 n;
            if (!Board::getNeighborPos(p, d, &n)) continue;
            const CandySprite* beside = after(n);
            // Counted once per group cell it touches, so an obstacle beside two of them adds 2.
            value += beside && !beside->isMatchable() && accepted(level, beside);
        }
    }
    return value;
}

std::vector<AutoPlayer::Move> AutoPlayer::legalMoves(Board* board, Level* level, int turn) {
    const TutorialInfo* step = level->info.getTutorialInfo(turn);
    std::vector<Move> moves;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            for (pro::Direction dir : kMoveDirs) {
                // Zeroed for each pair, so nothing carries over from the swap tried before.
                int hint[Board::kHintSize] = {};
                CandySprite* other = nullptr;
                const int result = board->canSwapCandies({r, c}, dir, &other, false, false, hint);
                pro::IntVec2 to;
                if (result <= 0 || !Board::getNeighborPos({r, c}, dir, &to)) continue;
                const std::vector<pro::IntVec2> cells = groupCells({r, c}, to, hint);
                if (!allowedByTutorial(step, {r, c}, to, cells)) continue;
                moves.push_back({{r, c}, dir, goalValue(board, level, {r, c}, to, cells), result});
            }
    // Goal value outranks size: value 2 with score 3 comes before value 1 with score 9. The sort
    // is stable so that ties keep board order, which a replay from the same seed relies on.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        return a.goalValue != b.goalValue ? a.goalValue > b.goalValue : a.score > b.score;
    });
    return moves;
}

bool AutoPlayer::chooseMove(Board* board, Level* level, int turn, Move& out) {
    const std::vector<Move> moves = legalMoves(board, level, turn);
    if (moves.empty()) return false;
    // Copied, because pick returns a reference into the local list. The list must not be empty
    // there: pick reads moves[0] and takes remainders by its size.
    out = pick(moves);
    return true;
}

const AutoPlayer::Move& AutoPlayer::pick(const std::vector<Move>& moves) {
    const auto equalsBest = [&](const Move& m) {
        return m.goalValue == moves[0].goalValue && m.score == moves[0].score;
    };
    switch (_options.policy) {
    case Policy::Random:
        return moves[rng() % moves.size()];
    case Policy::Expert:
        if (_options.lookAhead && moves.size() > 1) {
            const std::vector<Move> tried(moves.begin(),
                                          moves.begin() + std::min(moves.size(), kExpertCandidates));
            // An index past the candidates is clamped to the last one. The candidates are the
            // front of moves, so the index means the same move in both.
            return moves[std::min(_options.lookAhead(tried), tried.size() - 1)];
        }
        [[fallthrough]];
    case Policy::Greedy:
        break;
    }
    // The length of the leading run of ties, at least 1 since moves[0] equals itself. Scores 9, 9,
    // 5 at equal goal value give 2, so the draw is between the first two.
    const size_t best = size_t(std::find_if_not(moves.begin(), moves.end(), equalsBest) - moves.begin());
    return moves[rng() % best];
}

void AutoPlayer::update(float) {
    if (!scene) return;
    // Comes before the dialog check so that a finger put down is always lifted again, even if a
    // dialog opens during the drag.
    if (dragFrame >= 0) {
        drag();
        return;
    }
    if (scene->getOpenFlow() != LevelFlow::None && scene->getOpenDialog()) {
        answerDialog();
        return;
    }
    dialogFrames = 0;
    play();
}

void AutoPlayer::answerWhenShown(pro::Popup* dialog, std::function<void()> answer) {
    const float wait = _options.instant ? 0.0f : float(kAnswerFrames) / 60.0f;
    // The wait starts when the dialog reports being shown, not at this call. The listener is
    // replaced, and it copies answer into the action, so it could run more than once.
    dialog->onShowListener = [dialog, wait, answer = std::move(answer)] {
        dialog->runAction(
            engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create(answer)));
    };
}

void AutoPlayer::answerDialog() {
    quietFrames = 0;
    // Acts on the 40th frame in a row, or the first when instant; the reset gives a following
    // dialog its own full wait.
    if (++dialogFrames < (_options.instant ? 1 : kAnswerFrames)) return;
    dialogFrames = 0;
    scene->answerFlow(chooseAnswer(scene->getOpenFlow()));
}

void AutoPlayer::play() {
    MatchGameLayer* layer = scene->matchLayer;
    const MatchController* match = layer ? &layer->controller() : nullptr;
    // Any frame that fails these checks restarts the count, so the quiet frames must be
    // consecutive.
    if (!match || match->hasUserActed() || !match->acceptsInput()) {
        quietFrames = 0;
        return;
    }
    if (++quietFrames < (_options.instant ? 1 : kThinkFrames)) return;
    quietFrames = 0;
    if (tapThroughTutorial()) return;
    Board* board = match->getCurrentBoard();
    Move move;
    if (!chooseMove(board, scene->level, match->getTurnCount(), move)) return;
    pro::IntVec2 to;
    Board::getNeighborPos(move.from, move.dir, &to);
    dragFrom = layer->getCellWorldPos(board, move.from);
    dragTo = layer->getCellWorldPos(board, to);
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    // The touch goes down in this frame; unless instant, setting dragFrame to 0 below makes update
    // call drag from the next one.
    input.dispatchTouchBegan(dragFrom);
    if (_options.instant) {
        // A flick: the same touches, all in this frame.
        input.dispatchTouchMoved(dragTo);
        input.dispatchTouchEnded(dragTo);
        return;
    }
    dragFrame = 0;
}

// A tutorial message waits for a tap anywhere, which reaches nothing below it; a step that asks
// for a move needs no answer of its own, chooseMove plays the move it shows.
bool AutoPlayer::tapThroughTutorial() {
    // The cast yields null when no dialog is open as well as for another kind.
    auto* dialog = dynamic_cast<TutorialDialog*>(TutorialManager::_curDlg);
    if (!dialog || !dialog->info || dialog->info->mode != 0) return false;
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    input.dispatchTouchBegan(gMatchCenterPos);
    input.dispatchTouchEnded(gMatchCenterPos);
    return true;
}

void AutoPlayer::drag() {
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    ++dragFrame;
    // With 3 drag frames the finger is at 1/3, then 2/3, then exactly on dragTo, where it lifts.
    const float t = float(dragFrame) / float(kDragFrames);
    const engine::Vec2 at = dragFrom + (dragTo - dragFrom) * t;
    if (dragFrame < kDragFrames) {
        input.dispatchTouchMoved(at);
        return;
    }
    input.dispatchTouchMoved(dragTo);
    input.dispatchTouchEnded(dragTo);
    dragFrame = -1;
}
