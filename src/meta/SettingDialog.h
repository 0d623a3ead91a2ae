#pragma once

#include "pro/Popup.h"

namespace engine {
class CheckBox;
}

// Music and sound switches (a box is ticked when its sound is off) and a way to the rating dialog.
class SettingDialog : public pro::Popup {
public:
    static SettingDialog* create();
    bool init() override;

    engine::CheckBox* musicBox = nullptr;
    engine::CheckBox* effectBox = nullptr;

protected:
    SettingDialog() = default;

private:
    void openRating();
};
