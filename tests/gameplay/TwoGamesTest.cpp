// Two games in one process: each game's level, generator, flags and counters are its own, so two
// seeded games stepped in turn, frame by frame, play exactly what each plays alone.
#include "GamePlayFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "pro/RulesRandom.h"

namespace {

constexpr int kFrameCap = 60 * 60 * 4;

// A shipped level played on a playing layer of its own, with no gameplay scene, by a player who
// takes the best-ranked swap whenever the layer takes input. The log is what the game did.
class SoloGame {
public:
    SoloGame(int number, uint32_t seed, engine::Scene* scene) : random(seed) {
        if (!level.init(number, rapidjson::Value())) return;
        layer = MatchGameLayer::create();
        layer->initWithLevel(&level, nullptr, &random);
        scene->addChild(layer);
        layer->controller().startLevel([this] { layer->controller().context.state.clear(); });
    }

    bool ready() const { return layer != nullptr; }

    // The player's look at the board before a frame.
    void play() {
        MatchController& match = layer->controller();
        if (over() || match.hasUserActed() || !match.acceptsInput()) return;
        Board* board = match.getCurrentBoard();
        board->getSwapPossibilities(g_scoreList, g_rankList);
        const int slot = g_rankList[0];
        if (g_scoreList[slot] <= 0) return;
        const pro::IntVec2 from{slot / 27, slot % 27 / 3};
        const pro::IntVec2 to =
            slot % 3 == 0 ? pro::IntVec2{from.row, from.col + 1} : pro::IntVec2{from.row + 1, from.col};
        if (!match.onTouchBegan(layer->getCellWorldPos(board, from))) return;
        match.onTouchEnded(layer->getCellWorldPos(board, to));
        log.push_back("move " + std::to_string(from.row) + "," + std::to_string(from.col) + " " +
                      std::to_string(to.row) + "," + std::to_string(to.col) + " at score " +
                      std::to_string(level.score));
    }

    // Won with its bonus played out, or out of moves on a board at rest.
    bool over() const {
        const MatchController& match = layer->controller();
        const GameState& state = match.context.state;
        if (state._isEnded) return match.getPhase() == PlayPhase::Bonus && !state._isBonusTime;
        const Board* board = match.getCurrentBoard();
        return level.remainingMoves <= 0 && !match.hasUserActed() && board->busyCount == 0 &&
               board->sweepCount == 0 && match.checkQuiet();
    }

    std::vector<std::string> result() const {
        std::vector<std::string> all = log;
        all.push_back("score " + std::to_string(level.score) + " moves left " +
                      std::to_string(level.remainingMoves) + (level.isSuccess() ? " won" : " lost"));
        return all;
    }

    Level level;
    pro::RulesRandom random;
    MatchGameLayer* layer = nullptr;
    std::vector<std::string> log;
};

class TwoGamesTest : public GamePlayFixture {
protected:
    // The games of these (level, seed) pairs played side by side in one scene until every one is over.
    std::vector<std::vector<std::string>> playTogether(const std::vector<std::pair<int, uint32_t>>& plays) {
        director().reset();
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        std::vector<std::unique_ptr<SoloGame>> games;
        for (const auto& [number, seed] : plays) {
            games.push_back(std::make_unique<SoloGame>(number, seed, scene));
            if (!games.back()->ready()) ADD_FAILURE() << "level " << number << " cannot be read";
        }
        auto allOver = [&] {
            for (const auto& game : games)
                if (!game->ready() || !game->over()) return false;
            return true;
        };
        for (int frame = 0; frame < kFrameCap && !allOver(); ++frame) {
            for (const auto& game : games)
                if (game->ready()) game->play();
            step();
        }
        EXPECT_TRUE(allOver()) << "the games were still going after " << kFrameCap << " frames";
        std::vector<std::vector<std::string>> results;
        for (const auto& game : games)
            results.push_back(game->ready() ? game->result() : std::vector<std::string>{});
        director().reset();
        return results;
    }
};

TEST_F(TwoGamesTest, TwoSeededGamesSteppedInTurnPlayWhatEachPlaysAlone) {
    const std::pair<int, uint32_t> first{4, 3}, second{4, 8};
    const std::vector<std::string> firstAlone = playTogether({first})[0];
    const std::vector<std::string> secondAlone = playTogether({second})[0];
    ASSERT_GT(firstAlone.size(), 3u) << "the player made moves";
    ASSERT_NE(firstAlone, secondAlone) << "two seeds play two different games";

    const auto together = playTogether({first, second});
    EXPECT_EQ(together[0], firstAlone);
    EXPECT_EQ(together[1], secondAlone);
}

} // namespace
