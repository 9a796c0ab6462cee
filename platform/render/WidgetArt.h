#pragma once
// The art the window draws controls with that have no picture of their own; content/art has
// each, as it has every sprite the content and the game's code name.

#include <array>
#include <string_view>

namespace platform::widget_art {

inline constexpr std::string_view kToggleOff = "ui_toggle_off";
inline constexpr std::string_view kToggleOn = "ui_toggle_on";
inline constexpr std::string_view kSliderTrack = "ui_slider_track";
inline constexpr std::string_view kSliderThumb = "ui_slider_thumb";
inline constexpr std::string_view kInputField = "ui_input_field";

inline constexpr std::array<std::string_view, 5> kAll{kToggleOff, kToggleOn, kSliderTrack, kSliderThumb, kInputField};

}  // namespace platform::widget_art
