#pragma once

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace pro {

// A tappable animated banner built from a layout folder (downloaded into the writable directory or
// shipped): the folder's "index.csb" with its timeline looping, fitted into a box and clipped to
// it, under an invisible button. A tap reports the layout root's custom text.
class CsbButton : public engine::Node {
public:
    static constexpr const char* kEmptyPicture = "images/plist/UI/empty.png";

    // Null when folder + "/index.csb" cannot be found.
    static CsbButton* createWithCsb(const std::string& folder, const engine::Size& size);
    bool initWithCsb(const std::string& folder, const engine::Size& size);

    const std::string& getCustomText() const { return _customText; }
    std::function<void(const std::string& customText)> onClick;

protected:
    CsbButton() = default;

private:
    std::string _customText;
};

} // namespace pro
