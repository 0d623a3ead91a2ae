#pragma once

#include "pro/Popup.h"

// Sends the player to the store page; players past level 15 who never rated get 50 gold for it.
class RateDailog : public pro::Popup {
public:
    static constexpr int kRewardAboveLevel = 15;
    static constexpr int kRewardGold = 50;

    static RateDailog* create();
    bool init() override;

    // Decided when the dialog is built.
    bool rewardOffered = false;

protected:
    RateDailog() = default;

private:
    void rate();
};
