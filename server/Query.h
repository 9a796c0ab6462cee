#pragma once
// The keys and values of a request target's query ("id=abc&name=A%20B"), percent-decoded.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Result.h"

namespace server {

struct Target {
    std::string_view path;   // before the '?', as sent
    std::string_view query;  // after the '?', still encoded; empty when there is none
};

Target SplitTarget(std::string_view target);

class Query {
public:
    // Fails on a broken percent escape or a key given twice, which would leave the value unclear.
    static Result<Query> Parse(std::string_view encoded);

    const std::string* Find(std::string_view key) const;  // nullptr when the key is absent

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;  // decoded, in request order
};

}  // namespace server
