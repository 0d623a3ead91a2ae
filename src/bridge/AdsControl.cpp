/*
 * Hands requests for full-screen advertisements on to GGBridge unchanged.
 */
#include "bridge/AdsControl.h"

#include "bridge/GGBridge.h"

void AdsControl::delayFullAds(float delay, int kind) {
    GGBridge::delayShowInterstitialAd(delay, kind);
}
