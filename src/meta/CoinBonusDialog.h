#pragma once

#include "pro/Popup.h"

namespace engine {
class Widget;
}

// A coin-bonus offer; its buttons are found but no screen opens it yet.
class CoinBonusDialog : public pro::Popup {
public:
    static CoinBonusDialog* create();
    bool init() override;

    engine::Widget* closeButton = nullptr;
    engine::Widget* getButton = nullptr;

protected:
    CoinBonusDialog() = default;
};
