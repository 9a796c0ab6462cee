#pragma once
// What the window hears from the player, in the window's own words (no SDL types): keys the
// game maps, mouse buttons, motion and the wheel with points on the canvas, typed text.

#include <string>

#include "platform/math/Vector.h"

namespace platform {

enum class WindowKey { W, A, S, D, R, C, G, F, Space, Shift, Escape, Digit1, Digit2, Digit3, Digit4, Return, Backspace, Other };

struct WindowEvent {
    enum class Kind { Quit, KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel, Text };
    enum class MouseButton { Left, Right, Other };

    Kind kind = Kind::Quit;
    WindowKey key = WindowKey::Other;           // KeyDown and KeyUp (repeats are left out)
    MouseButton button = MouseButton::Other;    // MouseDown and MouseUp
    Vector2 point = {};                         // mouse events: where, in canvas pixels
    Vector2 motion = {};                        // MouseMove: how far, in canvas pixels
    float wheel = 0;                            // Wheel: notches, away from the user positive
    std::string text = {};                      // Text: UTF-8
};

}  // namespace platform
