/*
 * Walks the argument list once and looks each name up in a table whose rows hold what the value
 * must be and a function that checks and stores it. A refused or absent value is reported with the
 * text of that same row. The two mode flags take no value, so they are handled ahead of the table,
 * and they are weighed against each other after the whole list is read, which makes their order
 * irrelevant.
 */
#include "apps/kestrune/PlayOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/clock/Clock.h"
#include "platform/device/LocaleLanguage.h"
#include "platform/text/NumberText.h"

using platform::Result;

namespace {

// Takes the option's value into the options; false when the value is not what the option takes.
using Apply = std::function<bool(PlayOptions&, const std::string& value)>;

struct Option {
    std::string_view name;
    std::string_view takes;  // what the value must be, for messages
    Apply apply;
};

// The number must fill the whole text, so "0.5s" is refused. std::from_chars also accepts "inf"
// and "nan", which is why the result must be finite.
std::optional<double> ParseSeconds(std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)) return std::nullopt;
    return seconds;
}

// An option whose value parse turns into the field's value, or into nullopt when it is wrong.
template <typename Field, typename Parse>
Apply Parsed(std::optional<Field> PlayOptions::*field, Parse parse) {
    return [field, parse](PlayOptions& o, const std::string& v) {
        // A refused value leaves the field empty, but ParsePlayOptions then returns the error and
        // drops the options. When an option is repeated, the last value stands.
        o.*field = parse(v);
        return (o.*field).has_value();
    };
}

std::optional<std::string> NonEmptyText(const std::string& v) { return v.empty() ? std::nullopt : std::optional(v); }

std::optional<std::filesystem::path> NonEmptyPath(const std::string& v) {
    return v.empty() ? std::nullopt : std::optional<std::filesystem::path>(v);
}

const Option kOptions[] = {
    {"--seed", "a whole number from 0 up",
     Parsed(&PlayOptions::seed,
            [](const std::string& v) -> std::optional<uint64_t> {
                // Read as signed, so that "-1" is refused instead of wrapping to a huge seed; the
                // largest seed is therefore 2^63 - 1.
                const std::optional<int64_t> seed = platform::ParseInt64(v);
                if (!seed || *seed < 0) return std::nullopt;
                return static_cast<uint64_t>(*seed);
            })},
    {"--frame-time", "seconds above 0, at most 1",
     [](PlayOptions& o, const std::string& v) {
         const std::optional<double> seconds = ParseSeconds(v);
         // The upper bound is included and zero is not: "1" passes, "0" and "1.5" fail and leave
         // the default in place.
         const bool fits = seconds && *seconds > 0 && *seconds <= 1;
         if (fits) o.frameTime = *seconds;
         return fits;
     }},
    {"--data-dir", "a folder", Parsed(&PlayOptions::dataDir, NonEmptyPath)},
    {"--script", "a file", Parsed(&PlayOptions::script, NonEmptyPath)},
    {"--language", "a language number from 0 to 42",
     Parsed(&PlayOptions::language,
            [](const std::string& v) -> std::optional<int> {
                const std::optional<int32_t> number = platform::ParseInt32(v);
                return number && platform::IsLanguageNumber(*number) ? number : std::nullopt;
            })},
    {"--device-id", "a non-empty text", Parsed(&PlayOptions::deviceId, NonEmptyText)},
    {"--screen", "WIDTHxHEIGHT such as 1920x1080", Parsed(&PlayOptions::screen, platform::ParseScreenSize)},
    {"--platform", "android, ios or other", Parsed(&PlayOptions::platform, platform::ParseDevicePlatform)},
    {"--clock", "a local time \"YYYY-MM-DD HH:MM:SS\"",
     Parsed(&PlayOptions::clock,
            [](const std::string& v) -> std::optional<platform::DateTime> {
                const Result<platform::DateTime> time = platform::ParseLocalDateTime(v);
                return time ? std::optional(time.value()) : std::nullopt;
            })},
    {"--setting", "KEY=VALUE",
     [](PlayOptions& o, const std::string& v) {
         Result<std::pair<std::string, std::string>> setting = platform::Settings::ParseOverride(v);
         // Each use adds an entry instead of replacing the one before.
         if (setting) o.settings.push_back(std::move(setting).value());
         return setting.ok();
     }},
};

}  // namespace

Result<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, bool display) {
    PlayOptions options;
    bool headless = false;
    bool window = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless" || args[i] == "--window") {
            (args[i] == "--headless" ? headless : window) = true;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& known : kOptions) {
            if (args[i] == known.name) option = &known;
        }
        if (option == nullptr) return Result<PlayOptions>::Fail("unknown option \"" + args[i] + "\"");
        if (i + 1 == args.size()) {
            return Result<PlayOptions>::Fail(std::string(option->name) + " needs " + std::string(option->takes));
        }
        // The next argument is taken as the value whatever it looks like: "--script --window"
        // names a script called "--window" and sets no window flag.
        const std::string& value = args[++i];
        if (!option->apply(options, value)) {
            return Result<PlayOptions>::Fail(std::string(option->name) + " \"" + value + "\": expected " +
                                             std::string(option->takes));
        }
    }
    if (headless && window) return Result<PlayOptions>::Fail("--headless and --window exclude each other");
    // A flag decides when there is one. With neither, the display does, so "--headless" is what
    // keeps a machine with a display from opening a window.
    options.window = window || (!headless && display);
    return Result<PlayOptions>::Ok(std::move(options));
}
