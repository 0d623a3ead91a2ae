package org.gleamseeker.game;

/**
 * The game's calls about the store page, sharing and the host's own windows (static methods
 * called from native code). The work is done by the {@link Services} the activity installs;
 * before that, or without one, the calls do nothing. Plain Java, like {@link AdsController}.
 */
public final class CPController {
    /** What the activity provides. Calls arrive on the game's thread. */
    public interface Services {
        void showPopWindow();

        void rateApp();

        void exitAlert();

        void openGooglePlayApp(String packageId);

        void shareThisApp(String text);

        /** The installed version name. */
        String apkVersion();
    }

    private static volatile Services services;

    private CPController() {}

    /** Installs the services (null removes them). */
    public static void setServices(Services provider) {
        services = provider;
    }

    public static void showPopWindow() {
        Services s = services;
        if (s != null) s.showPopWindow();
    }

    public static void rateApp() {
        Services s = services;
        if (s != null) s.rateApp();
    }

    public static void exitAlert() {
        Services s = services;
        if (s != null) s.exitAlert();
    }

    public static void openGooglePlayApp(String packageId) {
        Services s = services;
        if (s != null) s.openGooglePlayApp(packageId);
    }

    public static void shareThisApp(String text) {
        Services s = services;
        if (s != null) s.shareThisApp(text);
    }

    public static String ApkVersion() {
        Services s = services;
        String version = s != null ? s.apkVersion() : null;
        return version != null ? version : "";
    }
}
