/*
 * Reads transition text in nested steps: entries apart by ";", then the parts of each apart by
 * ":", then the arrow, the seconds and any conditions. A part that does not parse gives nullopt,
 * which each caller passes up, so one bad entry refuses the whole text. The pieces are views into
 * the caller's text until a name is copied into the result.
 */
#include "platform/anim/TransitionText.h"

#include <string>

#include "platform/anim/EntryList.h"
#include "platform/text/NumberText.h"
#include "platform/text/TrimSpace.h"

namespace platform {

namespace {

using Test = AnimatorCondition::Test;

bool IsName(std::string_view text) { return !text.empty() && text.find_first_of("<>=!*") == std::string_view::npos; }

// "name<0.1", "name>0.1", "name=2" or nullopt when no comparison is written.
std::optional<AnimatorCondition> ParseComparison(std::string_view text) {
    // "speed>0.1" is cut at index 5, giving the name "speed", the threshold 0.1 and Test::Greater.
    const size_t at = text.find_first_of("<>=");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view name = TrimSpace(text.substr(0, at));
    const std::optional<float> threshold = ParseDecimal(TrimSpace(text.substr(at + 1)));
    if (!IsName(name) || !threshold) return std::nullopt;
    const Test test = text[at] == '<' ? Test::Less : text[at] == '>' ? Test::Greater : Test::Equals;
    return AnimatorCondition{std::string(name), test, *threshold};
}

std::optional<AnimatorCondition> ParseCondition(std::string_view text) {
    // Comparisons go first, so "!speed>1" is refused: its name would be "!speed", which IsName
    // turns down.
    if (text.find_first_of("<>=") != std::string_view::npos) return ParseComparison(text);
    const bool negated = !text.empty() && text.front() == '!';
    // Trimmed again after the "!", so "! grounded" names "grounded"; a lone "!" leaves an empty
    // name and is refused.
    const std::string_view name = negated ? TrimSpace(text.substr(1)) : text;
    if (!IsName(name)) return std::nullopt;
    return AnimatorCondition{std::string(name), negated ? Test::IfNot : Test::If, 0};
}

// "From>To" with From "*" for any state.
bool ParseArrow(std::string_view text, AnimatorTransition& transition) {
    const size_t at = text.find('>');
    if (at == std::string_view::npos) return false;
    const std::string_view from = TrimSpace(text.substr(0, at));
    const std::string_view to = TrimSpace(text.substr(at + 1));
    // IsName refuses "*", so it passes as the source alone. "A>B>C" is cut at the first ">", and
    // the target "B>C" is refused.
    if (!IsName(to) || (from != "*" && !IsName(from))) return false;
    // An empty source stands for any state; it cannot clash with a named one, since IsName refuses
    // empty names.
    transition.from = from == "*" ? std::string() : std::string(from);
    transition.to = std::string(to);
    return true;
}

std::optional<AnimatorTransition> ParseTransition(std::string_view entry) {
    const std::vector<std::string_view> parts = SplitEntries(entry, ':');
    AnimatorTransition transition;
    if (parts.size() < 2 || !ParseArrow(parts[0], transition)) return std::nullopt;
    const std::optional<float> duration = ParseDecimal(parts[1]);
    // Zero seconds is accepted; a negative duration is not.
    if (!duration || *duration < 0) return std::nullopt;
    transition.duration = *duration;
    for (size_t i = 2; i < parts.size(); ++i) {
        std::optional<AnimatorCondition> condition = ParseCondition(parts[i]);
        if (!condition) return std::nullopt;
        transition.conditions.push_back(std::move(*condition));
    }
    return transition;
}

}  // namespace

std::optional<std::vector<AnimatorTransition>> ParseTransitions(std::string_view text) {
    std::vector<AnimatorTransition> transitions;
    // Blank text has to be answered here: SplitEntries would give one empty entry, which
    // ParseTransition refuses. For the same reason a trailing ";" refuses the whole text.
    if (TrimSpace(text).empty()) return transitions;
    for (const std::string_view entry : SplitEntries(text, ';')) {
        std::optional<AnimatorTransition> transition = ParseTransition(entry);
        if (!transition) return std::nullopt;
        transitions.push_back(std::move(*transition));
    }
    return transitions;
}

}  // namespace platform
