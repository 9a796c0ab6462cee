#pragma once
// The value a named scene message carries ("Damage" carries a float, "melee" nothing).

#include <string>
#include <variant>

namespace platform {

using MessageValue = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace platform
