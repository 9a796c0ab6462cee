#include "server/TextRules.h"

#include <unicode/uchar.h>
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
    // The caller must ensure at < text.size(). At least one byte is consumed even on failure, so
    // the loops below always advance.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The smallest value each length may carry exposes overlong forms: C3 A9 gives (3 << 6) |
        // 0x29 = U+00E9, which is at least 0x80, while C0 80 gives 0 and is refused.
        extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot begin a sequence.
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
    // Judged first, because kInvalid is a marker and not a code point whose class could be looked
    // up.
    if (point == kInvalid) return "not valid UTF-8";
    // Before IsControl, which also matches a line feed and would give the vaguer reason.
    if (IsLineBreak(point)) return "contains a line break";
    if (IsControl(point)) return "contains a control character";
    if (IsReplySeparator(point)) return "contains '|' or '!'";
    return ClassProblem(point);
}

bool IsWhiteSpace(char32_t point) { return u_hasBinaryProperty(static_cast<UChar32>(point), UCHAR_WHITE_SPACE) != 0; }

bool IsCombiningMark(char32_t point) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(point));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

// Shows nothing of its own: a space, a mark (which shows on another character only), or a
// filler that Unicode lets a renderer skip (the Hangul fillers U+115F, U+1160, U+3164, U+FFA0,
// the Khmer vowels U+17B4, U+17B5 and the like) or the blank Braille pattern U+2800.
bool ShowsNothing(char32_t point) {
    constexpr char32_t kBrailleBlank = 0x2800;
    return IsWhiteSpace(point) || IsCombiningMark(point) || point == kBrailleBlank ||
           u_hasBinaryProperty(static_cast<UChar32>(point), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (NextCodePoint(text, at) == kInvalid) return false;
    }
    return true;
}

// Valid UTF-8 in, its NFC form out; nothing when utf8proc cannot allocate.
std::optional<std::string> Composed(std::string_view text) {
    utf8proc_uint8_t* raw = nullptr;
    // The size is passed explicitly, without the null-terminated option, so a zero byte inside the
    // text does not end it. An e followed by U+0301 (three bytes) becomes U+00E9 (two bytes).
    const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                 static_cast<utf8proc_ssize_t>(text.size()), &raw,
                                                 static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc allocates the result with malloc, so free must release it; on failure raw is null,
    // which free accepts.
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
    char32_t first = 0;
    char32_t last = 0;
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const char32_t point = NextCodePoint(name, at);
        if (const auto problem = CharacterProblem(point)) return problem;
        blank = blank && ShowsNothing(point);
        if (characters == 0) first = point;
        last = point;
    }
    if (blank) return "blank";
    if (IsWhiteSpace(first) || IsWhiteSpace(last)) return "begins or ends with white space";
    if (characters > kMaxNameCharacters) return "longer than 16 characters";
    return std::nullopt;
}

Result<std::string> NormalisedName(std::string_view sent) {
    // Checked before composing, since Composed expects valid UTF-8.
    if (!IsUtf8(sent)) return Result<std::string>::Fail("not valid UTF-8");
    std::optional<std::string> composed = Composed(sent);
    if (!composed) return Result<std::string>::Fail("cannot be normalised");
    // The length is judged after composing: 16 letters sent with a separate accent each are 32
    // code points, but pass if every pair composes into one.
    if (const auto problem = NameProblem(*composed)) return Result<std::string>::Fail(std::string(*problem));
    return Result<std::string>::Ok(std::move(*composed));
}

std::optional<std::string_view> LabelProblem(std::string_view text, std::size_t maxBytes) {
    if (text.empty()) return "is empty";
    // Bytes here, unlike the limit for names.
    if (text.size() > maxBytes) return "is too long";
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = NextCodePoint(text, at);
        if (point == kInvalid) return "is not valid UTF-8";
        // Narrower than the rules for names: '|', '!' and invisible format characters pass in a
        // label.
        if (IsControl(point) || IsLineBreak(point)) return "contains a control character";
    }
    return std::nullopt;
}

}  // namespace server
