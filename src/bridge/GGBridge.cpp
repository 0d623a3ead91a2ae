/*
 * Carries the game's requests to three Java host classes through JniCall, takes the host's
 * callbacks, and fetches promotion entries over HTTP. Java methods are named by strings, so a name
 * changed here must change on the Java side too. The promotion flow goes from initADsForZy through
 * onListResponse and downloadImage to onArchiveResponse, with BlockLinker as the state its steps
 * share. A rewarded video enters through the exported JNI function and is moved to the main thread
 * before the listener is touched.
 */
#include "bridge/GGBridge.h"

#include <memory>

#include "bridge/JniCall.h"
#include "bridge/ZipTools.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Scheduler.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Md5.h"
#include "meta/GameData.h"

using engine::FileUtils;
using engine::HttpResponse;

std::function<void()> GGBridge::rewardedMove5Listener;
pro::List<BlockLink> GGBridge::BlockLinker;

// --- Advertising ---

void GGBridge::hideBanner() {
    JniCall::callStaticVoidMethod(kAdsController, "hideBanner");
}

void GGBridge::showBanner() {
    JniCall::callStaticVoidMethod(kAdsController, "showBanner");
}

float GGBridge::getBannerInScreenRate() {
    return JniCall::callStaticFloatMethodVoid(kAdsController, "getBannerInScreenRate");
}

bool GGBridge::hasRewardVideoAds() {
    return JniCall::callStaticBoolMethodBoolean(kAdsController, "hasRewardVideoAds");
}

void GGBridge::showRewardVideoAds(int kind) {
    JniCall::callStaticVoidMethodWithInt(kAdsController, "showRewardVideoAds", kind);
}

// Uses the same Java method name as the overload above; JNI tells the two apart by their argument
// types.
void GGBridge::showRewardVideoAds(const char* place, int kind) {
    JniCall::callStaticVoidMethodWithStringAndInt(kAdsController, "showRewardVideoAds", place, kind);
}

bool GGBridge::hasInterstitialAd() {
    return JniCall::callStaticBoolMethodBoolean(kAdsController, "hasInterstitial");
}

void GGBridge::showInterstitialAd() {
    JniCall::callStaticVoidMethod(kAdsController, "showInterstitial");
}

void GGBridge::delayShowInterstitialAd(float delay) {
    JniCall::callStaticVoidMethodWithFloat(kAdsController, "delayShowInterstitial", delay);
}

// Shares its Java name with the overload without kind, so the Java class needs one method for each
// argument list.
void GGBridge::delayShowInterstitialAd(float delay, int kind) {
    JniCall::callStaticVoidMethodWithFloatInt(kAdsController, "delayShowInterstitial", delay, kind);
}

void GGBridge::showNativeAds(const char* place) {
    JniCall::callStaticVoidMethodWithString(kAdsController, "showNativeAds", place);
}

void GGBridge::LoadNativeAds() {
    JniCall::callStaticVoidMethod(kAdsController, "loadNewNativeAds");
}

void GGBridge::hideNativeAds() {
    JniCall::callStaticVoidMethod(kAdsController, "hideNativeAds");
}

bool GGBridge::hasNativeAds() {
    return JniCall::callStaticBoolMethodBoolean(kAdsController, "hasNativeAds");
}

void GGBridge::showBigBanner(const char* place) {
    JniCall::callStaticVoidMethodWithString(kAdsController, "showBigBanner", place);
}

void GGBridge::loadBigBanner() {
    JniCall::callStaticVoidMethod(kAdsController, "loadNewBigBanner");
}

void GGBridge::hideBigBanner() {
    JniCall::callStaticVoidMethod(kAdsController, "hideBigBanner");
}

bool GGBridge::hasBigBanner() {
    return JniCall::callStaticBoolMethodBoolean(kAdsController, "hasBigBanner");
}

bool GGBridge::isBigBanner() {
    return JniCall::callStaticBoolMethodBoolean(kAdsController, "isAdsBigBanner");
}

// --- Store page, sharing, host services ---

void GGBridge::showPopWindow() {
    JniCall::callStaticVoidMethod(kCPController, "showPopWindow");
}

void GGBridge::rateApp() {
    JniCall::callStaticVoidMethod(kCPController, "rateApp");
}

void GGBridge::exitCP() {
    JniCall::callStaticVoidMethod(kCPController, "exitAlert");
}

void GGBridge::openGooglePlayApp(const char* id) {
    JniCall::callStaticVoidMethodWithString(kCPController, "openGooglePlayApp", id);
}

void GGBridge::shareThisApp(const char* text) {
    JniCall::callStaticVoidMethodWithString(kCPController, "shareThisApp", text);
}

std::string GGBridge::getVersion() {
    return JniCall::callStaticStringMethod(kCPController, "ApkVersion");
}

void GGBridge::showMessage(const char* text) {
    JniCall::callStaticVoidMethodWithString(kAppActivity, "showMessage", text);
}

void GGBridge::sendFeedback() {
    JniCall::callStaticVoidMethod(kAppActivity, "sendFeedback");
}

void GGBridge::restartApp() {
    JniCall::callStaticVoidMethod(kAppActivity, "restartApp");
}

// --- Analytics ---

void GGBridge::sendUMEvent(int level, int event) {
    JniCall::callStaticVoidMethodWithIntAndInt(kAppActivity, "sendLevelLog", level, event);
}

void GGBridge::sendUMLogEvent(const char* name, const char* value) {
    JniCall::callStaticVoidMethodWithStringAndString(kAppActivity, "sendUmengLogEvent", name, value);
}

void GGBridge::sendUMPlayerLevel(int level) {
    // Level 1000 stops here without a host call; 1001 is the first one sent.
    if (level < kFirstSentPlayerLevel) return;
    JniCall::callStaticVoidMethodWithInt(kAppActivity, "sendUmengPlayerLevel", level);
}

// --- Callbacks from the host ---

void GGBridge::onRewardedVideo(int kind) {
    // The listener is looked at when the queued function runs, not when the host calls. If the
    // dialog has closed in between, the listener is empty and nothing is granted. Testing it
    // before queuing would read it from a Java thread.
    engine::Director::getInstance().getScheduler().performFunctionInMainThread([kind] {
        if (kind != kRewardVideoMove5 || !rewardedMove5Listener) return;
        // A copy: granting the moves closes the dialog, which clears the listener.
        std::function<void()> reward = rewardedMove5Listener;
        // Calling the member itself would destroy the function object in the middle of its own
        // call.
        reward();
    });
}

// Answers on the calling thread, without the queue used for rewards, because the host waits for
// the return value.
int GGBridge::getTopLevel() {
    return GameData::getInstance()->topLevel;
}

// The Java runtime finds this function by its exported name, which spells package, class and
// method. The spelling of the last part must therefore match the Java declaration letter for
// letter, and extern "C" keeps the compiler from altering it.
extern "C" JNIEXPORT void JNICALL Java_org_gleamseeker_game_AdsController_rewardedVideoOnRedward(JNIEnv*,
                                                                                                 jclass,
                                                                                                 jint kind) {
    GGBridge::onRewardedVideo(kind);
}

extern "C" JNIEXPORT jint JNICALL Java_org_gleamseeker_game_AdsController_getTopLevel(JNIEnv*, jclass) {
    return GGBridge::getTopLevel();
}

// --- Promotion links ---

namespace {

// What the promotion service may send: a list of a few links, an archive of a few banners.
constexpr size_t kMaxListBytes = 256 * 1024;
// 33,554,432 bytes for each archive, against 262,144 for the list.
constexpr size_t kMaxArchiveBytes = 32 * 1024 * 1024;

// Builds one GET request with its own body limit and passes it to the client. The handler gets the
// response later, and the response refers back to the request, which is how onArchiveResponse
// learns the URL.
void sendGet(const std::string& url, const std::string& tag, size_t maxBodyBytes,
             std::function<void(const HttpResponse&)> handler) {
    auto request = std::make_shared<engine::HttpRequest>();
    request->url = url;
    request->tag = tag;
    request->maxBodyBytes = maxBodyBytes;
    request->onResponse = std::move(handler);
    engine::HttpClient::getInstance().send(std::move(request));
}

// Logs what came back; true when the response carries a body to use.
bool reportResponse(const HttpResponse& response) {
    // Archive requests carry an empty tag, so only the list request logs this line.
    if (response.request && !response.request->tag.empty())
        engine::log("%s completed", response.request->tag.c_str());
    engine::log("response code: %ld", response.responseCode);
    // A response without its request counts as failed too, because onArchiveResponse reads the URL
    // from it. The response code is only logged and does not decide.
    if (response.succeeded && response.request) return true;
    engine::log("response failed");
    engine::log("error buffer: %s", response.errorText.c_str());
    return false;
}

} // namespace

void GGBridge::initADsForZy() {
    std::string host = engine::SettingsStore::getInstance().getStringForKey(kPromotionHostKey);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty()) {
        engine::log("promotion: no service set (settings key \"%s\")", kPromotionHostKey);
        return;
    }
    sendGet(host + kPromotionPath, "json", kMaxListBytes, onListResponse);
}

// A failed request leaves BlockLinker as it was and starts no downloads. An unusable list adds
// nothing, but downloadImage still runs over the entries already there.
void GGBridge::onListResponse(const HttpResponse& response) {
    if (!reportResponse(response)) return;
    BlockLink::appendFromJson(response.body, BlockLinker);
    downloadImage();
}

// Goes through the whole list, not just the newest entries, so a further call asks again for each
// archive whose folder is still missing. The requests are sent in one pass, without waiting for
// one another.
void GGBridge::downloadImage() {
    FileUtils& files = FileUtils::getInstance();
    for (int i = 0; i < BlockLinker.count; ++i) {
        BlockLink& entry = BlockLinker[i];
        // The folder's existence is the whole test; its contents are not looked at.
        if (files.isDirectoryExist(files.getWritablePath() + entry.imageName)) {
            entry.ready = true;
            continue;
        }
        // Captures the index, not a reference to the entry: the list may grow before the response
        // arrives, and growing may move its elements. The index stays right because entries are
        // only appended, so removing or sorting them would break it.
        sendGet(entry.imageUrl, "", kMaxArchiveBytes,
                [i](const HttpResponse& response) { onArchiveResponse(i, response); });
    }
}

void GGBridge::onArchiveResponse(int index, const HttpResponse& response) {
    if (!reportResponse(response) || index >= BlockLinker.count) return;
    FileUtils& files = FileUtils::getInstance();
    // Named after its URL, so a second download of the same archive replaces the first.
    const std::string path = files.getWritablePath() + engine::Md5::hexDigest(response.request->url);
    // After a failed write the entry stays not ready, and a later downloadImage fetches the
    // archive again if the folder is still missing.
    if (!files.writeDataToFile(response.body.data(), response.body.size(), path)) return;
    BlockLink& entry = BlockLinker[index];
    // Set once unpacking has started, so ready does not promise that the files are all in place.
    if (ZipTools::getInstance()->startUnZip(path, "", entry.imageName)) entry.ready = true;
}
