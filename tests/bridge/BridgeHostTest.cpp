/*
 * Runs the native side of the host bridge against real Java classes in a VM inside the test
 * process. Towards Java, a GGBridge or JniCall call ends in a static Java method, and the recorder
 * notes it as a line of text that the test takes and compares. Towards C++, the recorder calls the
 * registered natives from a Java thread, and the test steps the Director to let the queued work
 * run. The recorder's log, its failing flag and the reward listener are shared by the tests, so
 * the fixture installs the recorder before each test and clears the listener after it.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AdsControl.h"
#include "bridge/GGBridge.h"
#include "bridge/JniCall.h"
#include "bridge/TestJvm.h"
#include "engine/scene/Director.h"
#include "engine/services/JniHelper.h"
#include "engine_platform/LogCapture.h"
#include "meta/GameDataFixture.h"

using engine::JniHelper;

namespace {

// Written with slashes, the form FindClass expects, not with the dots of Java source.
constexpr const char* kRecorder = "gstest/Recorder";
constexpr float kFrame = 1.0f / 60;

// RTLD_DEFAULT searches the symbols visible in the whole process, so the function must be exported
// by a loaded binary. A failed ASSERT leaves this helper only; the caller goes on with the next
// binding.
void bindCallback(JNIEnv* env, jclass type, const char* name, const char* signature, const char* symbol) {
    // The casts are there because the fields of JNINativeMethod may be plain char pointers; the
    // strings are not written to.
    JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature),
                           dlsym(RTLD_DEFAULT, symbol)};
    ASSERT_NE(method.fnPtr, nullptr) << symbol;
    ASSERT_EQ(env->RegisterNatives(type, &method, 1), JNI_OK) << name;
}

// Java did not load the library in this process, so the host's natives are bound to the
// exported functions found by their JNI names, as the VM would find them in the library.
void bindCallbacks() {
    JNIEnv* env = JniHelper::getEnv();
    jclass ads = env->FindClass(GGBridge::kAdsController);
    ASSERT_NE(ads, nullptr);
    // Name and signature must match the native method declared in Java letter for letter, or
    // RegisterNatives fails; (I)V takes an int and returns nothing. The symbol spells out package,
    // class and method with underscores.
    bindCallback(env, ads, "rewardedVideoOnRedward", "(I)V",
                 "Java_org_gleamseeker_game_AdsController_rewardedVideoOnRedward");
    bindCallback(env, ads, "getTopLevel", "()I", "Java_org_gleamseeker_game_AdsController_getTopLevel");
    // This thread does not return into Java, which is when local references are normally released,
    // so they are dropped by hand.
    env->DeleteLocalRef(ads);
}

// The host: the real AdsController and CPController, the recorder behind them, the stand-in
// activity; a fresh progress store.
class BridgeHostTest : public GameDataTest {
protected:
    // The order matters: the VM has to exist before JniHelper gets it, and JniHelper needs it
    // before bindCallbacks can ask for an environment. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_NE(testJvm(), nullptr);
        JniHelper::setJavaVM(testJvm());
        // A static initialiser runs once per process, which is enough because registered natives
        // stay bound to their class from one test to the next.
        static bool bound = [] {
            bindCallbacks();
            return true;
        }();
        (void)bound;
        callStaticVoid(kRecorder, "install", "()V", 0);
    }
    // The listener goes first: the tests' lambdas capture local variables by reference, and those
    // are gone by now. JniHelper loses the VM last among the bridge's state, so later suites do
    // not start with a host.
    void TearDown() override {
        GGBridge::rewardedMove5Listener = nullptr;
        engine::Director::getInstance().reset();
        JniHelper::setJavaVM(nullptr);
        GameDataTest::TearDown();
    }

    // Taking also empties the log, so each call returns what was noted since the one before, one
    // call per line and without a final line break.
    static std::string calls() { return callStaticString(kRecorder, "take", "()Ljava/lang/String;"); }
    static void rewardFromJavaThread(int kind) {
        callStaticVoid(kRecorder, "rewardFromThread", "(I)V", kind);
    }
    // Sets a static boolean of the recorder (Z is its JNI signature). It stays set until changed,
    // so a test that turns it on should turn it off again.
    static void setHostFailing(bool failing) {
        JNIEnv* env = JniHelper::getEnv();
        jclass recorder = env->FindClass(kRecorder);
        env->SetStaticBooleanField(recorder, env->GetStaticFieldID(recorder, "failing", "Z"), failing);
        env->DeleteLocalRef(recorder);
    }
};

// One row of the command table: how to make the call and the exact line the recorder should note
// for it.
struct Call {
    const char* name;
    std::function<void()> make;
    const char* reached; // what the host saw; "" for nothing
};

const std::vector<Call>& commands() {
    // Some rows pin down what the bridge fills in: a video asked for by kind alone sends a null
    // place, and a delay without a kind sends 0. The two player level rows mark a boundary: 1000
    // reaches nothing, 1001 is sent. The order of the rows also matters, since another test
    // compares the joined log.
    static const std::vector<Call> table = {
        {"hideBanner", [] { GGBridge::hideBanner(); }, "hideBanner()"},
        {"showBanner", [] { GGBridge::showBanner(); }, "showBanner()"},
        {"showRewardVideoAds(kind)", [] { GGBridge::showRewardVideoAds(2); }, "showRewardVideoAds(null,2)"},
        {"showRewardVideoAds(place, kind)", [] { GGBridge::showRewardVideoAds("shop", 1); },
         "showRewardVideoAds(shop,1)"},
        {"showInterstitialAd", [] { GGBridge::showInterstitialAd(); }, "showInterstitial()"},
        {"delayShowInterstitialAd(delay)", [] { GGBridge::delayShowInterstitialAd(0.5f); },
         "delayShowInterstitial(0.5,0)"},
        {"delayShowInterstitialAd(delay, kind)", [] { GGBridge::delayShowInterstitialAd(0.25f, 1); },
         "delayShowInterstitial(0.25,1)"},
        {"AdsControl::delayFullAds", [] { AdsControl::delayFullAds(1.5f, 1); },
         "delayShowInterstitial(1.5,1)"},
        {"showNativeAds", [] { GGBridge::showNativeAds("map"); }, "showNativeAds(map)"},
        {"LoadNativeAds", [] { GGBridge::LoadNativeAds(); }, "loadNewNativeAds()"},
        {"hideNativeAds", [] { GGBridge::hideNativeAds(); }, "hideNativeAds()"},
        {"showBigBanner", [] { GGBridge::showBigBanner("win"); }, "showBigBanner(win)"},
        {"loadBigBanner", [] { GGBridge::loadBigBanner(); }, "loadNewBigBanner()"},
        {"hideBigBanner", [] { GGBridge::hideBigBanner(); }, "hideBigBanner()"},
        {"showPopWindow", [] { GGBridge::showPopWindow(); }, "showPopWindow()"},
        {"rateApp", [] { GGBridge::rateApp(); }, "rateApp()"},
        {"exitCP", [] { GGBridge::exitCP(); }, "exitAlert()"},
        {"openGooglePlayApp", [] { GGBridge::openGooglePlayApp("org.example.other"); },
         "openGooglePlayApp(org.example.other)"},
        {"shareThisApp", [] { GGBridge::shareThisApp("Grüße aus Level 7"); },
         "shareThisApp(Grüße aus Level 7)"},
        {"showMessage", [] { GGBridge::showMessage("saved"); }, "showMessage(saved)"},
        {"sendFeedback", [] { GGBridge::sendFeedback(); }, "sendFeedback()"},
        {"restartApp", [] { GGBridge::restartApp(); }, "restartApp()"},
        {"sendUMEvent", [] { GGBridge::sendUMEvent(12, 2); }, "sendLevelLog(12,2)"},
        {"sendUMLogEvent", [] { GGBridge::sendUMLogEvent("booster", "hammer"); },
         "sendUmengLogEvent(booster,hammer)"},
        {"sendUMPlayerLevel(1000)", [] { GGBridge::sendUMPlayerLevel(1000); }, ""},
        {"sendUMPlayerLevel(1001)", [] { GGBridge::sendUMPlayerLevel(1001); }, "sendUmengPlayerLevel(1001)"},
    };
    return table;
}

} // namespace

TEST_F(BridgeHostTest, EveryCommandReachesItsHostMethodWithItsArguments) {
    for (const Call& call : commands()) {
        SCOPED_TRACE(call.name);
        // The log is taken after every row, so a call that reaches the host twice, or a row that
        // should stay silent and does not, fails under its own name.
        call.make();
        EXPECT_EQ(calls(), call.reached);
    }
}

TEST_F(BridgeHostTest, QueriesReturnWhatTheHostAnswers) {
    // The recorder's answers differ from the bridge's defaults (42.5 against 75, true against
    // false, a version against an empty text), so a query that never reached Java could not pass.
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 42.5f);
    EXPECT_TRUE(GGBridge::hasRewardVideoAds());
    EXPECT_TRUE(GGBridge::hasInterstitialAd());
    EXPECT_TRUE(GGBridge::hasNativeAds());
    EXPECT_TRUE(GGBridge::hasBigBanner());
    EXPECT_TRUE(GGBridge::isBigBanner());
    EXPECT_EQ(GGBridge::getVersion(), "1.2.3");
    EXPECT_EQ(calls(), "getBannerInScreenRate()\nhasRewardVideoAds()\nhasInterstitial()\nhasNativeAds()\n"
                       "hasBigBanner()\nisAdsBigBanner()\napkVersion()");
}

TEST_F(BridgeHostTest, WithoutANetworkOrServicesTheHostAnswersAsNoHostWould) {
    // Takes away the recorder behind the controllers, while the activity goes on noting calls.
    callStaticVoid(kRecorder, "uninstall", "()V", 0);
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 75.0f);
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
    EXPECT_FALSE(GGBridge::isBigBanner());
    EXPECT_EQ(GGBridge::getVersion(), "");
    // Nothing is checked inside the loop: the rows have to run through without a host behind them,
    // and the log is then compared as a whole in table order.
    for (const Call& call : commands())
        call.make();
    EXPECT_EQ(calls(), "showMessage(saved)\nsendFeedback()\nrestartApp()\nsendLevelLog(12,2)\n"
                       "sendUmengLogEvent(booster,hammer)\nsendUmengPlayerLevel(1001)")
        << "only the stand-in activity still records";
}

TEST_F(BridgeHostTest, CallKindsNoOperationUsesYetWorkToo) {
    EXPECT_EQ(JniCall::callStaticIntMethod(kRecorder, "count"), 7);
    JniCall::callStaticVoidMethodWithFloatFloat(kRecorder, "size", 2.5f, 4.0f);
    EXPECT_EQ(calls(), "count()\nsize(2.5,4.0)");
    // A method that cannot be found gives 0, the same default as a failed call.
    EXPECT_EQ(JniCall::callStaticIntMethod(kRecorder, "noSuchMethod"), 0);
}

// With the flag set, the Java methods throw; queries must then fall back to their defaults and
// commands must simply return.
TEST_F(BridgeHostTest, AHostMethodThatThrowsGivesTheDefaultAndLeavesNoExceptionBehind) {
    LogCapture log;
    setHostFailing(true);
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 75.0f);
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
    EXPECT_EQ(GGBridge::getVersion(), "");
    GGBridge::sendUMEvent(3, 0);
    // A pending exception would spoil the next JNI call on this thread, so the bridge has to clear
    // it after each failure. The log lines name class, method and signature, which tells overloads
    // apart.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    EXPECT_TRUE(log.contains("AdsController.getBannerInScreenRate()F threw"));
    EXPECT_TRUE(log.contains("AppActivity.sendLevelLog(II)V threw"));

    setHostFailing(false);
    // Drops whatever was noted so far, so that the next check sees showBanner alone and proves the
    // bridge still works after the failures.
    calls();
    GGBridge::showBanner();
    EXPECT_EQ(calls(), "showBanner()");
}

// A text the VM has no room for: NewStringUTF fails with an OutOfMemoryError pending, and no
// further JNI call may be made until it is cleared (-Xcheck:jni reports any that is).
TEST_F(BridgeHostTest, AStringTheVmCannotMakeSkipsTheCallAndLeavesNoExceptionBehind) {
    // 128 << 20 is 134217728 characters. The cases below point into this string, so it has to
    // outlive them.
    const std::string huge(128u << 20, 'x');
    // Both positions are tried because they fail at different points: when the second text cannot
    // be made, the first already exists as a Java string.
    const struct {
        const char* what;
        const char* name;
        const char* value;
    } cases[] = {{"first text too large", huge.c_str(), "hammer"},
                 {"second text too large", "booster", huge.c_str()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the message of the first from satisfying the check of
        // the second.
        LogCapture log;
        // The VM's JNI checker prints its warnings to the process's own output, not to the game's
        // log, so both streams are captured. Reading them below also ends the capture, which must
        // happen before the next round starts another.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        GGBridge::sendUMLogEvent(c.name, c.value);
        const std::string vmOutput =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(vmOutput.find("exception pending"), std::string::npos) << vmOutput;
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
        EXPECT_TRUE(
            log.contains("AppActivity.sendUmengLogEvent(Ljava/lang/String;Ljava/lang/String;)V threw"));
        EXPECT_EQ(calls(), "") << "the host is not called with a missing text";
    }
    // An ordinary call afterwards shows that the failed ones left the bridge usable.
    GGBridge::sendUMLogEvent("booster", "hammer");
    EXPECT_EQ(calls(), "sendUmengLogEvent(booster,hammer)");
}

TEST_F(BridgeHostTest, ARewardedVideoFromAJavaThreadPaysOnTheMainThreadAtTheNextFrame) {
    int grants = 0;
    std::thread::id grantedOn;
    // As the out-of-moves dialog does: granting the moves closes it, which clears the listener.
    GGBridge::rewardedMove5Listener = [&] {
        ++grants;
        grantedOn = std::this_thread::get_id();
        // Cleared as the last step, because assigning to the listener may destroy the very lambda
        // that is running, along with its captures.
        GGBridge::rewardedMove5Listener = nullptr;
    };
    // The reward has to be queued by the time this returns, since the single step below is
    // expected to pay it.
    rewardFromJavaThread(GGBridge::kRewardVideoMove5);
    EXPECT_EQ(grants, 0) << "the Java thread must not do game work";

    engine::Director::getInstance().step(kFrame);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(grantedOn, std::this_thread::get_id());
    EXPECT_FALSE(GGBridge::rewardedMove5Listener);
    // A second frame shows that the reward was taken off the queue and is not paid again.
    engine::Director::getInstance().step(kFrame);
    EXPECT_EQ(grants, 1);
}

TEST_F(BridgeHostTest, OtherVideoKindsOrNoOpenDialogChangeNothing) {
    int grants = 0;
    GGBridge::rewardedMove5Listener = [&] { ++grants; };
    // All three kinds are sent before the one step, so the check covers whatever any of them might
    // have queued.
    for (int kind : {0, 1, 3})
        rewardFromJavaThread(kind);
    engine::Director::getInstance().step(kFrame);
    EXPECT_EQ(grants, 0);

    // Calling an empty std::function throws, so the bridge must test the listener before use; what
    // counts here is that the step returns normally.
    GGBridge::rewardedMove5Listener = nullptr;
    rewardFromJavaThread(GGBridge::kRewardVideoMove5);
    engine::Director::getInstance().step(kFrame);
    EXPECT_EQ(grants, 0);
}

TEST_F(BridgeHostTest, TheTopLevelQueryFromAJavaThreadReadsTheStoredTopLevel) {
    // The value is written before restart() so that the game data starts from a store that already
    // holds 37.
    store().setIntegerForKey("toplevel", 37);
    restart();
    EXPECT_EQ(callStaticInt(kRecorder, "topLevelFromThread", "()I"), 37);
    // No restart follows this time: the Java thread must see the raised level, 38, at once.
    data().incTopLevel();
    EXPECT_EQ(callStaticInt(kRecorder, "topLevelFromThread", "()I"), 38);
}
