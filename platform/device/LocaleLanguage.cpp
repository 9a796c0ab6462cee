/*
 * Maps a POSIX locale name to the game's language number. The name is lowered once and cut into
 * language, territory and modifier, which are views into that one lowered string. Chinese is
 * decided by script or territory, other languages by the code table, and whatever matches nothing
 * becomes kLanguageUnknown. The environment lookup only picks which variable's text goes through
 * this path.
 */
#include "platform/device/LocaleLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Several codes may share a number, as "he" and "iw" share 17. Numbers 40 to 42 have no row: they
// come from ChineseNumber or the fallback.
struct LanguageCode {
    std::string_view code;  // ISO 639 code, lower case
    int number;
};

// Every language of the numbering, with the older codes that locales still use.
constexpr std::array kLanguageCodes{
    LanguageCode{"af", 0},  LanguageCode{"ar", 1},  LanguageCode{"eu", 2},  LanguageCode{"be", 3},
    LanguageCode{"bg", 4},  LanguageCode{"ca", 5},  LanguageCode{"zh", 6},  LanguageCode{"cs", 7},
    LanguageCode{"da", 8},  LanguageCode{"nl", 9},  LanguageCode{"en", 10}, LanguageCode{"et", 11},
    LanguageCode{"fo", 12}, LanguageCode{"fi", 13}, LanguageCode{"fr", 14}, LanguageCode{"de", 15},
    LanguageCode{"el", 16}, LanguageCode{"he", 17}, LanguageCode{"iw", 17}, LanguageCode{"hu", 18},
    LanguageCode{"is", 19}, LanguageCode{"id", 20}, LanguageCode{"in", 20}, LanguageCode{"it", 21},
    LanguageCode{"ja", 22}, LanguageCode{"ko", 23}, LanguageCode{"lv", 24}, LanguageCode{"lt", 25},
    LanguageCode{"no", 26}, LanguageCode{"nb", 26}, LanguageCode{"nn", 26}, LanguageCode{"pl", 27},
    LanguageCode{"pt", 28}, LanguageCode{"ro", 29}, LanguageCode{"ru", 30}, LanguageCode{"sh", 31},
    LanguageCode{"sr", 31}, LanguageCode{"hr", 31}, LanguageCode{"bs", 31}, LanguageCode{"sk", 32},
    LanguageCode{"sl", 33}, LanguageCode{"es", 34}, LanguageCode{"sv", 35}, LanguageCode{"th", 36},
    LanguageCode{"tr", 37}, LanguageCode{"uk", 38}, LanguageCode{"vi", 39},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Chinese splits by script: a modifier naming the script wins, else the territory decides.
int ChineseNumber(std::string_view territory, std::string_view modifier) {
    // Both texts must arrive in lower case. "zh_TW@hans" gives 40, because the modifier is looked
    // at before the territory.
    if (modifier == "hans") return kLanguageSimplifiedChinese;
    if (modifier == "hant") return kLanguageTraditionalChinese;
    if (territory == "cn" || territory == "sg") return kLanguageSimplifiedChinese;
    if (territory == "tw" || territory == "hk" || territory == "mo") return kLanguageTraditionalChinese;
    return kLanguageChinese;
}

}  // namespace

int LanguageNumberFromLocale(std::string_view locale) {
    const std::string name = Lower(locale);
    const std::string_view view(name);
    const size_t at = view.find('@');
    // Without the npos test, at + 1 would wrap to 0 and the whole name would pass as the modifier.
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : view.substr(at + 1);
    // npos is the largest size_t, so min ignores a mark that is absent. "sr_RS.UTF-8@latin" leaves
    // the base "sr_rs" and the modifier "latin".
    const std::string_view base = view.substr(0, std::min(view.find('.'), at));
    const size_t underscore = base.find('_');
    const std::string_view language = base.substr(0, underscore);
    const std::string_view territory = underscore == std::string_view::npos ? std::string_view() : base.substr(underscore + 1);

    // Must come before the loop, whose "zh" row would answer 6 and lose the script.
    if (language == "zh") return ChineseNumber(territory, modifier);
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == language) return entry.number;
    }
    return kLanguageUnknown;
}

int LanguageNumberFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but the first non-empty one decides even if its
        // language is unknown: LC_ALL=C with LANG=de_DE gives 42, not 15.
        if (value != nullptr && *value != '\0') return LanguageNumberFromLocale(value);
    }
    return kLanguageUnknown;
}

}  // namespace platform
