#pragma once
// Percent-encoding of a URL query value: every byte outside RFC 3986's unreserved set
// (letters, digits, "-", ".", "_", "~") becomes %XX, so a value can never add query keys.

#include <string>
#include <string_view>

namespace platform {

std::string PercentEncode(std::string_view value);

}  // namespace platform
