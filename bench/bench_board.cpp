// Opening a board and the pooled objects of a cascade. A board build is what a level start does per
// board: 90 cells with their outline and plates, and the starting candies from the factory's pools
// (after the first iteration every candy comes back from a pool, as in play).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "BoardBenchScene.h"
#include "board/Board.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "pro/RulesRandom.h"

namespace {

// The shipped level 13 (two boards, holes and notches) with the board sheets, on a running scene.
struct Setup : BoardBenchScene {
    Setup() : BoardBenchScene([](Level& level) { return level.init(13, rapidjson::Value()); }) {}
};

} // namespace

static void BM_BuildBoard(benchmark::State& state) {
    Setup setup;
    if (!setup.ready(state)) return;
    for (auto _ : state) {
        auto board = std::make_unique<Board>(*setup.level.info.boards[0], setup.layer->controller().context);
        board->layer = setup.layer;
        board->turns = &setup.layer->controller();
        board->initWithLevel(&setup.level);
        benchmark::DoNotOptimize(board->getCandy(4, 4));
        state.PauseTiming();
        // The pictures of the cells go with the board's layers in play; here the layer is reused.
        board.reset();
        setup.layer->cellLayer->removeAllChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

static void BM_SpawnAndReturnCandy(benchmark::State& state) {
    Setup setup;
    SpawnManager& factory = *SpawnManager::getInstance();
    const CandyKind kind{CandyType::Color, CandyColor::None, 0};
    factory.returnCandySprite(factory.spawnCandySprite(kind, nullptr));
    for (auto _ : state) {
        CandySprite* candy = factory.spawnCandySprite(kind, nullptr);
        benchmark::DoNotOptimize(candy->kind.color);
        factory.returnCandySprite(candy);
    }
}
BENCHMARK(BM_SpawnAndReturnCandy)->Unit(benchmark::kMicrosecond);

namespace {

// A plain candy that matches and moves, as the plain candy class answers.
class PlainCandy : public CandySprite {
public:
    static PlainCandy* create() { return adopt(new PlainCandy()); }
    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }

private:
    PlainCandy() = default;
};

} // namespace

// A full board of plain candies in four colours on every cell, falling down; the top row spawns.
struct FullBoard {
    explicit FullBoard(Setup& setup) : board(BoardInfo(), setup.layer->controller().context) {
        board.index = 0;
        board.layer = setup.layer;
        board.turns = &setup.layer->controller();
        board.initWithLevel(&setup.level);
        board.firstRow = board.firstCol = 0;
        board.rowCount = kBoardRows;
        board.colCount = kBoardCols;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                CellInfo& info = board.grid[r][c]->info;
                info.exists = true;
                info.row = r;
                info.col = c;
            }
        pro::RulesRandom& random = *setup.layer->controller().context.random;
        random.seed(5);
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                auto* candy = PlainCandy::create();
                candies.emplace_back(candy);
                candy->kind = {CandyType::Color, CandyColor(1 + random.random(4)), 0};
                candy->board = &board;
            }
        refill();
    }
    ~FullBoard() {
        clear();
        for (auto& row : board.grid)
            for (Cell* cell : row)
                cell->source = nullptr;
    }
    // Every plain candy back on its own cell, idle; spawned candies go back to their pool.
    void refill() {
        clear();
        for (auto& candy : candies) {
            const int i = int(&candy - candies.data());
            candy->stopAllActions();
            candy->path.clear();
            candy->state = CandySprite::Idle;
            candy->row = i / kBoardCols;
            candy->col = i % kBoardCols;
            board.setCandy(candy->row, candy->col, candy.get());
        }
    }
    void clear() {
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                CandySprite* candy = board.getCandy(r, c);
                board.setCandy(r, c, nullptr);
                if (!candy || isOwn(candy)) continue;
                engine::RefPtr<CandySprite> keep(candy);
                candy->stopAllActions();
                candy->removeFromParent();
                SpawnManager::getInstance()->returnCandySprite(candy);
            }
    }
    bool isOwn(const CandySprite* candy) const {
        return std::any_of(candies.begin(), candies.end(),
                           [candy](const auto& own) { return own.get() == candy; });
    }
    // The factory hands out these for new plain candies; like its own pooled objects each carries
    // one reference for the pool.
    static void seedPool(int count) {
        for (int i = 0; i < count; ++i) {
            PlainCandy* candy = PlainCandy::create();
            candy->retain();
            candy->kind = {CandyType::Color, CandyColor::None, 0};
            SpawnManager::getInstance()->returnCandySprite(candy);
        }
    }

    Board board;
    std::vector<engine::RefPtr<PlainCandy>> candies;
    std::vector<std::unique_ptr<CandySource>> sources;
};

// The idle-frame move search: 180 swap tests tried on the live grid and undone, ranked, and the
// best one decoded into the hint. The board is full of four colours, so most swaps are real tests.
static void BM_CheckAndGetHints(benchmark::State& state) {
    Setup setup;
    if (!setup.ready(state)) return;
    FullBoard full(setup);
    for (auto _ : state)
        benchmark::DoNotOptimize(full.board.checkAndGetHints());
}
BENCHMARK(BM_CheckAndGetHints)->Unit(benchmark::kMicrosecond);

// A cascade's refill: three cleared rows in the middle of a full board are planned (every
// candy above falls three rows, 27 new candies come from the top row's spawners) and started.
static void BM_DropCandies(benchmark::State& state) {
    Setup setup;
    if (!setup.ready(state)) return;
    FullBoard full(setup);
    FullBoard::seedPool(3 * kBoardCols);
    for (int c = 0; c < kBoardCols; ++c) {
        Cell* cell = full.board.getCell(0, c);
        cell->onEnterBoard(&full.board);
        full.sources.push_back(std::make_unique<CandySource>());
        cell->source = full.sources.back().get();
        cell->source->initWithCell(cell, &full.board, &setup.level);
    }
    for (auto _ : state) {
        state.PauseTiming();
        full.refill();
        for (auto& source : full.sources)
            source->delay = 0.0f;
        for (int r = 4; r < 7; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                full.board.setCandy(r, c, nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(full.board.dropCandies());
    }
    int moving = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (full.board.getCandy(r, c) && full.board.getCandy(r, c)->state == CandySprite::Moving)
                ++moving;
    // The four rows above the gap fall and three rows of new candies come in.
    if (moving != 7 * kBoardCols) state.SkipWithError("the refill did not move what it should");
}
BENCHMARK(BM_DropCandies)->Unit(benchmark::kMicrosecond);
