#pragma once

namespace engine {

// Key codes delivered to keyboard listeners. Back covers Android's back button and Escape. The
// digits run without a gap, so digit n is KEY_0 + n.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_0 = 48,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
};

} // namespace engine
