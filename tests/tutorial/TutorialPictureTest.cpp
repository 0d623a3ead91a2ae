// Both kinds of tutorial step drawn by the real GL renderer offscreen: the veil darkens the board
// except at the step's cells. The pictures are kept beside the test for a look.
#include "tutorial/TutorialFixture.h"

#include "engine_render/OffscreenFixture.h"

namespace {

class TutorialPictureTest : public OffscreenFixture<TutorialFixture> {
protected:
    engine::Image draw(const std::string& name) {
        stepSeconds(1.0f);
        return capture(scene, std::string(GS_TUTORIAL_SHOT_DIR) + "/tutorial_" + name + ".png");
    }
    // Brightness (0-765) of the picture at a scene point (y up).
    static int brightness(const engine::Image& image, const engine::Vec2& p) {
        const uint32_t rgba = image.pixelAt(int(p.x * float(image.getWidth()) / 720.0f),
                                            int((1280.0f - p.y) * float(image.getHeight()) / 1280.0f));
        return int((rgba >> 24) & 0xff) + int((rgba >> 16) & 0xff) + int((rgba >> 8) & 0xff);
    }
};

TEST_F(TutorialPictureTest, VeilDarkensAllButTheStepCells) {
    struct Case {
        const char* name;
        const char* step;
        std::vector<pro::IntVec2> open;
    };
    const Case cases[] = {
        {"move",
         R"({"num": [1, 1, 4, 3, 4, 4], "key": "Swap these two candies\\nto make a line of three."})",
         {{4, 3}, {4, 4}}},
        {"message",
         R"({"num": [0, 2, 2, 2, 2, 6], "key": "Jars break when a match\\nis made next to them."})",
         {{2, 2}, {2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildWithStep(c.step);
        const engine::Image before = draw(std::string(c.name) + "_board");
        showStep();
        const engine::Image veiled = draw(c.name);
        // Probed in the upper part of each open cell: a move step's hand and arrow lie over the
        // middle and below it.
        for (const pro::IntVec2& p : c.open) {
            const engine::Vec2 probe = cellAt(p.row, p.col) + engine::Vec2(0.0f, 28.0f);
            EXPECT_EQ(brightness(veiled, probe), brightness(before, probe));
        }
        // A cell away from the holes and the text box is darkened to under half its brightness.
        const engine::Vec2 shut = cellAt(6, 1);
        EXPECT_LT(brightness(veiled, shut) * 2, brightness(before, shut));
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialPictureTest, APlaceKeptInViewIsLeftClearOfTheVeil) {
    buildWithStep(R"({"num": [0, 2], "key": "Collect the candies shown above."})");
    const engine::Image before = draw("kept_board");
    showStep();
    const engine::Vec2 kept = cellAt(2, 4), shut = cellAt(2, 1);
    dialog->keepInView({kept.x - 40.0f, kept.y - 40.0f, 80.0f, 80.0f});
    const engine::Image veiled = draw("kept");
    EXPECT_EQ(brightness(veiled, kept), brightness(before, kept));
    EXPECT_LT(brightness(veiled, shut) * 2, brightness(before, shut));
}

} // namespace
