#pragma once

// Requests for full-screen advertisements.
class AdsControl {
public:
    // Asks the host to show a full-screen advertisement after delay seconds; kind 1 is for
    // players past level 30, 0 for the others.
    static void delayFullAds(float delay, int kind);
};
