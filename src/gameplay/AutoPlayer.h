#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/scene/Node.h"
#include "gameplay/GamePlayScene.h"
#include "pro/Direction.h"
#include "pro/IntVec2.h"

class Board;
class Level;
struct TutorialInfo;

// The built-in player: in a gameplay scene it waits for a quiet board, picks a move and makes it
// by dragging a finger through the engine's touch input, exactly as a player would; it answers the
// level's dialogs too. It draws nothing, so it plays headless and in the simulator alike.
//
// Policies (Options::policy), each choosing among the legal swaps the tutorial lets through, ties
// and draws from its own random generator, seeded so that a seed replays a game exactly:
// - Greedy (the default): the moves that advance the level's goals most, then the largest group
//   (the move tables' score);
// - Random: any legal swap, uniformly;
// - Expert: the best kExpertCandidates moves by the greedy order, handed to a look-ahead the host
//   gives (Options::lookAhead), which plays each out and picks one; greedy without it.
class AutoPlayer : public engine::Node {
public:
    enum class Policy { Random, Greedy, Expert };
    // The most moves the expert's look-ahead is asked to try.
    static constexpr size_t kExpertCandidates = 12;
    struct Move;
    // Given candidate moves (best first by the greedy order), the index of the one to play.
    using LookAhead = std::function<size_t(const std::vector<Move>& candidates)>;

    struct Options {
        bool enabled = false;
        uint32_t seed = 0;
        // After a loss: play the level again instead of returning to the map.
        bool retryAfterLoss = false;
        // Moves on the first frame the board takes input (the drag made as a flick, in that frame)
        // and answers a dialog on the frame it opens, instead of pausing as a watched player does
        // (the simulator: nobody watches).
        bool instant = false;
        Policy policy = Policy::Greedy;
        LookAhead lookAhead;
    };
    // A candidate move: the touched cell and the direction of the drag.
    struct Move {
        pro::IntVec2 from;
        pro::Direction dir = pro::Direction::None;
        int goalValue = 0;
        int score = 0;
    };

    // Frames the board must stay quiet before a move, and a dialog open before it is answered.
    static constexpr int kThinkFrames = 12;
    static constexpr int kAnswerFrames = 40;
    // Frames the finger takes from the touched cell to its neighbour.
    static constexpr int kDragFrames = 3;

    // Applies to every gameplay scene made from now on.
    static void configure(const Options& options);
    static const Options& options() { return _options; }
    static bool isEnabled() { return _options.enabled; }
    // A dialog outside a gameplay scene (the map's level dialog): once it has appeared and stayed
    // up as long as a watched player would look at it, answer runs.
    static void answerWhenShown(pro::Popup* dialog, std::function<void()> answer);

    // A player for scene; its generator starts from the configured seed and the level number.
    static AutoPlayer* create(GamePlayScene* scene);

    // The answer to a dialog flow.
    FlowAnswer chooseAnswer(LevelFlow flow) const;
    // The move the policy plays on board now, in turn turn of the level; false when there is none.
    bool chooseMove(Board* board, Level* level, int turn, Move& out);
    // Every legal swap the tutorial step of turn lets through, best first by the greedy order
    // (goal value, then group size; equal moves in board order).
    static std::vector<Move> legalMoves(Board* board, Level* level, int turn);
    // The cells a swap of from and to clears, from the board's hint record of the swap.
    static std::vector<pro::IntVec2> groupCells(const pro::IntVec2& from, const pro::IntVec2& to,
                                                const int* hint);
    // Whether a tutorial step that asks for a move lets this one through.
    static bool allowedByTutorial(const TutorialInfo* step, const pro::IntVec2& from, const pro::IntVec2& to,
                                  const std::vector<pro::IntVec2>& cells);
    // How much clearing cells after the swap of from and to advances the level's goals.
    static int goalValue(Board* board, Level* level, const pro::IntVec2& from, const pro::IntVec2& to,
                         const std::vector<pro::IntVec2>& cells);

    void update(float dt) override;

protected:
    AutoPlayer() = default;
    void onEnter() override;

private:
    // Picks among moves (best first) as the policy says.
    const Move& pick(const std::vector<Move>& moves);
    void answerDialog();
    void play();
    bool tapThroughTutorial();
    void drag();

    static Options _options;
    GamePlayScene* scene = nullptr;
    std::mt19937 rng;
    int quietFrames = 0;
    int dialogFrames = 0;
    // The drag in progress: scene points and the frame it is at (-1: none).
    engine::Vec2 dragFrom, dragTo;
    int dragFrame = -1;
};
