// Every layout file of the built asset tree loads, with its timeline, without a logged error.
#include "RenderFixtures.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

namespace fs = std::filesystem;

TEST(AssetLayoutsTest, EveryLayoutOfTheAssetTreeLoadsCleanly) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    // The null test comes first because a std::string must not be built from a null pointer.
    // Without the asset tree the test is skipped, not failed.
    if (!assets || !fs::is_directory(std::string(assets) + "/dialog"))
        GTEST_SKIP() << "the asset tree is not built (GS_TEST_ASSETS)";
    const std::string root = fs::path(assets).string() + "/";
    Director::getInstance().reset();
    FileUtils::getInstance().setSearchPaths({root});
    // The sheets the game loads at start-up, so picture names resolve as they do in play.
    for (const auto& entry : fs::recursive_directory_iterator(root + "images"))
        if (entry.path().extension() == ".plist")
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                fs::relative(entry.path(), root).string());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".csb") continue;
        const std::string name = fs::relative(entry.path(), root).string();
        // A new capture for each file ties the logged lines to its name. The returned node and
        // timeline are ignored because a refused file still gives non-null ones; the log is what
        // tells.
        render_test::LogCapture logs;
        LayoutReader::createNode(name);
        LayoutReader::createTimeline(name);
        for (const std::string& line : logs.lines())
            ADD_FAILURE() << name << ": " << line;
        ++files;
    }
    // Keeps a nearly empty tree, where the loop finds little to load, from passing.
    EXPECT_GT(files, 20);
    // The caches, search paths and Director are singletons that outlive this test, so they are put
    // back for the next one.
    LayoutReader::purgeCache();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    FileUtils::getInstance().setSearchPaths({});
    Director::getInstance().reset();
}

} // namespace
