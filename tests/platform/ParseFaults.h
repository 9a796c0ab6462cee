#pragma once
// Tables of texts a parser must refuse, each with the start of the error it must give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ParseFault {
    const char* what;
    std::string text;
    std::string fault;  // how the error starts
};

// parse(text) returns a platform::Result of any kind.
template <typename Parse>
void ExpectParseFaults(const std::vector<ParseFault>& cases, const Parse& parse) {
    for (const ParseFault& c : cases) {
        const auto parsed = parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.what;
        EXPECT_EQ(parsed.error().substr(0, c.fault.size()), c.fault) << c.what << ": " << parsed.error();
    }
}
