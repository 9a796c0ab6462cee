#pragma once
// A client version "X.Y.Z", as the login sends it and as the operator sets the minimum.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct ClientVersion {
    std::array<std::int32_t, 3> parts{};  // major, minor, patch; each 0 or more

    // Three decimal numbers separated by dots, nothing more.
    static std::optional<ClientVersion> Parse(std::string_view text);
    std::string Text() const;

    auto operator<=>(const ClientVersion&) const = default;
};

}  // namespace server
