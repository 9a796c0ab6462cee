#pragma once
// Writing JSON text: quoted strings and numbers.

#include <string>
#include <string_view>

namespace platform {

enum class JsonCharset {
    Utf8,   // characters outside ASCII are written as they are
    Ascii,  // every character outside printable ASCII as \uXXXX (UTF-16 units, lower-case hex)
};

// The text as a JSON string literal, quotes included. Bytes that are not UTF-8 come out as U+FFFD.
std::string JsonQuote(std::string_view text, JsonCharset charset = JsonCharset::Utf8);
// The shortest text that reads back as the same float; JSON has no NaN or infinity, so those give null.
std::string JsonNumber(float value);

}  // namespace platform
