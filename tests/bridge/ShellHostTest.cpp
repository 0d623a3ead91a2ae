/*
 * Launches the app object in the test process and plays its splash, checking which calls reach the
 * Java host over JNI. SetUp points file lookup at a built asset tree, gives the bridge its VM and
 * installs the recorder. The test then steps the director by hand and reads the recorded calls
 * after the launch, after the splash and one frame later. The director, the frame cache and the
 * bridge's VM outlive a test, so TearDown clears them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/TestJvm.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/services/JniHelper.h"
#include "meta/GameDataFixture.h"
#include "shell/GameApp.h"

using engine::JniHelper;

namespace {

constexpr const char* kRecorder = "gstest/Recorder";
constexpr float kFrame = 1.0f / 60;
// The splash leaves by its 14th tick at the latest (frame 168) and fades for 0.3 s.
constexpr int kSplashFrames = 240;

// The launch and the splash against the recording host and the real asset tree.
class ShellHostTest : public GameDataTest {
protected:
    void SetUp() override {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        // The skip comes before the base SetUp, so TearDown can return at once for a skipped test:
        // there is nothing to undo.
        if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
            GTEST_SKIP() << "the asset tree is not built";
        GameDataTest::SetUp();
        engine::FileUtils::getInstance().setSearchPaths({assets});
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        ASSERT_NE(testJvm(), nullptr);
        JniHelper::setJavaVM(testJvm());
        callStaticVoid(kRecorder, "install", "()V", 0);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        director().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        JniHelper::setJavaVM(nullptr);
        GameDataTest::TearDown();
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static std::string calls() { return callStaticString(kRecorder, "take", "()Ljava/lang/String;"); }
    // Fixed steps until the start scene is shown; false if it never is.
    static bool runSplashToItsEnd() {
        // 240 frames are 4 s. The splash needs at most 168 frames plus 0.3 s of fading, about 186,
        // so running out means it did not leave.
        for (int frame = 0; frame < kSplashFrames; ++frame) {
            director().step(kFrame);
            if (director().getRunningScene()->getDisplayName() == "StartScene") return true;
        }
        return false;
    }
};

} // namespace

TEST_F(ShellHostTest, LaunchHidesTheBannerOnceAndTheSplashAsksForAnInterstitialFromLevel31On) {
    struct Case {
        int topLevel;
        const char* atSplashEnd;
    };
    for (const Case& c : {Case{30, ""}, Case{31, "delayShowInterstitial(0.0,0)"}}) {
        SCOPED_TRACE(testing::Message() << "top level " << c.topLevel);
        store().setIntegerForKey("toplevel", c.topLevel);
        store().flush();
        GameApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(calls(), "hideBanner()");
        ASSERT_TRUE(runSplashToItsEnd());
        // take empties the record, so this holds just what came after the launch's hideBanner().
        EXPECT_EQ(calls(), c.atSplashEnd);
        director().step(kFrame);
        EXPECT_EQ(calls(), "") << "asked once only";
        director().reset();
    }
}
