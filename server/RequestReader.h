#pragma once
// Reads the values of one request and keeps the first reason to refuse it, so that a handler
// reads everything it needs and then asks once whether the request was whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/ClientVersion.h"
#include "server/Query.h"

namespace server {

class RequestReader {
public:
    explicit RequestReader(const Query& query) : m_query(query) {}

    std::string Label(std::string_view key);    // an identifier or another stored label
    std::string Text(std::string_view key);     // any text at all; the caller judges it
    std::int32_t Number(std::string_view key);  // a decimal 32-bit integer
    std::int32_t NonNegative(std::string_view key);  // the same, 0 or more
    std::int32_t Choice(std::string_view key, std::int32_t lowest, std::int32_t highest);
    ClientVersion Version(std::string_view key);
    // None when the key is absent; else a decimal from 1 to 2^63 - 1, as serial numbers are.
    std::optional<std::int64_t> OptionalPositive(std::string_view key);

    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }  // one line; names keys, never values

private:
    const std::string* Find(std::string_view key);  // refuses and answers null when absent
    void Refuse(std::string_view key, std::string_view why);

    const Query& m_query;
    std::string m_problem;  // the first reason, empty while the request is whole
};

}  // namespace server
