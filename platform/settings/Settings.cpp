/*
 * Turns settings text into a checked set of values. Load reads the file and hands its text to
 * Parse, which works in three passes: the file's lines, then the overrides on top, then a walk
 * over the table of known keys that fills in defaults and checks what is left. The order matters,
 * because the last pass judges the merged result and not the file alone. After a successful Parse
 * the map holds an entry for each known key, so Get is a plain lookup.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/file/FileIO.h"
#include "platform/text/TrimSpace.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;  // a settings file is a few lines

// Required means present and not empty once the overrides are in. Optional falls back to the
// default, both when the key is absent and when its value is empty.
enum class Need { Required, Optional };

struct KnownKey {
    std::string_view key;
    Need need;
    std::string_view defaultValue;
};

constexpr std::array kKnownKeys{
    KnownKey{"server.url", Need::Optional, "http://127.0.0.1:8080/kestrune/"},
    KnownKey{"save.library_name", Need::Required, ""},
    KnownKey{"save.dir", Need::Optional, ""},
    KnownKey{"ads.app_id", Need::Required, ""},
    KnownKey{"ads.rewarded_unit", Need::Required, ""},
    KnownKey{"ads.interstitial_unit", Need::Required, ""},
    KnownKey{"ads.banner_unit", Need::Required, ""},
};

// The pointer refers to a row of the constant table, so it stays valid; null means the key is
// unknown.
const KnownKey* FindKey(std::string_view key) {
    const auto* it = std::find_if(kKnownKeys.begin(), kKnownKeys.end(), [&](const KnownKey& k) { return k.key == key; });
    return it != kKnownKeys.end() ? it : nullptr;
}

// An empty text when the value is acceptable for the key, else why not.
std::string CheckValue(std::string_view key, std::string_view value) {
    // The final slash counts: a URL that ends in "/kestrune" is refused.
    if (key == "server.url") {
        const bool web = value.starts_with("http://") || value.starts_with("https://");
        if (!web || !value.ends_with("/kestrune/")) return "must be an http:// or https:// URL ending in /kestrune/";
    }
    // One comma, equals sign or space anywhere is enough to refuse the value, so "Lib, Version=1"
    // fails and "Lib" passes.
    if (key == "save.library_name" && value.find_first_of(",= ") != std::string_view::npos) {
        return "must be a bare module name, without version, culture or key";
    }
    return {};
}

}  // namespace

Result<std::pair<std::string, std::string>> Settings::ParseOverride(std::string_view keyValue) {
    using R = Result<std::pair<std::string, std::string>>;
    // Only the first "=" splits, so "a=b=c" gives the key "a" and the value "b=c". The key is not
    // looked up here; Parse refuses an unknown one when the override is applied.
    const auto eq = keyValue.find('=');
    if (eq == std::string_view::npos) return R::Fail("setting \"" + std::string(keyValue) + "\" is not key=value");
    return R::Ok({std::string(TrimSpace(keyValue.substr(0, eq))), std::string(TrimSpace(keyValue.substr(eq + 1)))});
}

Result<Settings> Settings::Load(const std::filesystem::path& file, const Overrides& overrides) {
    const Result<std::string> text = ReadWholeFile(file, kMaxSettingsBytes);
    if (!text) return Result<Settings>::Fail("settings: " + text.error());
    return Parse(text.value(), file.string(), overrides);
}

Result<Settings> Settings::Parse(std::string_view text, std::string_view fileName, const Overrides& overrides) {
    const std::string where(fileName);
    Settings settings;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the line in the file.
        ++lineNumber;
        const std::string_view line = TrimSpace(raw);
        // "#" starts a comment only as the first character of the trimmed line; in "key = a # b"
        // the value is "a # b".
        if (line.empty() || line.front() == '#') continue;
        const std::string at = where + " line " + std::to_string(lineNumber) + ": ";
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return Result<Settings>::Fail(at + "\"" + std::string(line) + "\" is not key = value");
        const std::string key(TrimSpace(line.substr(0, eq)));
        if (FindKey(key) == nullptr) return Result<Settings>::Fail(at + "unknown key \"" + key + "\"");
        // A repeat within the file is an error, whereas an override may replace a value from the
        // file, and the last override of a key wins.
        if (settings.m_values.count(key) != 0) return Result<Settings>::Fail(at + "\"" + key + "\" is set twice");
        settings.m_values[key] = std::string(TrimSpace(line.substr(eq + 1)));
    }
    for (const auto& [key, value] : overrides) {
        if (FindKey(key) == nullptr) return Result<Settings>::Fail("setting override: unknown key \"" + key + "\"");
        settings.m_values[key] = value;
    }
    // Runs after the overrides so that one of them can supply a required key the file lacks, or
    // replace a value that would fail the check.
    for (const KnownKey& known : kKnownKeys) {
        auto it = settings.m_values.find(known.key);
        if (it == settings.m_values.end()) {
            if (known.need == Need::Required) {
                return Result<Settings>::Fail(where + ": the required key \"" + std::string(known.key) + "\" is missing");
            }
            settings.m_values.emplace(std::string(known.key), std::string(known.defaultValue));
            continue;
        }
        if (it->second.empty()) {
            if (known.need == Need::Required) {
                return Result<Settings>::Fail(where + ": \"" + std::string(known.key) + "\" is empty");
            }
            // The default goes in as it stands; CheckValue sees only values that were given and
            // are not empty.
            it->second = known.defaultValue;
            continue;
        }
        if (std::string why = CheckValue(known.key, it->second); !why.empty()) {
            return Result<Settings>::Fail(where + ": \"" + std::string(known.key) + "\" " + why);
        }
    }
    return Result<Settings>::Ok(std::move(settings));
}

// The reference points into the map, or to a static empty string for a key that is not there, so a
// caller must not keep it longer than the Settings object.
const std::string& Settings::Get(std::string_view key) const {
    static const std::string kUnknown;
    auto it = m_values.find(key);
    return it != m_values.end() ? it->second : kUnknown;
}

}  // namespace platform
