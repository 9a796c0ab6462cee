/*
 * Each typed read looks its key up in the Query, parses the text and, when something is wrong,
 * records a reason and still returns a usable default. A handler can therefore read on without
 * checking each step, but the values mean something only once ok() holds. The reader refers to the
 * Query without copying it, so the Query must outlive the reader.
 */
#include "server/RequestReader.h"

#include "server/TextRules.h"

namespace server {

const std::string* RequestReader::Find(std::string_view key) {
    const std::string* value = m_query.Find(key);
    if (value == nullptr) Refuse(key, "is missing");
    return value;
}

// Keeps the first reason and drops later ones, so the order in which a handler reads decides what
// is reported. A missing "level" gives "level is missing".
void RequestReader::Refuse(std::string_view key, std::string_view why) {
    if (!m_problem.empty()) return;
    m_problem = std::string(key) + ' ' + std::string(why);
}

// A refused label is still returned as sent; only ok() tells it from a good one.
std::string RequestReader::Label(std::string_view key) {
    const std::string* value = Find(key);
    if (value == nullptr) return {};
    if (const auto problem = LabelProblem(*value)) Refuse(key, *problem);
    return *value;
}

std::string RequestReader::Text(std::string_view key) {
    const std::string* value = Find(key);
    return value == nullptr ? std::string() : *value;
}

std::int32_t RequestReader::Number(std::string_view key) {
    const std::string* value = Find(key);
    if (value == nullptr) return 0;
    const auto number = ParseInt32(*value);
    if (!number) Refuse(key, "is not a 32-bit decimal number");
    return number.value_or(0);
}

// A missing or unparsable number arrives here as 0, already refused, and so passes the sign test.
std::int32_t RequestReader::NonNegative(std::string_view key) {
    const std::int32_t number = Number(key);
    if (number < 0) Refuse(key, "must not be negative");
    return number;
}

// Both bounds are allowed. With 0 to 2, "2" gives 2, while "3" is refused and gives 0, so the
// result is in range even after a refusal.
std::int32_t RequestReader::Choice(std::string_view key, std::int32_t lowest, std::int32_t highest) {
    const std::string* value = Find(key);
    if (value == nullptr) return lowest;
    const auto number = ParseInt32(*value);
    if (number && *number >= lowest && *number <= highest) return *number;
    Refuse(key, "must be a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return lowest;
}

ClientVersion RequestReader::Version(std::string_view key) {
    const std::string* value = Find(key);
    if (value == nullptr) return {};
    const auto version = ClientVersion::Parse(*value);
    if (!version) Refuse(key, "is not a version X.Y.Z");
    return version.value_or(ClientVersion{});
}

std::optional<std::int64_t> RequestReader::OptionalPositive(std::string_view key) {
    // Asks the Query directly, because this class's own Find would refuse an absent key. A refused
    // value such as "0" also yields none, and only ok() tells the two apart.
    const std::string* value = m_query.Find(key);
    if (value == nullptr) return std::nullopt;
    const auto number = ParseInt64(*value);
    if (number && *number > 0) return number;
    Refuse(key, "must be a positive 64-bit decimal number");
    return std::nullopt;
}

}  // namespace server
