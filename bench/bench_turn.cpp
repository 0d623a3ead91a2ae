// The busiest turn: two rainbows swapped together on a full board of real candies, from the swap
// until the board is settled again, stepped at 1/60 s headless. One iteration is the whole turn;
// the counters give the board's update per frame (the turn cycle's calls in the playing layer's
// order) and the whole frame (the engine's step, which runs the candies' timed hits, plus that),
// in the thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BoardBenchScene.h"
#include "board/Board.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "pro/RulesRandom.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60;
constexpr long long kRainbow = 9;

// The thread's own CPU time: a frame is charged for its work, not for the time the machine gave
// to others meanwhile.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Green, blue and yellow along the diagonals (no line of three), two rainbows side by side in
// the middle; spawns take five colours, as most levels do; the goal (orange) takes none of them.
std::string turnLevelText() {
    LevelText text;
    text.targets = LevelText::targetList({{6, 50}});
    text.colors = "\"colors\": [1, 1, 2, 1, 3, 1, 4, 1, 5, 1]";
    text.boards = "\"boards\": [" +
                  boardJson([](int, int) { return 1; },
                            [](int r, int c) -> long long {
                                if (r == 4 && (c == 4 || c == 5)) return kRainbow;
                                static const int kColors[] = {1, 2, 4};
                                return 1 | (kColors[(r + c) % 3] << 8);
                            }) +
                  "]";
    return text.str();
}

struct Setup : BoardBenchScene {
    Setup()
        : BoardBenchScene(
              [](Level& level) { return level.initWithText(1, turnLevelText(), "the busiest turn"); }) {}
};

// One board of the level with a spawner on every top cell, as the playing layer enables it.
struct TurnBoard {
    explicit TurnBoard(Setup& setup) : board(*setup.level.info.boards[0], setup.layer->controller().context) {
        board.layer = setup.layer;
        board.turns = &setup.layer->controller();
        board.initWithLevel(&setup.level);
        for (int c = 0; c < kBoardCols; ++c) {
            Cell* cell = board.getCell(0, c);
            cell->onEnterBoard(&board);
            sources.push_back(std::make_unique<CandySource>());
            cell->source = sources.back().get();
            cell->source->initWithCell(cell, &board, &setup.level);
        }
    }
    ~TurnBoard() {
        for (int c = 0; c < kBoardCols; ++c)
            board.getCell(0, c)->source = nullptr;
    }
    Board board;
    std::vector<std::unique_ptr<CandySource>> sources;
};

// The board's share of one frame, in the playing layer's order; false once it is settled.
bool boardUpdate(Board& board) {
    if (board.busyCount > 0) return true;
    if (board.explodeCandies() || board.dropCandies() || board.onUpdate()) return true;
    if (!board.checkQuiet()) return true;
    return board.onQuiet();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

static void BM_RainbowPairTurn(benchmark::State& state) {
    Setup setup;
    if (!setup.ready(state)) return;
    std::vector<double> boardMs, frameMs;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.layer->controller().context.random->seed(11);
        auto turn = std::make_unique<TurnBoard>(setup);
        Board& board = turn->board;
        CandySprite* other = nullptr;
        if (board.canSwapCandies({4, 4}, pro::Direction::Right, &other, true, true, nullptr) !=
            Board::kSwapCombination) {
            state.SkipWithError("the two rainbows do not combine");
            break;
        }
        state.ResumeTiming();
        board.playSwapAnimation(board.getCandy(4, 4), other, {});
        frames = 0;
        for (bool busy = true; busy && frames < kMaxFrames; ++frames) {
            const double frameStart = cpuMs();
            engine::Director::getInstance().step(kFrame);
            for (auto& source : turn->sources)
                source->update(kFrame);
            const double boardStart = cpuMs();
            busy = boardUpdate(board);
            const double end = cpuMs();
            boardMs.push_back(end - boardStart);
            frameMs.push_back(end - frameStart);
        }
        state.PauseTiming();
        if (frames >= kMaxFrames) {
            state.SkipWithError("the board did not settle");
            break;
        }
        // The board's pictures go with it; the layer is reused by the next iteration.
        turn.reset();
        setup.layer->cellLayer->removeAllChildren();
        state.ResumeTiming();
    }
    if (boardMs.empty()) return;
    state.counters["frames"] = frames;
    state.counters["board_median_ms"] = median(boardMs);
    state.counters["board_worst_ms"] = *std::max_element(boardMs.begin(), boardMs.end());
    state.counters["frame_median_ms"] = median(frameMs);
    state.counters["frame_worst_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
}
BENCHMARK(BM_RainbowPairTurn)->Unit(benchmark::kMillisecond)->Iterations(20);
