// Layouts drawn by the real GL renderer offscreen: widget pictures where the file puts them, and
// (when the asset tree is built) the screens as designed. Frames are kept as PNGs in ui_shots/.
#include "RenderFixtures.h"

#include "engine/event/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine_render/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;
using namespace render_test;

namespace {

namespace fs = std::filesystem;

// Shares one offscreen window among the tests of the suite, while the scene and the engine's
// caches start afresh for each test. A test fills the scene, calls drawFrame and probes the
// returned image with at and near.
class OffscreenLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = render_test::openOffscreenWindow(); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        // Skipping here keeps the test body from running, but googletest still calls TearDown,
        // which therefore must not touch the window or the scene.
        if (!window) GTEST_SKIP() << "no offscreen GLES 2 context in this environment";
        Director::getInstance().reset();
        window->refreshSize();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        // The scene goes first, then the caches it drew from. They are process-wide and keyed by
        // names, so anything left in them could answer for a file the next test writes under the
        // same name.
        Director::getInstance().reset();
        LayoutReader::purgeCache();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        BMFontConfiguration::purgeCache();
    }

    // Advances the director by one frame before drawing, so input dispatched beforehand and
    // running actions show in the picture. The picture is returned for probing as well as saved.
    Image drawFrame(const std::string& name) {
        Director::getInstance().step(1.0f / 60.0f);
        window->getRenderer().drawScene(scene);
        Image image;
        EXPECT_TRUE(window->getRenderer().capture(image));
        // Kept for a look: under GS_BINARY_DIR when set, else beside the test's working directory.
        const char* build = std::getenv("GS_BINARY_DIR");
        const std::string dir = build ? std::string(build) + "/ui_shots" : std::string("ui_shots");
        fs::create_directories(dir);
        image.saveToPng(dir + "/" + name + ".png");
        return image;
    }
    static uint32_t at(const Image& image, float x, float y) {
        // Maps design coordinates (720 x 1280, y up) to pixels counted from the top row. In a 360
        // x 640 capture, (360, 1000) becomes column 180, row 280 * 640 / 1280 = 140. Keep x below
        // 720 and y above 0, or the result falls just outside the image.
        return image.pixelAt(int(x * image.getWidth() / 720.0f),
                             int((1280.0f - y) * image.getHeight() / 1280.0f));
    }

    static Window* window;
    Scene* scene = nullptr;
};

Window* OffscreenLayoutTest::window = nullptr;

// Compares red, green and blue, each within 8 steps, to allow for rounding in the renderer. The
// shifts 8, 16 and 24 pass over the lowest byte, alpha. Against 0x000050FF, a blue of 0x58 matches
// and 0x59 does not.
bool near(uint32_t got, uint32_t want) {
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8) return false;
    return true;
}

TEST_F(OffscreenLayoutTest, WidgetsDrawTheirPicturesWhereTheFileSaysAndClip) {
    AssetDir dir;
    writeSheet(dir, "images/plist/ui_test", 64, 64,
               {{"images/plist/ui_test/red.png", solid(16, 16, 0xFF0000FF), 0, 0},
                {"images/plist/ui_test/green.png", solid(16, 8, 0x00FF00FF), 16, 0, true}});
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/ui_test.plist"));
    dir.write("dialog/test.csb", R"({"format": "gleamseeker.layout", "version": 1, "root": {
      "type": "Node", "size": [720, 1280], "children": [
        {"type": "Panel", "name": "bg", "size": [720, 1280], "backgroundColor": [0, 0, 80]},
        {"type": "Button", "name": "btn", "normal": "images/plist/ui_test/red.png", "scale9": [4, 4, 4, 4],
         "size": [300, 100], "position": [360, 1000]},
        {"type": "LoadingBar", "name": "bar", "frame": "images/plist/ui_test/green.png", "scale": [20, 10],
         "position": [360, 700], "percent": 25},
        {"type": "ScrollView", "name": "list", "size": [400, 200], "position": [160, 200], "innerSize": [400, 600],
         "backgroundColor": [255, 255, 255], "children": [
          {"type": "Image", "name": "square", "frame": "images/plist/ui_test/red.png", "scale": 10, "position": [200, 560]}
        ]}
      ]}})");
    scene->addChild(LayoutReader::createNode("dialog/test.csb"));
    const Image image = drawFrame("widgets");
    EXPECT_TRUE(near(at(image, 360, 1000), 0xFF0000FF)) << "the sliced button fills its 300 x 100 box";
    // The button covers x 210 to 510 and y 950 to 1050, so this point lies just inside its left
    // edge and the next one just above its top, where the panel's blue (80 is 0x50) shows.
    EXPECT_TRUE(near(at(image, 230, 1000), 0xFF0000FF));
    EXPECT_TRUE(near(at(image, 360, 1060), 0x000050FF));
    // The bar is 320 wide from x 200: a quarter shown, from the left.
    EXPECT_TRUE(near(at(image, 240, 700), 0x00FF00FF));
    // A quarter of 320 is 80, so the fill ends at x 280: 240 is inside it and 300 beyond.
    EXPECT_TRUE(near(at(image, 300, 700), 0x000050FF));
    // The list shows the top of its content: the square at the top, clipped to the window.
    EXPECT_TRUE(near(at(image, 360, 360), 0xFF0000FF));
    // The window spans y 200 to 400 and its content is 600 high, so showing the top shifts the
    // content down by 400. The square, 160 wide around (200, 560), then covers y 280 to 440 on
    // screen. 250 is below it, on the white background; 430 would be red if the window did not cut
    // at 400.
    EXPECT_TRUE(near(at(image, 360, 250), 0xFFFFFFFF));
    EXPECT_TRUE(near(at(image, 360, 430), 0x000050FF)) << "the square's top is clipped away";

    // Pressed, the button is drawn 10 % larger around its centre; its node keeps its scale.
    EXPECT_TRUE(near(at(image, 200, 1000), 0x000050FF));
    // The touch is left down so that the next frame shows the pressed state. At 330 wide the
    // button starts at x 195 instead of 210, which brings x 200 inside it.
    Director::getInstance().getEventDispatcher().dispatchTouchBegan(Vec2(360, 1000));
    const Image pressed = drawFrame("widgets_pressed");
    EXPECT_TRUE(near(at(pressed, 200, 1000), 0xD20000FF)) << "the pressed look darkens too";
    EXPECT_EQ(LayoutReader::findByPath(scene->getChildren().front(), {"btn"})->getScaleX(), 1.0f);
    // Ends the touch by cancelling rather than lifting, so the press is not left open when the
    // scene is torn down.
    Director::getInstance().getEventDispatcher().dispatchTouchCancelled(Vec2(360, 1000));
}

TEST_F(OffscreenLayoutTest, ScreensOfTheAssetTreeDrawWithoutComplaint) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    // The screens need built assets, so the test is skipped when the variable is unset or the
    // first screen's file is absent.
    if (!assets || !fs::exists(std::string(assets) + "/dialog/GameStartingScene.csb"))
        GTEST_SKIP() << "the asset tree is not built (GS_TEST_ASSETS)";
    FileUtils::getInstance().setSearchPaths({std::string(assets) + "/"});
    // The sheets are registered before any screen is created, so that picture names in the layouts
    // can be found in the frame cache.
    for (const auto& entry : fs::directory_iterator(std::string(assets) + "/images/plist"))
        if (entry.path().extension() == ".plist")
            SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/" +
                                                                    entry.path().filename().string());
    // Half a second into each screen's own animation.
    for (const char* screen :
         {"GameStartingScene", "SplashScene", "LevelSelectScene", "PauseDlg", "GameWinDlg", "SettingDlg",
          "MapDlgNew", "GameScene", "OpenLevelDlg", "DailyBonusDlg"}) {
        SCOPED_TRACE(screen);
        const std::string file = std::string("dialog/") + screen + ".csb";
        // Starts before the layout is loaded, so complaints from loading, animating and drawing
        // are all collected, separately for each screen.
        LogCapture logs;
        scene->removeAllChildren();
        Node* root = LayoutReader::createNode(file);
        Timeline* timeline = LayoutReader::createTimeline(file);
        timeline->playAll(true);
        root->runAction(timeline);
        scene->addChild(root);
        // 30 steps of 1/60 s make the half second; drawFrame adds one more step before the picture
        // is taken.
        for (int i = 0; i < 30; ++i)
            Director::getInstance().step(1.0f / 60.0f);
        drawFrame(screen);
        EXPECT_GT(root->getChildrenCount(), 0u);
        // Each logged line becomes its own non-fatal failure, so one bad screen does not keep the
        // rest from being drawn.
        for (const std::string& line : logs.lines())
            ADD_FAILURE() << line;
    }
    // TearDown does not restore the search paths, so they are cleared here to keep later tests off
    // the asset tree.
    FileUtils::getInstance().setSearchPaths({});
}

} // namespace
