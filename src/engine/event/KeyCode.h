#pragma once

namespace engine {

// Key codes delivered to keyboard listeners. Back covers Android's back button and Escape.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
};

} // namespace engine
