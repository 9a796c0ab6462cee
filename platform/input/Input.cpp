/*
 * Gives a frame a steady view of input that is set between frames. The setters write only to the
 * set and pressed arrays, and Sample copies these into the arrays the getters read, so a change
 * shows only after the next Sample. Names are matched exactly and become indexes into those
 * arrays.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

template <size_t N>
std::optional<size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<size_t>(found - names.begin());
}

}  // namespace

std::optional<size_t> Input::AxisIndex(std::string_view name) { return IndexOf(kAxes, name); }

std::optional<size_t> Input::ButtonIndex(std::string_view name) { return IndexOf(kButtons, name); }

bool Input::SetAxis(std::string_view name, Vector2 value) {
    const std::optional<size_t> index = AxisIndex(name);
    if (index) m_setAxes[*index] = value;
    return index.has_value();
}

bool Input::SetButton(std::string_view name, bool held) {
    const std::optional<size_t> index = ButtonIndex(name);
    if (index) m_setButtons[*index] = held;
    return index.has_value();
}

void Input::PressKey(Key key) { m_pressedKeys[static_cast<size_t>(key)] = true; }

Vector2 Input::GetAxis(std::string_view name) const {
    const std::optional<size_t> index = AxisIndex(name);
    return index ? m_axes[*index] : Vector2{};
}

bool Input::GetButton(std::string_view name) const {
    const std::optional<size_t> index = ButtonIndex(name);
    return index && m_buttons[*index];
}

bool Input::GetButtonDown(std::string_view name) const {
    const std::optional<size_t> index = ButtonIndex(name);
    // A button set to held is down after the first Sample (now true, before false) and merely held
    // after the second. One set and released between two samples is never seen.
    return index && m_buttons[*index] && !m_previousButtons[*index];
}

bool Input::GetButtonUp(std::string_view name) const {
    const std::optional<size_t> index = ButtonIndex(name);
    return index && !m_buttons[*index] && m_previousButtons[*index];
}

bool Input::GetKeyDown(Key key) const { return m_keysDown[static_cast<size_t>(key)]; }

void Input::Sample() {
    // Saved before m_buttons is overwritten; the other way round, no button would ever read as
    // down or up.
    m_previousButtons = m_buttons;
    m_buttons = m_setButtons;
    m_axes = m_setAxes;
    // Emptied as it is read, so a key press lasts one frame, while buttons and axes keep their
    // last set value.
    m_keysDown = std::exchange(m_pressedKeys, {});
}

}  // namespace platform
