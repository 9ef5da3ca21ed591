#pragma once

namespace eng {

/// Keys the game listens to. The Android back key is code 6; the desktop
/// maps Escape and Backspace to it.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    F11 = 300,
};

} // namespace eng
