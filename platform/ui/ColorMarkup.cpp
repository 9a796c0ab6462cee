/*
 * Splits text into runs of one colour each. A hex code in brackets opens a colour, "[-]" returns
 * to the one before, and the open colours form a stack.
 */
#include "platform/ui/ColorMarkup.h"

namespace platform {

std::vector<TextRun> ParseColorMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;  // the open colours, innermost last
    std::string current;
    // Must run before the stack changes, so that the text gathered so far keeps the colour it was
    // written under.
    const auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({std::move(current), colors.empty() ? std::nullopt : std::optional<Color>(colors.back())});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '[' ? text.find(']', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view code = text.substr(i + 1, close - i - 1);
            if (code == "-") {
                flush();
                // A "[-]" with no colour open is still dropped from the text.
                if (!colors.empty()) colors.pop_back();
                i = close;
                continue;
            }
            if (const std::optional<Color> color = Color::FromHex(code)) {
                flush();
                colors.push_back(*color);
                i = close;
                continue;
            }
        }
        // A bracket that forms no tag stays as text, and scanning goes on at the next character,
        // so "[[FF0000]x" gives "[" and then a red "x".
        current += text[i];
    }
    flush();
    return runs;
}

std::string StripColorMarkup(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseColorMarkup(text)) plain += run.text;
    return plain;
}

}  // namespace platform
