/*
 * Splits a request target at its first '?' and turns the query part into decoded pairs. Parse cuts
 * the text at '&' and then at '=' before it decodes, so an escaped '&' or '=' stays part of a key
 * or value. The first bad pair fails the whole query, and Find searches the pairs in order.
 */
#include "server/Query.h"

#include <algorithm>
#include <optional>

namespace server {

namespace {

// Far more than any endpoint takes; keeps the duplicate check cheap on a hostile query.
constexpr std::size_t kMaxPairs = 32;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RFC 3986 decoding: "%XX" is one byte and every other character stands for itself ('+' too).
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // An escape needs two characters after the '%': "%4" fails here, while in "%41" the last
        // index is 2 of size 3, and it decodes to 'A'.
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[at + 1]);
        const int low = HexValue(text[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return decoded;
}

}  // namespace

Target SplitTarget(std::string_view target) {
    // Both parts are views into the caller's text, which must outlive them.
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return {target, {}};
    return {target.substr(0, mark), target.substr(mark + 1)};
}

Result<Query> Query::Parse(std::string_view encoded) {
    Query query;
    while (!encoded.empty()) {
        const std::size_t amp = encoded.find('&');
        const std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2", are skipped and don't count towards the limit.
        if (pair.empty()) continue;
        if (query.m_pairs.size() == kMaxPairs) return Result<Query>::Fail("too many query keys");
        const std::size_t equals = pair.find('=');
        auto key = PercentDecode(pair.substr(0, equals));
        auto value = PercentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!key || !value) return Result<Query>::Fail("malformed percent-encoding in the query");
        // Compared after decoding, so "id=1&%69d=2" counts as the same key twice.
        if (query.Find(*key) != nullptr) return Result<Query>::Fail("a query key is given twice");
        query.m_pairs.emplace_back(std::move(*key), std::move(*value));
    }
    return Result<Query>::Ok(std::move(query));
}

const std::string* Query::Find(std::string_view key) const {
    const auto found = std::find_if(m_pairs.begin(), m_pairs.end(), [key](const auto& pair) { return pair.first == key; });
    return found == m_pairs.end() ? nullptr : &found->second;
}

}  // namespace server
