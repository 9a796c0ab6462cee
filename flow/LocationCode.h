#pragma once
// The location code a new account gets from the device's system language number. The codes
// are stored as they stand, mixed case included ("Arab", "africa"). The number 40 is Simplified
// Chinese on the device but "Unknown" in the game's own numbering, and the code follows the
// number; 41 (Traditional Chinese) and 42 (a language the device cannot name) have no code.

#include <optional>
#include <string_view>

// nullopt when no location is set for that language number.
std::optional<std::string_view> LocationCode(int nSystemLanguage);
