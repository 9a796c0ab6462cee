#pragma once
// Error messages from text and numbers, built only when something failed: callers pass the
// parts, so the code on the paths that succeed stays small.

#include <concepts>
#include <string>
#include <string_view>

namespace nrbf {

namespace message {
inline void Append(std::string& out, std::string_view text) { out += text; }
template <std::integral Number>
void Append(std::string& out, Number number) {
    out += std::to_string(number);
}
}  // namespace message

template <typename... Parts>
[[gnu::cold, gnu::noinline]] std::string Message(const Parts&... parts) {
    std::string out;
    (message::Append(out, parts), ...);
    return out;
}

}  // namespace nrbf
