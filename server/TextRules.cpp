#include "server/TextRules.h"

#include <utf8proc.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

namespace server {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at text[at] and moves at past it; kInvalid for an overlong form, a
// surrogate, a value above U+10FFFF or a truncated sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
        return kInvalid;
    }
    for (std::size_t i = 0; i < extra; ++i, ++at) {
        if (at >= text.size()) return kInvalid;
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80) return kInvalid;
        point = (point << 6) | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (point < smallest || surrogate || point > 0x10FFFF) return kInvalid;
    return point;
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// U+2028 and U+2029 break lines as surely as a line feed does.
bool IsLineBreak(char32_t point) { return point == U'\n' || point == U'\r' || point == 0x2028 || point == 0x2029; }

bool IsReplySeparator(char32_t point) { return point == U'|' || point == U'!'; }

// Why a name may not hold this character: its Unicode class says it shows nothing, turns the
// text, or is no character yet. (Controls and line breaks are judged before, and the decoder
// refuses surrogates as invalid UTF-8.)
std::optional<std::string_view> ClassProblem(char32_t point) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(point))) {
        case UTF8PROC_CATEGORY_CF: return "contains an invisible or direction-changing character";
        case UTF8PROC_CATEGORY_CO: return "contains a private-use character";
        case UTF8PROC_CATEGORY_CN: return "contains an unassigned character";
        default: return std::nullopt;
    }
}

std::optional<std::string_view> CharacterProblem(char32_t point) {
    if (point == kInvalid) return "not valid UTF-8";
    if (IsLineBreak(point)) return "contains a line break";
    if (IsControl(point)) return "contains a control character";
    if (IsReplySeparator(point)) return "contains '|' or '!'";
    return ClassProblem(point);
}

bool IsWhiteSpace(char32_t point) { return utf8proc_category(static_cast<utf8proc_int32_t>(point)) == UTF8PROC_CATEGORY_ZS; }

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (NextCodePoint(text, at) == kInvalid) return false;
    }
    return true;
}

// Valid UTF-8 in, its NFC form out; nothing when utf8proc cannot allocate.
std::optional<std::string> Composed(std::string_view text) {
    utf8proc_uint8_t* raw = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                 static_cast<utf8proc_ssize_t>(text.size()), &raw,
                                                 static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(raw, &std::free);
    if (length < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(raw), static_cast<std::size_t>(length));
}

template <typename Integer>
std::optional<Integer> ParseDecimal(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseDecimal<std::int32_t>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseDecimal<std::int64_t>(text); }

std::optional<std::string_view> NameProblem(std::string_view name) {
    if (name.empty()) return "empty";
    std::size_t characters = 0;
    bool blank = true;
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const char32_t point = NextCodePoint(name, at);
        if (const auto problem = CharacterProblem(point)) return problem;
        blank = blank && IsWhiteSpace(point);
    }
    if (blank) return "blank";
    if (characters > kMaxNameCharacters) return "longer than 16 characters";
    return std::nullopt;
}

Result<std::string> NormalisedName(std::string_view sent) {
    if (!IsUtf8(sent)) return Result<std::string>::Fail("not valid UTF-8");
    std::optional<std::string> composed = Composed(sent);
    if (!composed) return Result<std::string>::Fail("cannot be normalised");
    if (const auto problem = NameProblem(*composed)) return Result<std::string>::Fail(std::string(*problem));
    return Result<std::string>::Ok(std::move(*composed));
}

std::optional<std::string_view> LabelProblem(std::string_view text, std::size_t maxBytes) {
    if (text.empty()) return "is empty";
    if (text.size() > maxBytes) return "is too long";
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = NextCodePoint(text, at);
        if (point == kInvalid) return "is not valid UTF-8";
        if (IsControl(point) || IsLineBreak(point)) return "contains a control character";
    }
    return std::nullopt;
}

}  // namespace server
