#pragma once
// The widget toolkit's colour markup, kept in label texts as the game writes them:
// "[FFCE21]12 PCS[-]" shows "12 PCS" in colour FFCE21. "[RRGGBB]" or "[RRGGBBAA]" starts a
// colour, "[-]" goes back to the one before; any other bracketed text is plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace platform {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // nullopt: the label's own colour
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The text split into runs of one colour each, for drawing; empty runs are left out.
std::vector<TextRun> ParseColorMarkup(std::string_view text);
// The text a player reads, without the markup.
std::string StripColorMarkup(std::string_view text);

}  // namespace platform
