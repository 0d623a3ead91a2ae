// Opening a board and the pooled objects of a cascade. A board build is what a level start does per
// board: 90 cells with their outline and plates, and the starting candies from the factory's pools
// (after the first iteration every candy comes back from a pool, as in play).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "board/Board.h"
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
#include "pro/Math.h"

namespace {

// The shipped level 13 (two boards, holes and notches) with the board sheets, on a running scene.
struct Setup {
    Setup() {
        engine::Director::getInstance().reset();
        engine::FileUtils::getInstance().setSearchPaths({std::string(GS_BENCH_ASSETS) + "/"});
        for (const char* sheet : {"images/plist/img_candy.plist", "images/plist/img_tex_map.plist"})
            ok = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet) && ok;
        ok = level.init(13, rapidjson::Value()) && ok;
        pro::LevelManager::getInstance()->currentLevel = &level;
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        layer = MatchGameLayer::createWithLevel(&level, nullptr);
        scene->addChild(layer);
    }
    ~Setup() {
        engine::Director::getInstance().reset();
        SpawnManager::destroyInstance();
        pro::LevelManager::getInstance()->currentLevel = nullptr;
    }
    bool ok = true;
    Level level;
    engine::Scene* scene = nullptr;
    MatchGameLayer* layer = nullptr;
};

} // namespace

static void BM_BuildBoard(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    for (auto _ : state) {
        auto board = std::make_unique<Board>(*setup.level.info.boards[0]);
        board->layer = setup.layer;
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

// The idle-frame move search: 180 swap tests tried on the live grid and undone, ranked, and the
// best one decoded into the hint. The board is full of four colours, so most swaps are real tests.
static void BM_CheckAndGetHints(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    BoardInfo info;
    info.index = 0;
    Board board(info);
    board.layer = setup.layer;
    board.initWithLevel(&setup.level);
    for (auto& row : board.grid)
        for (Cell* cell : row)
            cell->info.exists = true;
    srand(5);
    std::vector<engine::RefPtr<PlainCandy>> candies;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            auto* candy = PlainCandy::create();
            candies.emplace_back(candy);
            candy->kind = {CandyType::Color, CandyColor(1 + pro::Math::random(4)), 0};
            candy->state = CandySprite::Idle;
            candy->row = r;
            candy->col = c;
            board.setCandy(r, c, candy);
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(board.checkAndGetHints());
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            board.setCandy(r, c, nullptr);
}
BENCHMARK(BM_CheckAndGetHints)->Unit(benchmark::kMicrosecond);
