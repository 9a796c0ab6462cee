#pragma once
// How content writes a list of clips or states with their lengths: "Idle:1.2;Run:0.8", each
// name once, each length a decimal number of seconds above zero. The empty text is no clips.

#include <optional>
#include <string_view>

#include "platform/anim/ClipLength.h"

namespace platform {

inline constexpr std::string_view kClipListTakes = "clips with their lengths \"Idle:1.2;Run:0.8\"";

std::optional<ClipLengths> ParseClipLengths(std::string_view text);

}  // namespace platform
