/*
 * Drives the pro widgets in the running scene of PopupFixture: a two-state toggle, a banner button
 * built from a layout file, and the loader that starts a layout's timeline. The layout tests write
 * their own files into a temporary directory and point the process-wide file paths at it, so the
 * fixture saves those paths first and puts them back afterwards. Touches go through the real
 * dispatcher, and the board's counter then shows whether a widget claimed a touch or let it fall
 * through.
 */
#include "PopupFixture.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "pro/CsbButton.h"
#include "pro/ScaledLayer.h"
#include "pro/ToggleButton.h"
#include "pro/Util.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Puts a frame over a texture of the given size into the shared cache, so a widget can find its
// art by name with no image file. TearDown empties that cache again.
void addFrame(const std::string& name, int width, int height) {
    engine::Texture2D* texture = engine::Texture2D::createWithSize(width, height);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::createWithTexture(texture),
                                                           name);
}

// Search paths, writable path, sprite frames and parsed layouts all live in singletons that
// outlast a test, so everything a test changes there is undone here.
class LibraryWidgetsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        searchPaths = engine::FileUtils::getInstance().getSearchPaths();
        writablePath = engine::FileUtils::getInstance().getWritablePath();
    }
    // The base class goes last, mirroring SetUp, where it goes first.
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(searchPaths);
        engine::FileUtils::getInstance().setWritablePath(writablePath);
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::LayoutReader::purgeCache();
        // Stays empty in a test that writes no files, and then nothing is deleted.
        if (!dir.empty()) std::filesystem::remove_all(dir);
        PopupFixture::TearDown();
    }
    std::filesystem::path dir;
    std::vector<std::string> searchPaths;
    std::string writablePath;
};

} // namespace

TEST_F(LibraryWidgetsTest, ToggleButtonFlipsOnEveryReleaseAndShrinksWhileHeld) {
    addFrame("bg", 80, 80);
    addFrame("on", 40, 40);
    addFrame("off", 40, 40);
    pro::ToggleButton* toggle = pro::ToggleButton::create("bg", "on", "off");
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(100, 100);
    scene->addChild(toggle, 5);
    std::vector<bool> heard;
    toggle->onToggled = [&](bool on) { heard.push_back(on); };
    ASSERT_TRUE(toggle->isOn());

    // The background is 80 wide and centred on (100, 100), so (110, 90) lies within its 40 unit
    // reach.
    director().getEventDispatcher().dispatchTouchBegan({110, 90});
    EXPECT_FLOAT_EQ(toggle->getScale(), pro::ToggleButton::kPressedScale);
    // The release is far outside the toggle and still flips it: once the press is claimed, the
    // place where the finger lifts does not matter.
    director().getEventDispatcher().dispatchTouchEnded({300, 300});
    EXPECT_FLOAT_EQ(toggle->getScale(), 1.0f);
    EXPECT_FALSE(toggle->isOn());
    tap(100, 100);
    EXPECT_TRUE(toggle->isOn());
    // The toggle starts on, so the first release reports false and the second true. The callback
    // receives the new state, not the old one.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(touchesBelow, 0);

    tap(200, 200); // outside: not claimed, the board hears it
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(touchesBelow, 1);
    // One missing frame is enough for create to give null instead of a half-drawn toggle.
    EXPECT_EQ(pro::ToggleButton::create("bg", "missing", "off"), nullptr);
}

TEST_F(LibraryWidgetsTest, CsbButtonFitsItsLayoutDropsTheGifAndReportsTheCustomText) {
    dir = std::filesystem::temp_directory_path() / ("gs_csbbutton_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "promo");
    std::ofstream(dir / "promo/index.csb") << R"({"format": "gleamseeker.layout", "version": 1,
      "root": {"type": "Node", "name": "root", "customProperty": "market://details?id=x",
        "children": [
          {"type": "Node", "name": "rootNode", "size": [200, 100]},
          {"type": "Node", "name": "GifNode", "size": [10, 10]}]}})";
    engine::FileUtils::getInstance().setWritablePath(dir.string());
    // A zero rate makes initValues compute the figures again. Otherwise the banner would be fitted
    // with whatever an earlier test in this process left behind.
    pro::ScaledLayer::_rateYX = 0.0f;
    pro::ScaledLayer::initValues();

    // The name is a directory under the writable path with an index.csb inside; without one there
    // is no button at all.
    EXPECT_EQ(pro::CsbButton::createWithCsb("absent", engine::Size(300, 150)), nullptr);
    pro::CsbButton* banner = pro::CsbButton::createWithCsb("promo", engine::Size(300, 150));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getCustomText(), "market://details?id=x");
    EXPECT_EQ(pro::Util::getChildByName(banner, "GifNode"), nullptr);
    engine::Node* content = pro::Util::getChildByName(banner, "rootNode");
    ASSERT_NE(content, nullptr);
    // Box 300 x 150 over content 200 x 100: 150 / 100 = 1.5. The width gives the same ratio here,
    // so this check alone does not tell the two apart.
    EXPECT_FLOAT_EQ(content->getScale(), 1.5f); // to the box's height on a design-shaped screen
    ASSERT_NE(pro::Util::getChildByName(banner, "Button"), nullptr);

    std::string clicked;
    banner->onClick = [&](const std::string& text) { clicked = text; };
    banner->setPosition(100, 100);
    scene->addChild(banner, 5);
    step();
    // The middle of the banner: its box reaches from (100, 100) to (400, 250).
    tap(250, 175);
    EXPECT_EQ(clicked, "market://details?id=x");
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(LibraryWidgetsTest, LoadCsbPlaysTheNamedAnimationOrElseTheWholeTimeline) {
    dir = std::filesystem::temp_directory_path() / ("gs_loadcsb_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "anim.csb") << R"({"format": "gleamseeker.layout", "version": 1,
      "root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "dot"}]},
      "timeline": {"duration": 30, "animations": [{"name": "pop", "start": 10, "end": 20}],
        "tracks": [{"node": "dot", "property": "position",
                    "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [30, 0]}]}]}})";
    engine::FileUtils::getInstance().addSearchPath(dir.string(), true);

    struct Case {
        const char* animation;
        bool loop;
        int start, end;
    };
    // A known name plays only its own range, 10 to 20. An empty or unknown name falls back to the
    // full duration, 0 to 30, and the loop flag plays no part in that choice.
    for (const Case c : {Case{"pop", false, 10, 20}, Case{"", true, 0, 30}, Case{"absent", false, 0, 30}}) {
        SCOPED_TRACE(c.animation);
        engine::Timeline* heard = nullptr;
        engine::Node* root =
            pro::Util::loadCsb("anim.csb", c.animation, c.loop,
                               [&](engine::Node*, engine::Timeline* timeline) { heard = timeline; });
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->getStartFrame(), c.start);
        EXPECT_EQ(heard->getEndFrame(), c.end);
        EXPECT_TRUE(heard->isPlaying());
        EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
        // The dot moves from x = 0 to x = 30 over 30 frames, so its x equals the frame number. No
        // step has run yet, which shows that the first frame of the range is applied during
        // loading: 10 for "pop", 0 for the others.
        EXPECT_EQ(pro::Util::getChildByName(root, "dot")->getPositionX(), float(c.start));
    }

    engine::Node* loaded = nullptr;
    // The overload without an animation name hands its callback the same node it returns and
    // leaves the timeline unstarted, hence no running action.
    engine::Node* plain = pro::Util::loadCsb("anim.csb", [&](engine::Node* node) { loaded = node; });
    EXPECT_EQ(loaded, plain);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    // A missing file gives an empty node, not null, so callers can add the result to a parent
    // without a check.
    engine::Node* missing = pro::Util::loadCsb("absent.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}
