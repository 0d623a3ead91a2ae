#pragma once

#include "pro/Popup.h"

// Asks whether to leave the game.
class ExitGameDialog : public pro::Popup {
public:
    static ExitGameDialog* create();
    bool init() override;

protected:
    ExitGameDialog() = default;
};
