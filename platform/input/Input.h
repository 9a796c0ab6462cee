#pragma once
// The engine's input: the on-screen axes "Joystick" (movement) and "Touchpad" (look), each
// with an x and a y from -1 to 1, and the buttons "Jump", "Melee" and "ThrowGrenade". The
// runner or a test sets them between frames; the frame samples them once at its start, so
// every behaviour in a frame sees the same input, and a press shows as "down" for exactly
// the first frame it is held. The device's keys (the back key) are pressed rather than held:
// a press shows as down in the next sampled frame only, and presses before one sample are one.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/math/Vector.h"

namespace platform {

enum class Key { Back };

class Input {
public:
    static constexpr std::array<std::string_view, 2> kAxes{"Joystick", "Touchpad"};
    static constexpr std::array<std::string_view, 3> kButtons{"Jump", "Melee", "ThrowGrenade"};
    static constexpr std::array<std::string_view, 1> kKeys{"back"};  // in the order of Key, as scripts name them

    // Setting input (between frames). False for a name that is not one of the above.
    bool SetAxis(std::string_view name, Vector2 value);
    bool SetButton(std::string_view name, bool held);
    void PressKey(Key key);

    // Reading input (during a frame); an unknown name reads as zero or not held.
    Vector2 GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;      // held this frame
    bool GetButtonDown(std::string_view name) const;  // held this frame, not the one before
    bool GetButtonUp(std::string_view name) const;    // released since the frame before
    bool GetKeyDown(Key key) const;                   // pressed for this frame

    // The frame's first step.
    void Sample();

private:
    static std::optional<size_t> AxisIndex(std::string_view name);
    static std::optional<size_t> ButtonIndex(std::string_view name);

    std::array<Vector2, kAxes.size()> m_setAxes{};       // as last set
    std::array<bool, kButtons.size()> m_setButtons{};
    std::array<Vector2, kAxes.size()> m_axes{};          // as sampled for this frame
    std::array<bool, kButtons.size()> m_buttons{};
    std::array<bool, kButtons.size()> m_previousButtons{};  // as sampled for the frame before
    std::array<bool, kKeys.size()> m_pressedKeys{};         // since the last sample
    std::array<bool, kKeys.size()> m_keysDown{};            // as sampled for this frame
};

}  // namespace platform
