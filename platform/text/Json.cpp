#include "platform/text/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[at]; advances at. Invalid input gives U+FFFD for one byte.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. Zero
    // marks a byte that cannot start a sequence, such as a stray continuation byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, which leaves 3, and the
    // loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Steps over the lead byte only, so the byte that broke the sequence is read afresh:
            // E2 41 42 gives U+FFFD, "A", "B".
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code each length may carry, indexed by length. It refuses overlong forms such
    // as C0 80, which would decode to 0.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallest[length] || code > 0x10FFFF || surrogate) {
        ++at;
        return kReplacement;
    }
    at += length;
    return code;
}

// Writes exactly four digits, so unit must fit in 16 bits; JsonQuote splits larger codes first.
void AppendEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<char> ShortEscape(char32_t code) {
    switch (code) {
        case '"': return '"';
        case '\\': return '\\';
        case '\n': return 'n';
        case '\r': return 'r';
        case '\t': return 't';
        case '\b': return 'b';
        case '\f': return 'f';
        default: return std::nullopt;
    }
}

}  // namespace

std::string JsonQuote(std::string_view text, JsonCharset charset) {
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        // Moves at forward by at least one byte even on bad input, which is what ends the loop.
        const char32_t code = NextCodePoint(text, at);
        if (auto escape = ShortEscape(code)) {
            out += '\\';
            out += *escape;
        } else if (code < 0x20 || code == 0x7F) {
            // JSON forbids raw control characters below 0x20 in a string; 0x7F is escaped as well,
            // in both charsets.
            AppendEscape(out, static_cast<unsigned>(code));
        } else if (code < 0x80 || charset == JsonCharset::Utf8) {
            AppendUtf8(out, code);
        } else if (code < 0x10000) {
            AppendEscape(out, static_cast<unsigned>(code));
        } else {
            // Beyond 16 bits, JSON needs a surrogate pair. For U+1F600, v is 0xF600, giving 0xD800
            // + 0x3D = d83d and 0xDC00 + 0x200 = de00.
            const char32_t v = code - 0x10000;
            AppendEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
            AppendEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(float value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace platform
