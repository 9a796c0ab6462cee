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

std::optional<double> ParseSeconds(std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds)) return std::nullopt;
    return seconds;
}

const Option kOptions[] = {
    {"--seed", "a whole number from 0 up",
     [](PlayOptions& o, const std::string& v) {
         const std::optional<int64_t> seed = platform::ParseInt64(v);
         if (seed && *seed >= 0) o.seed = static_cast<uint64_t>(*seed);
         return seed && *seed >= 0;
     }},
    {"--frame-time", "seconds above 0, at most 1",
     [](PlayOptions& o, const std::string& v) {
         const std::optional<double> seconds = ParseSeconds(v);
         if (seconds && *seconds > 0 && *seconds <= 1) o.frameTime = *seconds;
         return seconds && *seconds > 0 && *seconds <= 1;
     }},
    {"--data-dir", "a folder",
     [](PlayOptions& o, const std::string& v) {
         o.dataDir = v;
         return !v.empty();
     }},
    {"--script", "a file",
     [](PlayOptions& o, const std::string& v) {
         o.script = v;
         return !v.empty();
     }},
    {"--language", "a language number from 0 to 42",
     [](PlayOptions& o, const std::string& v) {
         o.language = platform::ParseInt32(v);
         return o.language && platform::IsLanguageNumber(*o.language);
     }},
    {"--device-id", "a non-empty text",
     [](PlayOptions& o, const std::string& v) {
         o.deviceId = v;
         return !v.empty();
     }},
    {"--screen", "WIDTHxHEIGHT such as 1920x1080",
     [](PlayOptions& o, const std::string& v) {
         o.screen = platform::ParseScreenSize(v);
         return o.screen.has_value();
     }},
    {"--platform", "android, ios or other",
     [](PlayOptions& o, const std::string& v) {
         o.platform = platform::ParseDevicePlatform(v);
         return o.platform.has_value();
     }},
    {"--clock", "a local time \"YYYY-MM-DD HH:MM:SS\"",
     [](PlayOptions& o, const std::string& v) {
         const Result<platform::DateTime> time = platform::ParseLocalDateTime(v);
         if (time) o.clock = time.value();
         return time.ok();
     }},
    {"--setting", "KEY=VALUE",
     [](PlayOptions& o, const std::string& v) {
         Result<std::pair<std::string, std::string>> setting = platform::Settings::ParseOverride(v);
         if (setting) o.settings.push_back(std::move(setting).value());
         return setting.ok();
     }},
};

}  // namespace

Result<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args) {
    PlayOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless") {
            options.headless = true;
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
        const std::string& value = args[++i];
        if (!option->apply(options, value)) {
            return Result<PlayOptions>::Fail(std::string(option->name) + " \"" + value + "\": expected " +
                                             std::string(option->takes));
        }
    }
    if (!options.headless) return Result<PlayOptions>::Fail("only the headless mode exists: pass --headless");
    return Result<PlayOptions>::Ok(std::move(options));
}
