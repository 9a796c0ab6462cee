/*
 * Reads a colour from hex digits, two per channel, and gives up at the first character that is not
 * one.
 */
#include "platform/ui/Color.h"

namespace platform {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and keeps that value when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const std::optional<int> high = HexDigit(hex[i]);
        const std::optional<int> low = HexDigit(hex[i + 1]);
        if (!high || !low) return std::nullopt;
        // "FF8000" gives 255/255 = 1, 128/255 = about 0.502, and 0.
        channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace platform
