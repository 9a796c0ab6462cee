/*
 * Turns a script's text into a list of commands without running any of them. Each line is trimmed,
 * its first word picks a parser from a table, and that parser reads its arguments through a shared
 * reader that remembers the first problem. A parser therefore builds a command even from bad
 * input, and Parse must check the reader before keeping it. Repeat and until are tied together by
 * their positions in the finished list, and the first faulty line ends the parse with its number.
 */
#include "apps/kestrune/PlayScript.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/text/Json.h"
#include "platform/text/NumberText.h"
#include "platform/text/TrimSpace.h"

namespace script {

namespace {

constexpr double kLongestWait = 86'400;  // a day of game time; more is a typing slip, not a test

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Reads the arguments of one line. The first problem is kept and later reads return neutral
// values, so a command's parser reads straight through and the caller checks Error() once.
class Words {
public:
    explicit Words(std::string_view rest) : m_rest(rest) {}

    const std::optional<std::string>& Error() const { return m_error; }

    // A quote counts only at the start of a word: "Play Button" in quotes is one word without
    // them, while a"b is read as it stands. An empty pair of quotes gives an empty word and no
    // problem, unlike a line that has run out.
    std::string Word(std::string_view what) {
        SkipSpaces();
        if (m_rest.empty()) {
            Problem("missing " + std::string(what));
            return {};
        }
        if (m_rest.front() == '"') return Quoted();
        size_t end = 0;
        while (end < m_rest.size() && !IsSpace(m_rest[end])) ++end;
        std::string word(m_rest.substr(0, end));
        m_rest.remove_prefix(end);
        return word;
    }

    // The rest of the line, or one quoted text.
    std::string Text() {
        // Unlike Word, this may come back empty without a problem. Unquoted text takes everything
        // left, so it has to be a command's last argument; after quoted text, anything further is
        // left for End to refuse.
        SkipSpaces();
        if (!m_rest.empty() && m_rest.front() == '"') return Quoted();
        std::string text(platform::TrimSpace(m_rest));
        m_rest = {};
        return text;
    }

    double Number(std::string_view what) {
        const std::string word = Word(what);
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A missing word has already been reported by Word, so the empty text is not reported
        // again as a bad number. The finite check below is needed because std::from_chars accepts
        // "inf" and "nan".
        if (m_error) return 0;
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Problem(std::string(what) + " \"" + word + "\" is not a number");
            return 0;
        }
        return value;
    }

    double Between(std::string_view what, double low, double high) {
        const double value = Number(what);
        // After a failed read the value is 0. If that is outside the range, the second problem is
        // dropped, because Problem keeps the first.
        if (value < low || value > high) {
            Problem(std::string(what) + " must be from " + platform::JsonNumber(static_cast<float>(low)) + " to " +
                    platform::JsonNumber(static_cast<float>(high)));
        }
        return value;
    }

    int Count(std::string_view what) {
        const std::string word = Word(what);
        const std::optional<int32_t> count = platform::ParseInt32(word);
        if (!m_error && (!count || *count < 0)) Problem(std::string(what) + " \"" + word + "\" is not a count");
        // A negative count is returned as it is, but the problem recorded above makes Parse
        // discard the command.
        return count.value_or(0);
    }

    // The index of the word among the choices.
    template <typename Choices>
    size_t Choice(std::string_view what, const Choices& choices) {
        const std::string word = Word(what);
        size_t index = 0;
        std::string list;
        for (std::string_view choice : choices) {
            if (choice == word) return index;
            // The list for the message grows during the search: for on and off, the word "maybe"
            // passes both and is reported as "not one of on, off".
            list += (index++ == 0 ? "" : ", ") + std::string(choice);
        }
        if (!m_error) Problem(std::string(what) + " \"" + word + "\" is not one of " + list);
        // Callers use the result as an index before the error is checked, so a failed choice must
        // still return a valid one; this relies on the choices not being empty.
        return 0;
    }
    bool Switch(std::string_view what, std::string_view yes, std::string_view no) {
        return Choice(what, std::initializer_list<std::string_view>{yes, no}) == 0;
    }

    void End() {
        SkipSpaces();
        if (!m_rest.empty()) Problem("unexpected \"" + std::string(m_rest) + "\" at the end");
    }

    void Problem(std::string message) {
        if (!m_error) m_error = std::move(message);
    }

private:
    void SkipSpaces() {
        while (!m_rest.empty() && IsSpace(m_rest.front())) m_rest.remove_prefix(1);
    }

    std::string Quoted() {
        std::string text;
        // Starts at 1 to step over the opening quote, which the callers have seen but not removed.
        for (size_t i = 1; i < m_rest.size(); ++i) {
            const char c = m_rest[i];
            if (c == '"') {
                m_rest.remove_prefix(i + 1);
                return text;
            }
            // Only an escaped quote or backslash loses its backslash: a\"b becomes a"b, while \n
            // stays two characters. Skipping ahead here also keeps the escaped quote from ending
            // the text.
            if (c == '\\' && i + 1 < m_rest.size() && (m_rest[i + 1] == '"' || m_rest[i + 1] == '\\')) ++i;
            text += m_rest[i];
        }
        Problem("a quote is not closed");
        m_rest = {};
        return text;
    }

    // A view into the script's text that shrinks from the front as words are read, so that text
    // must outlive the reader.
    std::string_view m_rest;
    std::optional<std::string> m_error;
};

using Parser = Command (*)(Words&);

struct Known {
    std::string_view name;
    Parser parse;
};

// Braced lists are read left to right, so each parser reads its arguments in order.
const Known kCommands[] = {
    {"wait", [](Words& w) -> Command { return Wait{w.Between("SECONDS", 0, kLongestWait)}; }},
    {"frames", [](Words& w) -> Command { return Frames{w.Count("N")}; }},
    {"tap", [](Words& w) -> Command { return Tap{w.Word("OBJECT")}; }},
    {"hold", [](Words& w) -> Command { return Hold{w.Word("OBJECT")}; }},
    {"release", [](Words& w) -> Command { return Release{w.Word("OBJECT")}; }},
    {"toggle", [](Words& w) -> Command { return Toggle{w.Word("OBJECT"), w.Switch("on|off", "on", "off")}; }},
    {"slide",
     [](Words& w) -> Command { return Slide{w.Word("OBJECT"), static_cast<float>(w.Number("VALUE"))}; }},
    {"type", [](Words& w) -> Command { return Type{w.Word("OBJECT"), w.Text()}; }},
    {"axis",
     [](Words& w) -> Command {
         const size_t axis = w.Choice("NAME", platform::Input::kAxes);
         const auto x = static_cast<float>(w.Number("X"));
         const auto y = static_cast<float>(w.Number("Y"));
         return Axis{std::string(platform::Input::kAxes[axis]), {x, y}};
     }},
    {"button",
     [](Words& w) -> Command {
         const size_t button = w.Choice("NAME", platform::Input::kButtons);
         return Button{std::string(platform::Input::kButtons[button]), w.Switch("down|up", "down", "up")};
     }},
    {"key",
     [](Words& w) -> Command {
         // The position in kKeys is cast straight to the enum, so the names must stand in the
         // order of the platform::Key values.
         return PressKey{static_cast<platform::Key>(w.Choice("KEY", platform::Input::kKeys))};
     }},
    {"look",
     [](Words& w) -> Command {
         const auto yaw = static_cast<float>(w.Number("X"));
         return Look{yaw, static_cast<float>(w.Number("Y"))};
     }},
    {"ads",
     [](Words& w) -> Command {
         const std::string kind = w.Word("KIND");
         const std::string word = w.Word("WORD");
         platform::Result<platform::SimulatedAdsChange> change = platform::ParseSimulatedAdsChange(kind, word);
         if (!change && !w.Error()) w.Problem(change.error());
         return Ads{change ? change.value() : platform::SimulatedAdsChange{}};
     }},
    {"clock",
     [](Words& w) -> Command {
         // Read as text rather than as a word, so the space between date and time needs no quotes.
         const platform::Result<platform::DateTime> time = platform::ParseLocalDateTime(w.Text());
         if (!time) w.Problem(time.error());
         return SetClock{time ? time.value() : platform::DateTime()};
     }},
    {"dump", [](Words&) -> Command { return Dump{}; }},
    {"screenshot", [](Words& w) -> Command { return Screenshot{w.Word("FILE")}; }},
    {"expect-scene", [](Words& w) -> Command { return ExpectScene{w.Word("NAME")}; }},
    {"expect", [](Words& w) -> Command { return Expect{w.Word("OBJECT"), w.Text()}; }},
    {"repeat",
     [](Words& w) -> Command {
         const int times = w.Count("N");
         // Count also returns 0 when it fails, but its own problem came first and is the one
         // reported.
         if (times == 0) w.Problem("N must be at least 1");
         return Repeat{times};
     }},
    {"until", [](Words& w) -> Command { return Until{w.Word("OBJECT"), w.Text()}; }},
    {"quit", [](Words&) -> Command { return Quit{}; }},
};

// Pairs each "until" with the innermost repeat still open (open: their indices among the lines).
std::optional<std::string> CloseBlocks(Command& command, size_t index, std::vector<size_t>& open) {
    if (std::holds_alternative<Repeat>(command)) open.push_back(index);
    Until* until = std::get_if<Until>(&command);
    if (until == nullptr) return std::nullopt;
    if (open.empty()) return "until: no repeat is open";
    // With lines repeat, repeat, until, until at indices 0 to 3, the first until gets 1 and the
    // second gets 0.
    until->repeatAt = open.back();
    open.pop_back();
    return std::nullopt;
}

}  // namespace

platform::Result<std::vector<Line>> Parse(std::string_view text) {
    std::vector<Line> lines;
    std::vector<size_t> open;  // the repeats not yet closed
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = platform::TrimSpace(text.substr(0, end));
        // The last line may lack a newline: find then gives npos, substr takes all that is left,
        // and the text is emptied to end the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so messages give the line's number
        // in the script, not its index in the list.
        ++number;
        if (line.empty() || line.front() == '#') continue;

        Words words(line);
        const std::string name = words.Word("command");
        const Known* known = nullptr;
        for (const Known& candidate : kCommands) {
            if (candidate.name == name) known = &candidate;
        }
        const auto fail = [&](const std::string& why) {
            return platform::Result<std::vector<Line>>::Fail("line " + std::to_string(number) + ": " + why);
        };
        if (known == nullptr) return fail("unknown command \"" + name + "\"");
        Command command = known->parse(words);
        // Must follow the parser and precede the error check, so that leftover words are refused
        // even for commands without arguments, such as "quit now".
        words.End();
        if (const std::optional<std::string>& error = words.Error()) {
            // A message from the services' own parsers already starts with the command's name.
            return fail(error->starts_with(name + ": ") ? *error : name + ": " + *error);
        }
        // lines.size() is the index this command is about to get, so the call has to come before
        // the push_back.
        if (std::optional<std::string> error = CloseBlocks(command, lines.size(), open)) return fail(*error);
        lines.push_back({number, std::string(line), std::move(command)});
    }
    // Of several open repeats, the innermost is the one named.
    if (!open.empty()) {
        return platform::Result<std::vector<Line>>::Fail("line " + std::to_string(lines[open.back()].number) +
                                                         ": repeat: not closed by an until");
    }
    return platform::Result<std::vector<Line>>::Ok(std::move(lines));
}

}  // namespace script
