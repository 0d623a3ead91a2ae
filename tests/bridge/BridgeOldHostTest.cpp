/*
 * Makes the game's bridge calls first with a VM whose host lacks most classes and methods, then
 * with no VM at all. Commands must pass without failing and queries must give fixed defaults. Both
 * tests use the same two helpers and set JniHelper's VM themselves before calling them.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include "bridge/AdsControl.h"
#include "bridge/GGBridge.h"
#include "bridge/TestJvm.h"
#include "engine/services/JniHelper.h"
#include "engine_platform/LogCapture.h"

using engine::JniHelper;

namespace {

// Every call of the game; none may fail or leave anything behind when the host lacks it.
void makeEveryCommand() {
    // Must stay the only hideBanner call here, since the first test expects the host's counter to
    // be exactly 1.
    GGBridge::hideBanner();
    GGBridge::showBanner();
    GGBridge::showRewardVideoAds(2);
    GGBridge::showRewardVideoAds("shop", 2);
    GGBridge::showInterstitialAd();
    GGBridge::delayShowInterstitialAd(0.5f);
    AdsControl::delayFullAds(0.5f, 1);
    GGBridge::showNativeAds("map");
    GGBridge::LoadNativeAds();
    GGBridge::hideNativeAds();
    GGBridge::showBigBanner("win");
    GGBridge::loadBigBanner();
    GGBridge::hideBigBanner();
    GGBridge::showPopWindow();
    GGBridge::rateApp();
    GGBridge::exitCP();
    GGBridge::openGooglePlayApp("org.example.other");
    GGBridge::shareThisApp("text");
    GGBridge::showMessage("text");
    GGBridge::sendFeedback();
    GGBridge::restartApp();
    GGBridge::sendUMEvent(1, 0);
    GGBridge::sendUMLogEvent("name", "value");
    // A level above 1000, because lower ones are dropped before they reach the host and would test
    // nothing.
    GGBridge::sendUMPlayerLevel(1500);
}

void expectEveryDefault() {
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 75.0f);
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
    EXPECT_FALSE(GGBridge::hasInterstitialAd());
    EXPECT_FALSE(GGBridge::hasNativeAds());
    EXPECT_FALSE(GGBridge::hasBigBanner());
    EXPECT_FALSE(GGBridge::isBigBanner());
    EXPECT_EQ(GGBridge::getVersion(), "");
}

// Reads the Java counter through plain JNI, so the check doesn't depend on the bridge it tests. It
// needs a VM and the AdsController class.
int hideBannerCalls(JNIEnv* env) {
    jclass ads = env->FindClass(GGBridge::kAdsController);
    const int calls = env->GetStaticIntField(ads, env->GetStaticFieldID(ads, "hideBannerCalls", "I"));
    env->DeleteLocalRef(ads);
    return calls;
}

} // namespace

// The VM holds an older host: AdsController with hideBanner only, no CPController, no AppActivity.
TEST(BridgeOldHostTest, MissingClassesAndMethodsGiveTheirDefaults) {
    ASSERT_NE(testJvm(), nullptr);
    JniHelper::setJavaVM(testJvm());
    LogCapture log;
    makeEveryCommand();
    expectEveryDefault();
    JNIEnv* env = JniHelper::getEnv();
    // Checked before hideBannerCalls, which makes JNI calls that are not allowed while an
    // exception is pending.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(hideBannerCalls(env), 1) << "what the host has is still called";
    EXPECT_TRUE(log.contains("AdsController.getBannerInScreenRate()F not found"));
    EXPECT_TRUE(log.contains("class org/gleamseeker/game/CPController not found"));
    JniHelper::setJavaVM(nullptr);
}

TEST(BridgeOldHostTest, WithoutAJavaVmEveryCallGivesItsDefault) {
    // Without a VM there is no environment to inspect, so this test can check only the returned
    // defaults.
    JniHelper::setJavaVM(nullptr);
    LogCapture log;
    makeEveryCommand();
    expectEveryDefault();
}
