/*
 * Turns a language number into a stored code by its position in the table. Position is the key, so
 * inserting or dropping an entry would shift the codes after it.
 */
#include "flow/LocationCode.h"

#include <array>

namespace {

// Indexed by the language number 0 to 40.
constexpr std::array<std::string_view, 41> kCodes = {
    "africa", "Arab", "Basque", "by", "bg", "Catalan", "cn", "cz", "da", "nl",  // 0 to 9
    "us",     "et",   "fo",     "fi", "fr", "de",      "el", "he", "hu", "is",  // 10 to 19
    "id",     "it",   "jp",     "kr", "lv", "lt",      "no", "pl", "pt", "ro",  // 20 to 29
    "ru",     "sh",   "sk",     "si", "es", "sv",      "th", "tr", "uk", "vi",  // 30 to 39
    "Unknown",                                                                  // 40
};

}  // namespace

std::optional<std::string_view> LocationCode(int nSystemLanguage) {
    // The range check comes before the cast to an unsigned index; 23 gives "kr", while -1 and 41
    // give nullopt.
    if (nSystemLanguage < 0 || nSystemLanguage >= static_cast<int>(kCodes.size())) return std::nullopt;
    return kCodes[static_cast<size_t>(nSystemLanguage)];
}
