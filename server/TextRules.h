#pragma once
// What the server accepts as numbers, player names, account identifiers and other texts of a
// request. Whatever is stored has passed these rules, and replies check names against them again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

inline constexpr std::size_t kMaxNameCharacters = 16;  // Unicode characters, not bytes
inline constexpr std::size_t kMaxLabelBytes = 128;      // identifiers, device kinds, versions

// A decimal 32-bit integer: an optional '-' and digits, nothing else (no '+', no spaces).
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Why a player name can be neither registered nor shown on the boards, or nothing when it can:
// empty, too long, not UTF-8, a control character, a line break or a reply separator '|' '!'.
std::optional<std::string_view> NameProblem(std::string_view name);

// Why an identifier or another stored label is refused ("is empty", "is too long", "is not valid
// UTF-8", "contains a control character"), or nothing when it is fine.
std::optional<std::string_view> LabelProblem(std::string_view text, std::size_t maxBytes = kMaxLabelBytes);

}  // namespace server
