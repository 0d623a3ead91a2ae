#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "bridge/BlockLink.h"
#include "pro/List.h"

namespace engine {
struct HttpResponse;
}

// The game's calls into the Java host (advertising, rating, analytics and a few services), the
// host's callbacks into the game, and the promotion links. Every host call is a no-op with its
// default result when the host lacks the class or method (always so on the desktop). Host calls
// and the promotion flow run on the main thread; the callbacks may come from any Java thread.
class GGBridge {
public:
    // The Java package of the host classes (slashes, as JNI wants them). The exported callback
    // names below spell the same package.
    static constexpr const char* kAdsController = "org/gleamseeker/game/AdsController";
    static constexpr const char* kCPController = "org/gleamseeker/game/CPController";
    static constexpr const char* kAppActivity = "org/gleamseeker/game/AppActivity";

    // The rewarded-video kind that pays five more moves.
    static constexpr int kRewardVideoMove5 = 2;
    // Player levels below this are not sent to analytics.
    static constexpr int kFirstSentPlayerLevel = 1001;

    // Where the promotion list is asked for: the settings key holding the service's base URL
    // ("https://host[:port]"; empty, the default, means no service) and the path below it.
    static constexpr const char* kPromotionHostKey = "promotionHost";
    static constexpr const char* kPromotionPath = "/api/blocklinker.php?v=7";

    // --- Advertising ---
    static void hideBanner();
    static void showBanner();
    // 75 without a host.
    static float getBannerInScreenRate();
    static bool hasRewardVideoAds();
    static void showRewardVideoAds(int kind);
    static void showRewardVideoAds(const char* place, int kind);
    static bool hasInterstitialAd();
    static void showInterstitialAd();
    static void delayShowInterstitialAd(float delay);
    static void delayShowInterstitialAd(float delay, int kind);
    static void showNativeAds(const char* place);
    static void LoadNativeAds();
    static void hideNativeAds();
    static bool hasNativeAds();
    static void showBigBanner(const char* place);
    static void loadBigBanner();
    static void hideBigBanner();
    static bool hasBigBanner();
    static bool isBigBanner();

    // --- Store page, sharing, host services ---
    static void showPopWindow();
    static void rateApp();
    static void exitCP();
    static void openGooglePlayApp(const char* id);
    static void shareThisApp(const char* text);
    // "" without a host.
    static std::string getVersion();
    static void showMessage(const char* text);
    static void sendFeedback();
    static void restartApp();

    // --- Analytics ---
    // event: 0 level started, 1 won, 2 lost.
    static void sendUMEvent(int level, int event);
    static void sendUMLogEvent(const char* name, const char* value);
    // Sends only levels from kFirstSentPlayerLevel on.
    static void sendUMPlayerLevel(int level);

    // --- Callbacks from the host (any thread) ---
    // A rewarded video of kind was watched to the end: queues the reward for the main thread,
    // where kind kRewardVideoMove5 calls rewardedMove5Listener if one is set.
    static void onRewardedVideo(int kind);
    // The progress store's highest unlocked level; reads one integer.
    static int getTopLevel();

    // Set by the out-of-moves dialog while it is open, cleared when it closes; main thread only.
    static std::function<void()> rewardedMove5Listener;

    // --- Promotion links (main thread) ---
    // Promotion entries in the order they arrived; only ever appended to.
    static pro::List<BlockLink> BlockLinker;
    // Asks the promotion service for its list, then fetches the archives of the entries.
    static void initADsForZy();
    // Marks entries whose folder exists as ready and downloads the archives of the others.
    static void downloadImage();

private:
    static void onListResponse(const engine::HttpResponse& response);
    static void onArchiveResponse(int index, const engine::HttpResponse& response);
};

// The host's native methods, exported under the JNI names of the host package.
extern "C" {
JNIEXPORT void JNICALL Java_org_gleamseeker_game_AdsController_rewardedVideoOnRedward(JNIEnv* env,
                                                                                      jclass type, jint kind);
JNIEXPORT jint JNICALL Java_org_gleamseeker_game_AdsController_getTopLevel(JNIEnv* env, jclass type);
}
