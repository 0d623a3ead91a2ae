#pragma once

#include <string>

namespace engine {

// The easing curves a timeline key can name ("linear", "sineInOut", "backOut", ...). Most are the
// engine's numbered tween types; "constant" holds the key's value until the next key.
class Easing {
public:
    using Function = float (*)(float);

    // Null when the name is not one of the curves.
    static Function find(const std::string& name);
    static float linear(float t) { return t; }
};

} // namespace engine
