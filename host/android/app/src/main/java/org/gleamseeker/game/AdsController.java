package org.gleamseeker.game;

/**
 * The game's advertising calls (static methods called from native code) and the game's two
 * native callbacks. The advertising network itself is an {@link Ads} that the application
 * installs; without one there are no ads and the queries answer as the game does without a host.
 * Plain Java on purpose: no Android types, so the native bridge can be tested on a desktop JVM.
 */
public final class AdsController {
    /** What the game reserves for the banner when no network tells it otherwise. */
    public static final float DEFAULT_BANNER_RATE = 75f;

    /** An advertising network integration. Calls arrive on the game's thread. */
    public interface Ads {
        void hideBanner();

        void showBanner();

        float getBannerInScreenRate();

        boolean hasRewardVideoAds();

        /** place is null when the game names none; a finished video reports kind back. */
        void showRewardVideoAds(String place, int kind);

        boolean hasInterstitial();

        void showInterstitial();

        void delayShowInterstitial(float delaySeconds, int kind);

        void showNativeAds(String place);

        void loadNewNativeAds();

        void hideNativeAds();

        boolean hasNativeAds();

        void showBigBanner(String place);

        void loadNewBigBanner();

        void hideBigBanner();

        boolean hasBigBanner();

        boolean isAdsBigBanner();
    }

    private static volatile Ads ads;

    private AdsController() {}

    /** Installs the network (null removes it). */
    public static void setAds(Ads network) {
        ads = network;
    }

    public static void hideBanner() {
        Ads a = ads;
        if (a != null) a.hideBanner();
    }

    public static void showBanner() {
        Ads a = ads;
        if (a != null) a.showBanner();
    }

    public static float getBannerInScreenRate() {
        Ads a = ads;
        return a != null ? a.getBannerInScreenRate() : DEFAULT_BANNER_RATE;
    }

    public static boolean hasRewardVideoAds() {
        Ads a = ads;
        return a != null && a.hasRewardVideoAds();
    }

    public static void showRewardVideoAds(int kind) {
        showRewardVideoAds(null, kind);
    }

    public static void showRewardVideoAds(String place, int kind) {
        Ads a = ads;
        if (a != null) a.showRewardVideoAds(place, kind);
    }

    public static boolean hasInterstitial() {
        Ads a = ads;
        return a != null && a.hasInterstitial();
    }

    public static void showInterstitial() {
        Ads a = ads;
        if (a != null) a.showInterstitial();
    }

    public static void delayShowInterstitial(float delaySeconds) {
        delayShowInterstitial(delaySeconds, 0);
    }

    public static void delayShowInterstitial(float delaySeconds, int kind) {
        Ads a = ads;
        if (a != null) a.delayShowInterstitial(delaySeconds, kind);
    }

    public static void showNativeAds(String place) {
        Ads a = ads;
        if (a != null) a.showNativeAds(place);
    }

    public static void loadNewNativeAds() {
        Ads a = ads;
        if (a != null) a.loadNewNativeAds();
    }

    public static void hideNativeAds() {
        Ads a = ads;
        if (a != null) a.hideNativeAds();
    }

    public static boolean hasNativeAds() {
        Ads a = ads;
        return a != null && a.hasNativeAds();
    }

    public static void showBigBanner(String place) {
        Ads a = ads;
        if (a != null) a.showBigBanner(place);
    }

    public static void loadNewBigBanner() {
        Ads a = ads;
        if (a != null) a.loadNewBigBanner();
    }

    public static void hideBigBanner() {
        Ads a = ads;
        if (a != null) a.hideBigBanner();
    }

    public static boolean hasBigBanner() {
        Ads a = ads;
        return a != null && a.hasBigBanner();
    }

    public static boolean isAdsBigBanner() {
        Ads a = ads;
        return a != null && a.isAdsBigBanner();
    }

    /**
     * The network calls this when a rewarded video of kind was watched to the end; any thread.
     * The game grants the reward on its own thread at its next frame.
     */
    public static native void rewardedVideoOnRedward(int kind);

    /** The player's highest unlocked level; any thread. */
    public static native int getTopLevel();
}
