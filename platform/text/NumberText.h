#pragma once
// Numbers written as text, read the way the game's data files and save texts write them:
// optional white space around, an optional sign, decimal digits, a full stop as the decimal
// point. Anything else, or a value out of range, gives nullopt.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// A finite decimal number such as "1.5", "-.25" or "3e2"; no "inf", "nan" or hexadecimal.
std::optional<float> ParseDecimal(std::string_view text);

}  // namespace platform
