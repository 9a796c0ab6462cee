/*
 * Parses and prints three-part versions; Parse gives nothing for malformed text, so a value it
 * returns has three non-negative parts.
 */
#include "server/ClientVersion.h"

#include "server/TextRules.h"

namespace server {

std::optional<ClientVersion> ClientVersion::Parse(std::string_view text) {
    ClientVersion version;
    for (std::size_t i = 0; i < version.parts.size(); ++i) {
        const std::size_t dot = text.find('.');
        const bool last = i + 1 == version.parts.size();
        if (last != (dot == std::string_view::npos)) return std::nullopt;
        const std::string_view part = text.substr(0, dot);
        const auto number = part.starts_with('-') ? std::nullopt : ParseInt32(part);
        if (!number) return std::nullopt;
        version.parts[i] = *number;
        text = last ? std::string_view{} : text.substr(dot + 1);
    }
    return version;
}

std::string ClientVersion::Text() const {
    return std::to_string(parts[0]) + '.' + std::to_string(parts[1]) + '.' + std::to_string(parts[2]);
}

}  // namespace server
