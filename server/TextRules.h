#pragma once
// What the server accepts as numbers, player names, account identifiers and other texts of a
// request. Whatever is stored has passed the rules of its day, and replies check names against
// today's rules again: a stored name they refuse shows as a guest, and stays stored as it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Result.h"

namespace server {

inline constexpr std::size_t kMaxNameCharacters = 16;  // Unicode code points, not bytes
inline constexpr std::size_t kMaxLabelBytes = 128;      // identifiers, device kinds, versions

// A decimal 32-bit integer: an optional '-' and digits, nothing else (no '+', no spaces).
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);  // the same, 64 bits

// Why a player name, as it stands, can be neither registered nor shown on the boards, or nothing
// when it can: empty, blank (nothing visible: white space of any kind, combining marks and
// fillers such as U+3164 or U+2800 alone), beginning or ending with white space (Unicode's
// White_Space, the no-break and ideographic spaces too), longer than 16 characters, not UTF-8, a
// reply separator '|' '!', or a character that is invisible, turns the text's direction, breaks a
// line or is no character (Unicode's format, control, private-use, unassigned, surrogate and line
// or paragraph separator classes), so no name passes for another. (Names that look alike are
// told apart by their NameKey, in the store.)
std::optional<std::string_view> NameProblem(std::string_view name);

// A name as a player sent it, in the form the server keeps and compares: composed (Unicode's
// NFC), so that two spellings of one text are one name; or why NameProblem refuses that form.
Result<std::string> NormalisedName(std::string_view sent);

// Why an identifier or another stored label is refused ("is empty", "is too long", "is not valid
// UTF-8", "contains a control character"), or nothing when it is fine.
std::optional<std::string_view> LabelProblem(std::string_view text, std::size_t maxBytes = kMaxLabelBytes);

}  // namespace server
