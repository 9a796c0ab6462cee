/*
 * Turns attribute text into typed values and gives nullopt for text that is not of the type's
 * form. Single numbers go straight to the NumberText parsers, vectors through one tokenizer with a
 * fixed count. No message is made here: the caller words it.
 */
#include "platform/content/PropertyText.h"

#include <array>
#include <cstddef>

#include "platform/text/NumberText.h"

namespace platform {

namespace {

// Exactly N decimal numbers apart by spaces or tabs.
template <size_t N>
std::optional<std::array<float, N>> ParseNumbers(std::string_view text) {
    std::array<float, N> numbers{};
    size_t at = 0;
    for (size_t i = 0; i < N; ++i) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const size_t end = text.find_first_of(" \t", at);
        // For "0 -200" the first pass takes "0"; the second finds no blank after "-200", so npos
        // lets substr run to the end. A missing number reaches ParseDecimal as an empty view.
        const std::optional<float> number = ParseDecimal(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (!number) return std::nullopt;
        numbers[i] = *number;
        at = end == std::string_view::npos ? text.size() : end;
    }
    // Trailing blanks pass, but a further number does not: "1 2 3" is no Vector2.
    if (text.find_first_not_of(" \t", at) != std::string_view::npos) return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<bool> PropertyText<bool>::Parse(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<int> PropertyText<int>::Parse(std::string_view text) { return ParseInt32(text); }

std::optional<float> PropertyText<float>::Parse(std::string_view text) { return ParseDecimal(text); }

std::optional<Vector2> PropertyText<Vector2>::Parse(std::string_view text) {
    const auto numbers = ParseNumbers<2>(text);
    if (!numbers) return std::nullopt;
    return Vector2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Vector3> PropertyText<Vector3>::Parse(std::string_view text) {
    const auto numbers = ParseNumbers<3>(text);
    if (!numbers) return std::nullopt;
    return Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

std::optional<TextId> PropertyText<TextId>::Parse(std::string_view text) {
    const std::optional<int32_t> id = ParseInt32(text);
    // A negative number parses as an int but is no id.
    if (!id || *id < 0) return std::nullopt;
    return TextId{*id};
}

}  // namespace platform
