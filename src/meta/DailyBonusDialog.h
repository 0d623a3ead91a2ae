#pragma once

#include "meta/BonusNode.h"
#include "pro/Popup.h"

#include <cstdint>

namespace engine {
class Text;
class Widget;
} // namespace engine

// The daily bonus: nine days of rewards in a streak (gold on odd days, boosters on even days),
// a countdown to the next one and the claim button. A missed day starts the streak again.
class DailyBonusDialog : public pro::Popup {
public:
    static constexpr int kDayCount = 9;
    static constexpr int kCoinCount = 10;
    static constexpr float kCoinInterval = 0.1f;
    static constexpr float kCoinFlight = 0.7f;
    static constexpr float kPulseTime = 0.8f;
    static constexpr float kPulseScale = 1.1f;

    struct Reward {
        // 0 is gold, 1..4 a BoosterType.
        int type;
        int amount;
    };
    static const Reward kSchedule[kDayCount];

    static DailyBonusDialog* create();
    ~DailyBonusDialog() override;
    bool init() override;

    // Shows the streak: days collected are ticked, the next one pulses.
    void refresh(bool force);
    void onCollectBtnClicked();
    // The countdown; the claim button comes alive at midnight.
    void update(float dt) override;
    void onExit() override;

    BonusNode* nodes[kDayCount] = {};
    engine::Widget* claimButton = nullptr;
    engine::Widget* closeButton = nullptr;
    engine::Text* timeLabel = nullptr;
    // "Next gift in" over the countdown, or that the gift is ready; the claim button's title.
    engine::Text* nextLabel = nullptr;
    engine::Text* claimTitle = nullptr;
    int64_t lastRewardTime = 0;

    static DailyBonusDialog* _instance;

protected:
    DailyBonusDialog() = default;

private:
    void flyCoins(BonusNode* from, int gold);
    // Gold of a collected day whose coins are still in the air.
    void creditPendingGold();

    int _pendingGold = 0;
};
