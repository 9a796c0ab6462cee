#pragma once
// A colour with alpha, each channel 0 to 1.

#include <optional>
#include <string_view>

namespace platform {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    // "RRGGBB" or "RRGGBBAA" in hexadecimal digits of either case; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
