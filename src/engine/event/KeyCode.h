#pragma once

namespace engine {

// Key codes delivered to keyboard listeners. Back covers Android's back button and Escape.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
};

} // namespace engine
