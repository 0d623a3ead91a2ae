// Spawners, falls along bending gravity, diagonal slides, warps, cups and belts.
#include <memory>

#include "MatchFixture.h"
#include "board/CandySource.h"
#include "candy/BigCandySprite.h"
#include "engine/platform/Log.h"

namespace {

using P = pro::IntVec2;

// Map letters: v ^ > < a playable cell whose candies fall that way (fed from the opposite side),
// # a wall, : a gap candies fall through, I and O the entrance and exit of warp 1 (falling down),
// = a belt cell carrying to the right, x a cell whose gravity feeds nothing. Rows not given, and
// columns past a row's end, are walls.
long long mapWord(char ch) {
    constexpr long long kExists = 1, kGap = 2;
    auto gravity = [](long long g) { return g << 20; };
    switch (ch) {
    case 'v':
        return kExists | gravity(1);
    case '>':
        return kExists | gravity(2);
    case '^':
        return kExists | gravity(4);
    case '<':
        return kExists | gravity(8);
    case ':':
        return kGap;
    case 'I':
        return kExists | gravity(1) | (1LL << 8);
    case 'O':
        return kExists | gravity(1) | (1LL << 14);
    case '=':
        return kExists | gravity(1) | (1LL << 28);
    case 'x':
        return kExists | gravity(5);
    default:
        return 0;
    }
}

class BoardRefillTest : public MatchFixture {
protected:
    void SetUp() override { BoardFixture::SetUp(); }

    void TearDown() override {
        MatchFixture::TearDown();
        sources.clear();
    }

    void buildMap(std::vector<std::string> rows) {
        rows.resize(kBoardRows);
        LevelText text;
        text.boards =
            "\"boards\": [" +
            boardJson([&](int r, int c) { return c < int(rows[r].size()) ? mapWord(rows[r][c]) : 0; },
                      [](int, int) { return 255; }) +
            "]";
        loadLevelText(text.str());
        makeLayer();
        buildBoard();
        step();
    }

    // What the playing layer does when it shows the board: every cell of the box enters it and
    // each spawner gets its source.
    void enableBoard() {
        for (int r = board->firstRow; r < board->firstRow + board->rowCount; ++r)
            for (int c = board->firstCol; c < board->firstCol + board->colCount; ++c) {
                Cell* cell = board->getCell(r, c);
                cell->onEnterBoard(board);
                if (!cell->isSource) continue;
                sources.push_back(std::make_unique<CandySource>());
                cell->source = sources.back().get();
                cell->source->initWithCell(cell, board, level.get());
            }
    }

    // The next plain candies the factory hands out are probes that fall like plain candies. The
    // pool keeps them, so the board gives them back there.
    void seedPool(int count) {
        for (int i = 0; i < count; ++i) {
            ProbeCandy* probe = ProbeCandy::create();
            probe->kind = kindOf(CandyType::Color, CandyColor::Green);
            SpawnManager::getInstance()->returnCandySprite(probe);
        }
    }

    static std::vector<std::pair<int, int>> movesOf(const CandySprite* candy) {
        std::vector<std::pair<int, int>> out;
        for (const CandyPath::STEP& s : candy->path.steps)
            if (s.kind != CandyPath::Delay) out.push_back({s.move.dir, s.move.count});
        return out;
    }

    bool settled() const {
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                if (const CandySprite* candy = board->getCandy(r, c)) {
                    if (candy->state != CandySprite::Idle) return false;
                    if (candy->getPosition() != board->getCellPos(float(r), float(c))) return false;
                }
        return true;
    }

    std::vector<std::unique_ptr<CandySource>> sources;
};

TEST_F(BoardRefillTest, SpawnersSitWhereTheFeedingSideIsOpen) {
    buildMap({
        "vvv#v:^x", // row 0: the tops of columns
        "vvv#v:^v", // (1,5) a gap
        "v#vvvvvO", //
        "vvv#vvvv", // (3,1) under a wall with cells up-left and up-right
        "v#vv#vvv", //
        "vvv<v#v#", // (5,5) under a wall; (5,3) fed from the right
        "vvvv#v^v", //
    });
    enableBoard();
    const struct {
        P pos;
        bool source;
    } cases[] = {
        {{0, 0}, true},  {{1, 0}, false}, {{0, 6}, false}, // the top of a column; gravity up feeds from below
        {{2, 5}, true},                                    // only a gap above
        {{3, 1}, false},                                   // a slide reaches past the wall
        {{5, 1}, false}, {{6, 5}, false},                  // walls with diagonal cells next to them
        {{5, 7}, false},                                   // under a wall with (4, 6) existing
        {{2, 7}, false},                                   // a warp exit never is
        {{0, 7}, false},                                   // gravity that feeds nothing
        {{6, 6}, true},                                    // gravity up at the bottom of the box
        {{5, 3}, false},                                   // fed from the right by an existing cell
    };
    for (const auto& c : cases)
        EXPECT_EQ(board->getCell(c.pos)->isSource, c.source) << c.pos.row << "," << c.pos.col;
    // Spawn points lie one step toward the feeder.
    for (const auto& source : sources)
        EXPECT_EQ(source->spawnPos,
                  source->cell->getPos() + (source->cell->info.gravity == 4 ? P{1, 0} : P{-1, 0}));
}

TEST_F(BoardRefillTest, AWallWithoutReachableDiagonalsFeedsItsCellItself) {
    buildMap({"#v#", "###", "#v#", "#v#"});
    enableBoard();
    EXPECT_TRUE(board->getCell(0, 1)->isSource);
    EXPECT_TRUE(board->getCell(2, 1)->isSource);
    EXPECT_FALSE(board->getCell(3, 1)->isSource);
    board->getCell(2, 1)->onExitBoard();
    EXPECT_FALSE(board->getCell(2, 1)->isSource);
}

TEST_F(BoardRefillTest, AColumnFallsTogetherEachCandyOneStepBehindTheOneBelow) {
    buildMap({"v", "v", "v", "v", "v", "v", "#"});
    draw({"r", "g", "b", "y", "p"});
    CandySprite* column[5];
    for (int r = 0; r < 5; ++r)
        column[r] = board->getCandy(r, 0);
    ASSERT_TRUE(board->dropCandies());
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(board->getCandy(r + 1, 0), column[r]) << r;
        EXPECT_EQ(column[r]->state, CandySprite::Moving) << r;
    }
    stepSeconds(0.5f);
    EXPECT_TRUE(settled());
    EXPECT_FALSE(board->dropCandies()); // nothing left to fill: no spawner was enabled
}

TEST_F(BoardRefillTest, ASpawnerFeedsItsColumnInBursts) {
    buildMap({"v", "v", "v", "#"});
    enableBoard();
    seedPool(3);
    ASSERT_TRUE(board->dropCandies());
    CandySource* source = board->getCell(0, 0)->source;
    EXPECT_NEAR(source->delay, 0.39f, 1e-5f);
    CandySprite* first = board->getCandy(2, 0);
    CandySprite* last = board->getCandy(0, 0);
    ASSERT_TRUE(first && last && board->getCandy(1, 0));
    const float spawnY = board->getCellPos(-1.0f, 0.0f).y;
    stepSeconds(0.2f);
    EXPECT_LT(first->getPosition().y, spawnY);
    EXPECT_EQ(last->getPosition().y, spawnY); // still waiting for its 0.26 s
    source->update(0.3f);
    EXPECT_NEAR(source->delay, 0.09f, 1e-5f);
    stepSeconds(1.0f);
    EXPECT_TRUE(settled());
    source->update(1.0f);
    EXPECT_EQ(source->delay, 0.0f);

    // A level without colours makes nothing.
    level->info.colorCount = 0;
    float delay = -1.0f;
    EXPECT_EQ(source->spawnNewCandy(delay), nullptr);
    EXPECT_EQ(delay, 0.0f);
    EXPECT_EQ(source->delay, 0.0f);
}

TEST_F(BoardRefillTest, FallPathsFollowEveryCellsGravity) {
    const struct {
        const char* name;
        std::vector<std::string> map;
        std::vector<std::string> candies;
        P target;
        P from;
        std::vector<std::pair<int, int>> moves; // (dir, count)
    } cases[] = {
        {"down", {"v", "v", "v"}, {"r"}, {2, 0}, {0, 0}, {{4, 2}}},
        {"through a gap", {"v", ":", "v"}, {"r"}, {2, 0}, {0, 0}, {{4, 2}}},
        {"bending", {"", ">>>", "##v"}, {"", "r"}, {2, 2}, {1, 0}, {{8, 2}, {4, 1}}},
        {"upward", {"^", "^", "^"}, {"", "", "r"}, {0, 0}, {2, 0}, {{1, 2}}},
        {"leftward", {"<<<"}, {"..r"}, {0, 0}, {0, 2}, {{2, 2}}},
        {"rightward", {">>>"}, {"r"}, {0, 2}, {0, 0}, {{8, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildMap(c.map);
        draw(c.candies);
        CandySprite* candy = board->getCandy(c.from.row, c.from.col);
        bool blocked = true;
        EXPECT_EQ(board->queryStraightDrop(c.target.row, c.target.col, blocked), candy);
        EXPECT_FALSE(blocked);
        EXPECT_EQ(movesOf(candy), c.moves);
        EXPECT_EQ(board->getCandy(c.target.row, c.target.col), candy);
        EXPECT_EQ(board->getCandy(c.from.row, c.from.col), nullptr);
        rebuild();
    }
}

TEST_F(BoardRefillTest, WhatStopsAFall) {
    const struct {
        const char* name;
        std::vector<std::string> map;
        std::function<void()> setup;
        bool blocked;
    } cases[] = {
        {"a wall", {"v", "#", "v"}, [this] { draw({"r"}); }, true},
        {"a stone", {"v", "v"}, [this] { draw({"S"}); }, true},
        {"a frozen cell",
         {"v", "v"},
         [this] {
             draw({"r"});
             board->getCell(0, 0)->moveBlock = 1;
         },
         true},
        {"gravity that feeds nothing", {"v", "x"}, [this] { draw({"r"}); }, true},
        {"a candy still moving",
         {"v", "v"},
         [this] {
             draw({"r"});
             board->getCandy(0, 0)->state = CandySprite::Moving;
         },
         false},
        {"a vault", {"v", "v"}, [this] { draw({"W"}); }, false},
        {"a spawner further up", {"v", "v", "v"}, [this] { enableBoard(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildMap(c.map);
        c.setup();
        const int target = int(c.map.size()) - 1;
        bool blocked = !c.blocked;
        EXPECT_EQ(board->queryStraightDrop(target, 0, blocked), nullptr);
        EXPECT_EQ(blocked, c.blocked);
        rebuild();
    }
}

TEST_F(BoardRefillTest, SlidesComeDiagonallyOnlyWhenTheStraightWayIsBlocked) {
    // (2,1) sits under a wall; (1,0) and (1,2) could slide in, the left one first.
    buildMap({"vvv", "v#v", "vvv"});
    draw({"", "r.g"});
    enableBoard();
    EXPECT_FALSE(board->getCell(2, 1)->isSource);
    EXPECT_EQ(board->getCanFillCandy(2, 1, true), nullptr);
    CandySprite* left = board->getCandy(1, 0);
    EXPECT_EQ(board->getCanFillCandy(2, 1, false), left);
    EXPECT_EQ(movesOf(left), (std::vector<std::pair<int, int>>{{12, 1}}));

    // Fed from the left past a stone: up-left first, then down-left.
    rebuild();
    buildMap({"v>", "S>", "v>"});
    draw({"r.", "S.", "g."});
    bool blocked = false;
    EXPECT_EQ(board->queryStraightDrop(1, 1, blocked), nullptr);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(board->queryDiagonalDrop(1, 1, 2), nullptr); // the candidates do not share its gravity
    rebuild();
    buildMap({">>", ">>", ">>"});
    draw({"r.", "S.", "g."});
    CandySprite* upLeft = board->getCandy(0, 0);
    CandySprite* downLeft = board->getCandy(2, 0);
    EXPECT_EQ(board->queryDiagonalDrop(1, 1, 2), upLeft);
    board->setCandy(1, 1, nullptr);
    EXPECT_EQ(board->queryDiagonalDrop(1, 1, 2), downLeft);
    EXPECT_EQ(movesOf(downLeft), (std::vector<std::pair<int, int>>{{9, 1}}));

    // A candidate that cannot move, or is busy, gives way to the next one.
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "busy" : "immovable");
        rebuild();
        buildMap({"vvv", "v#v", "vvv"});
        draw({"", moving ? "r.g" : "S.g"});
        if (moving) board->getCandy(1, 0)->state = CandySprite::Moving;
        CandySprite* right = board->getCandy(1, 2);
        EXPECT_EQ(board->getCanFillCandy(2, 1, false), right);
        EXPECT_EQ(board->getCandy(1, 0)->path.getCount(), 0);
    }
}

// Under each of the four gravities, an empty cell with a candy on every side: the slide takes the
// first of the two candidates beside its feeder, then the second, and never one from elsewhere.
TEST_F(BoardRefillTest, SlidesComeFromBesideTheFeederUnderEveryGravity) {
    using Moves = std::vector<std::pair<int, int>>;
    const struct {
        const char* map;
        int gravity;
        P first, second; // the candidates, in order
        int firstDir, secondDir;
    } cases[] = {
        {"vvv", 1, {0, 0}, {0, 2}, 12, 6},
        {">>>", 2, {0, 0}, {2, 0}, 12, 9},
        {"^^^", 4, {2, 0}, {2, 2}, 9, 3},
        {"<<<", 8, {0, 2}, {2, 2}, 6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        rebuild();
        buildMap({c.map, c.map, c.map});
        draw({"rgb", "y.p", "obg"});
        CandySprite* first = board->getCandy(c.first.row, c.first.col);
        CandySprite* second = board->getCandy(c.second.row, c.second.col);
        EXPECT_EQ(board->queryDiagonalDrop(1, 1, c.gravity), first);
        EXPECT_EQ(movesOf(first), (Moves{{c.firstDir, 1}}));
        board->setCandy(c.first.row, c.first.col, nullptr);
        EXPECT_EQ(board->queryDiagonalDrop(1, 1, c.gravity), second);
        EXPECT_EQ(movesOf(second), (Moves{{c.secondDir, 1}}));
        board->setCandy(c.second.row, c.second.col, nullptr);
        EXPECT_EQ(board->queryDiagonalDrop(1, 1, c.gravity), nullptr) << "the far corners never slide in";
    }
}

TEST_F(BoardRefillTest, AWarpHandsItsEntrancesCandyToTheExit) {
    buildMap({"I", "#", "#", "O"});
    draw({"r"});
    CandySprite* candy = board->getCandy(0, 0);
    EXPECT_EQ(board->getCanFillCandy(3, 0, false), candy);
    ASSERT_EQ(candy->path.getCount(), 2);
    EXPECT_EQ(candy->path.getStep(0).kind, CandyPath::WarpIn);
    EXPECT_EQ(candy->path.getStep(1).kind, CandyPath::WarpOut);
    EXPECT_EQ(candy->path.getStep(1).move.count, 3);
    candy->startMoving();
    stepSeconds(0.07f);
    EXPECT_LT(candy->getOpacity(), 255);
    stepSeconds(0.5f);
    EXPECT_EQ(candy->getOpacity(), 255);
    EXPECT_EQ(candy->getPosition(), board->getCellPos(3.0f, 0.0f));

    // A blocked entrance feeds nothing, and nothing else is tried.
    board->getCell(3, 0)->warpInCell->moveBlock = 0;
    draw({"g"});
    board->getCell(0, 0)->moveBlock = 1;
    board->setCandy(3, 0, nullptr);
    EXPECT_EQ(board->getCanFillCandy(3, 0, false), nullptr);
}

TEST_F(BoardRefillTest, CupsStepDownAndVaultsStay) {
    buildMap({"", "", "##vv", "##vv", "##vv"});
    auto placeBig = [this](CandyType type) {
        auto* master = static_cast<BigCandySprite*>(place(2, 2, kindOf(type)));
        master->setMaster(master);
        for (P p : {P{2, 3}, P{3, 2}, P{3, 3}})
            static_cast<BigCandySprite*>(place(p.row, p.col, kindOf(type, CandyColor::None, 1)))
                ->setMaster(master);
        return master;
    };
    BigCandySprite* cup = placeBig(CandyType::Bigcup);
    ASSERT_TRUE(board->dropCandies());
    EXPECT_EQ(board->getCandy(3, 2), cup);
    EXPECT_EQ(board->getCandy(4, 3)->kind.type, CandyType::Bigcup);
    EXPECT_EQ(board->getCandy(2, 2), nullptr);
    // A cup still falling is not moved again.
    EXPECT_EQ(board->queryStraightDrop2x2(5, 2), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(cup->state, CandySprite::Idle);
    EXPECT_EQ(cup->getPosition(), board->getCellPos(3.5f, 2.5f)); // a cup is drawn over its four cells

    rebuild();
    buildMap({"", "", "##vv", "##vv", "##vv"});
    placeBig(CandyType::Vault);
    EXPECT_FALSE(board->dropCandies());
}

TEST_F(BoardRefillTest, NothingFallsWhileACandyIsRemoved) {
    buildMap({"v", "v", "v"});
    draw({"r", "", "g"});
    board->getCandy(2, 0)->state = CandySprite::Destroying;
    EXPECT_FALSE(board->dropCandies());
    EXPECT_NE(board->getCandy(0, 0), nullptr);
}

TEST_F(BoardRefillTest, GravityInACircleDoesNotHangTheRefill) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    buildMap({"<>"});
    draw({".r"});
    EXPECT_TRUE(board->dropCandies());
    engine::setLogSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("does not settle"), std::string::npos);
    // An empty circle finds nothing.
    rebuild();
    buildMap({"<>"});
    EXPECT_FALSE(board->dropCandies());
}

TEST_F(BoardRefillTest, BeltsCarryEveryLayerOneCellAndTheTailToTheHead) {
    buildMap({"", "", "", "", "===v"});
    draw({"rgb"}, 4);
    CandySprite* a = board->getCandy(4, 0);
    CandySprite* b = board->getCandy(4, 1);
    CandySprite* c = board->getCandy(4, 2);
    CandySprite* jelly = board->addNewBottomCandy(4, 0, kindOf(CandyType::Jelly, CandyColor::None, 1));
    CandySprite* ground = board->addNewGroundCandy(4, 1, kindOf(CandyType::Ground, CandyColor::None, 1));
    board->moveConveyers();
    EXPECT_EQ(board->busyCount, 4);
    EXPECT_EQ(board->getCandy(4, 0), nullptr);
    // The tail's candy leaves past the belt's end and comes in before its head.
    stepSeconds(0.1f);
    EXPECT_GT(c->getPosition().x, board->getCellPos(4.0f, 2.0f).x);
    stepSeconds(0.2f);
    EXPECT_LT(c->getPosition().x, board->getCellPos(4.0f, 0.0f).x);
    stepSeconds(0.2f);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_EQ(board->getCandy(4, 1), a);
    EXPECT_EQ(board->getCandy(4, 2), b);
    EXPECT_EQ(board->getCandy(4, 0), c);
    EXPECT_EQ(board->getBottomCandy(4, 1), jelly);
    EXPECT_EQ(board->getGroundCandy(4, 1), ground);
    // Each is drawn where it now is: the straight steps too, not only the wrap.
    EXPECT_EQ(c->getPosition(), board->getCellPos(4.0f, 0.0f));
    EXPECT_EQ(a->getPosition(), board->getCellPos(4.0f, 1.0f));
    EXPECT_EQ(b->getPosition(), board->getCellPos(4.0f, 2.0f));
    EXPECT_EQ(jelly->getPosition(), board->getCellPos(4.0f, 1.0f));
    EXPECT_EQ(a->state, CandySprite::Idle);
}

TEST_F(BoardRefillTest, TheGravityMapRunsAwayFromEachSpawner) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    buildMap({"vv>", "v#v", "v#v"});
    enableBoard();
    engine::Node* effects = layer->effectLayer;
    const int before = int(effects->getChildren().size());
    board->showGravityMap();
    // From (0,0) down its column and right along the top row, then down column 2.
    EXPECT_EQ(int(effects->getChildren().size()) - before, 7);
    step();
    int visible = 0;
    for (engine::Node* n : effects->getChildren())
        visible += n->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 2); // depth 0: the two spawners
    stepSeconds(1.0f);
    EXPECT_EQ(int(effects->getChildren().size()), before);
}

} // namespace
