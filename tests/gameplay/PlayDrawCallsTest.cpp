// The play screen's draw calls: each HUD bar draws from one sheet, so bars and board batch into a
// handful of calls.
#include "GamePlayFixture.h"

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

// The autoplay player's first moves on shipped levels: the board at rest after the first move (a
// level's tutorial is over by then) and every frame of the moves and cascades.
TEST_F(PlayDrawCallsTest, APlayedLevelDrawsInAtMostFifteenCallsAtRest) {
    AutoPlayer::Options options;
    options.enabled = true;
    options.seed = 3;
    AutoPlayer::configure(options);
    for (int number : {2, 5, 9}) {
        SCOPED_TRACE("level " + std::to_string(number));
        openShippedLevel(number);
        std::vector<int> calls;
        int rest = -1, quietFrames = 0;
        for (int frame = 0; frame < 900 && !GameState::_isEnded; ++frame) {
            step();
            calls.push_back(draw());
            quietFrames = settled() && layer->turnCount >= 1 ? quietFrames + 1 : 0;
            // Still short of the frames the player waits before its next move.
            if (rest < 0 && quietFrames == AutoPlayer::kThinkFrames / 2) {
                rest = calls.back();
                EXPECT_LE(rest, kBudget) << renderer.batches;
            }
        }
        EXPECT_GE(rest, 0) << "the board never came to rest";
        std::sort(calls.begin(), calls.end());
        std::printf("draw calls: level %d at rest %d, in play median %d p95 %d max %d\n", number, rest,
                    calls[calls.size() / 2], calls[calls.size() * 95 / 100], calls.back());
        director().reset();
    }
}
