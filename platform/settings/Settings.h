#pragma once
// The game's settings file, content/settings.ini: "key = value" lines and "#" comments.
// Every key is known in advance; an unknown key, a malformed line, a missing required key or
// a bad value is a start-up error that names the line (or the key).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace platform {

class Settings {
public:
    using Overrides = std::vector<std::pair<std::string, std::string>>;

    // Reads the file, then applies the overrides (tools and the runner use them).
    static Result<Settings> Load(const std::filesystem::path& file, const Overrides& overrides = {});
    // Parses settings text; fileName names it in messages.
    static Result<Settings> Parse(std::string_view text, std::string_view fileName, const Overrides& overrides = {});
    // "key=value" as a tool's command line gives it.
    static Result<std::pair<std::string, std::string>> ParseOverride(std::string_view keyValue);

    // The value of a known key ("" for an optional key left unset).
    const std::string& Get(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace platform
