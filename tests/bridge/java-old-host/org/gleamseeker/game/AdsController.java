package org.gleamseeker.game;

// An older host build: it knows only how to hide the banner, and has neither CPController nor
// AppActivity.
public final class AdsController {
    public static int hideBannerCalls;

    public static void hideBanner() { hideBannerCalls++; }
}
