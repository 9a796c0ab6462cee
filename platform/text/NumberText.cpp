/*
 * Reads integers and decimals strictly: the text is trimmed, a leading plus is dropped, and
 * from_chars must then use up the rest to the last character. ParseDecimal also checks the shape
 * beforehand, since from_chars alone accepts more than plain decimals.
 */
#include "platform/text/NumberText.h"

#include <charconv>
#include <cmath>

#include "platform/text/TrimSpace.h"

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars takes no '+'; a '+' is dropped unless another sign follows it.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" stays whole and fails later; dropping its plus would let it pass
    // as -5. A lone "+" stays too, and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = DropPlus(TrimSpace(text));
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a", and the error check covers values too
    // large for Int, such as 2147483648 for int32_t.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// digits [. digits] | . digits, then an optional exponent; the sign is already taken off.
bool IsDecimalShape(std::string_view text) {
    size_t at = SkipDigits(text, 0);
    size_t digits = at;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = SkipDigits(text, at + 1);
        // Digits on both sides of the point count together, so "5." and ".5" pass while "." does
        // not. In "1.25", at is 1 and fraction is 4, which adds 2.
        digits += fraction - at - 1;
        at = fraction;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const size_t exponent = SkipDigits(text, at);
        // An exponent mark needs at least one digit after it: "3e" and "3e+" are refused.
        if (exponent == at) return false;
        at = exponent;
    }
    return at == text.size();
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<float> ParseDecimal(std::string_view text) {
    text = DropPlus(TrimSpace(text));
    const std::string_view unsignedPart = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // Keeps out "inf" and "nan", which from_chars would read. Only one minus was taken off, so
    // "--5" fails here.
    if (!IsDecimalShape(unsignedPart)) return std::nullopt;
    float value = 0;
    // Parses text and not unsignedPart, so the minus sign reaches the value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace platform
