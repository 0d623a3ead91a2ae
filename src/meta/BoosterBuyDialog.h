#pragma once

#include "level/Vocabulary.h"
#include "pro/Popup.h"

namespace engine {
class Text;
}

// The booster shop: a pack of three boosters of one type for gold.
class BoosterBuyDialog : public pro::Popup {
public:
    static constexpr int kPackSize = 3;
    // Gold per booster, by BoosterType.
    static const int kPrices[kBoosterTypeCount];
    static const char* const szBoosterSprteNames[kBoosterTypeCount];
    static const char* const szBoosterExplainText[kBoosterTypeCount];

    static BoosterBuyDialog* create();
    bool init() override;
    void initWithType(BoosterType type);
    void updateGold();
    // Buys a pack when the gold covers it and closes; otherwise nothing changes.
    void DoBuy();

    BoosterType type = BoosterType::Breaker;

protected:
    BoosterBuyDialog() = default;

private:
    int packPrice() const;

    engine::Node* _root = nullptr;
    engine::Text* _goldLabel = nullptr;
};
