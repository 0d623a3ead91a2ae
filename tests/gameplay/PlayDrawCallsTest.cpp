// The play screen's draw calls: the board, its effects and the HUD draw from one page, so a frame
// of play is a handful of calls.
#include "GamePlayFixture.h"

#include "meta/TutorialManager.h"
#include "support/RecordingRenderer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBudget = 15;

class PlayDrawCallsTest : public GamePlayFixture {
protected:
    // A shipped level under its own number (its tutorial is the one it shows).
    void openShippedLevel(int number) {
        std::ifstream file(std::string(std::getenv("GS_TEST_ASSETS")) + "/level/" + std::to_string(number) +
                           ".txt");
        ASSERT_TRUE(file) << number;
        writeLevel(std::string(std::istreambuf_iterator<char>(file), {}), number);
        openLevel(number);
    }
    int draw() {
        renderer.drawScene(director().getRunningScene());
        return renderer.getFrameStats().drawCalls;
    }
    testsupport::RecordingRenderer renderer;
};

} // namespace

// On shipped levels the autoplay player's first moves (through a level's tutorial): every frame of
// their cascades, and the board at rest once their effects are over.
TEST_F(PlayDrawCallsTest, APlayedLevelDrawsInAtMostFifteenCallsAtRestAndInItsCascades) {
    AutoPlayer::Options options;
    options.enabled = true;
    options.seed = 4;
    AutoPlayer::configure(options);
    for (int number : {2, 5, 9}) {
        SCOPED_TRACE("level " + std::to_string(number));
        openShippedLevel(number);
        std::vector<int> cascade;
        std::string overBudget;
        for (int frame = 0; frame < 3000 && !state()._isEnded; ++frame) {
            step();
            const int calls = draw();
            if (!settled()) cascade.push_back(calls);
            if (calls > kBudget && overBudget.empty()) overBudget = renderer.batches;
            if (layer->controller().getTurnCount() >= 2 && settled() && !TutorialManager::_curDlg) break;
        }
        ASSERT_GE(layer->controller().getTurnCount(), 2);
        std::sort(cascade.begin(), cascade.end());
        const int median = cascade[cascade.size() / 2];
        EXPECT_LE(cascade.back(), kBudget) << "in the cascades; the first frame over the budget:\n"
                                           << overBudget;
        // The player stops; score labels and pieces fade, and no hint shows yet.
        AutoPlayer* player = game->autoPlayer;
        game->autoPlayer = nullptr;
        player->removeFromParent();
        step(180);
        const int rest = draw();
        EXPECT_LE(rest, kBudget) << renderer.batches;
        std::printf("draw calls: level %d at rest %d, in its cascades median %d p95 %d max %d\n", number,
                    rest, median, cascade[cascade.size() * 95 / 100], cascade.back());
        director().reset();
    }
}
