#pragma once

namespace pro {

// Implemented by screens whose texts follow the chosen language.
class ILocalized {
public:
    virtual ~ILocalized() = default;
    virtual void onLanguageChanged() = 0;
};

} // namespace pro
