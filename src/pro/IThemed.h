#pragma once

namespace pro {

// Implemented by screens whose look follows the chosen theme.
class IThemed {
public:
    virtual ~IThemed() = default;
    virtual void onThemeChanged() = 0;
};

} // namespace pro
