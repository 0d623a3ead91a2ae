package gstest;

import java.util.ArrayList;
import java.util.List;
import org.gleamseeker.game.AdsController;
import org.gleamseeker.game.CPController;

// Plays the ad network and the activity's services for the bridge test: every call is written
// down as "name(arguments)", queries answer values no default has, and failing makes every call
// throw after it was written down.
public final class Recorder implements AdsController.Ads, CPController.Services {
    public static volatile boolean failing;
    private static final List<String> calls = new ArrayList<>();

    public static synchronized void record(String call) {
        calls.add(call);
        if (failing) throw new IllegalStateException("host failure for " + call);
    }

    // The calls since the last take, one a line.
    public static synchronized String take() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    public static void install() {
        Recorder recorder = new Recorder();
        AdsController.setAds(recorder);
        CPController.setServices(recorder);
        failing = false;
        take();
    }

    // The host as shipped before a network or the activity's services are installed.
    public static void uninstall() {
        AdsController.setAds(null);
        CPController.setServices(null);
    }

    // The native callbacks, made from a Java thread of their own as an ad network would.
    public static void rewardFromThread(int kind) throws InterruptedException {
        Thread network = new Thread(() -> AdsController.rewardedVideoOnRedward(kind));
        network.start();
        network.join();
    }

    public static int topLevelFromThread() throws InterruptedException {
        int[] level = new int[1];
        Thread network = new Thread(() -> level[0] = AdsController.getTopLevel());
        network.start();
        network.join();
        return level[0];
    }

    // For the call kinds no bridge operation uses yet.
    public static int count() {
        record("count()");
        return 7;
    }

    public static void size(float width, float height) { record("size(" + width + "," + height + ")"); }

    public void hideBanner() { record("hideBanner()"); }

    public void showBanner() { record("showBanner()"); }

    public float getBannerInScreenRate() {
        record("getBannerInScreenRate()");
        return 42.5f;
    }

    public boolean hasRewardVideoAds() {
        record("hasRewardVideoAds()");
        return true;
    }

    public void showRewardVideoAds(String place, int kind) { record("showRewardVideoAds(" + place + "," + kind + ")"); }

    public boolean hasInterstitial() {
        record("hasInterstitial()");
        return true;
    }

    public void showInterstitial() { record("showInterstitial()"); }

    public void delayShowInterstitial(float delaySeconds, int kind) {
        record("delayShowInterstitial(" + delaySeconds + "," + kind + ")");
    }

    public void showNativeAds(String place) { record("showNativeAds(" + place + ")"); }

    public void loadNewNativeAds() { record("loadNewNativeAds()"); }

    public void hideNativeAds() { record("hideNativeAds()"); }

    public boolean hasNativeAds() {
        record("hasNativeAds()");
        return true;
    }

    public void showBigBanner(String place) { record("showBigBanner(" + place + ")"); }

    public void loadNewBigBanner() { record("loadNewBigBanner()"); }

    public void hideBigBanner() { record("hideBigBanner()"); }

    public boolean hasBigBanner() {
        record("hasBigBanner()");
        return true;
    }

    public boolean isAdsBigBanner() {
        record("isAdsBigBanner()");
        return true;
    }

    public void showPopWindow() { record("showPopWindow()"); }

    public void rateApp() { record("rateApp()"); }

    public void exitAlert() { record("exitAlert()"); }

    public void openGooglePlayApp(String packageId) { record("openGooglePlayApp(" + packageId + ")"); }

    public void shareThisApp(String text) { record("shareThisApp(" + text + ")"); }

    public String apkVersion() {
        record("apkVersion()");
        return "1.2.3";
    }
}
