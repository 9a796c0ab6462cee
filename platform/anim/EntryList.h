#pragma once
// The pieces of a list written in one attribute: "a;b;c" apart by ";", "name:1.2" apart by ":".
// White space around a piece is not part of it.

#include <string_view>
#include <vector>

#include "platform/text/TrimSpace.h"

namespace platform {

inline std::vector<std::string_view> SplitEntries(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const size_t end = text.find(separator);
        pieces.push_back(TrimSpace(text.substr(0, end)));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

}  // namespace platform
