/*
 * Tests the conversions between numbers or strings and text: strict parsing of integers and
 * decimals, and the writing of JSON strings and numbers. Parsing either takes the whole text,
 * apart from blanks at the ends, or gives no value at all. Invalid input to the JSON writer still
 * yields valid JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/text/Json.h"
#include "platform/text/NumberText.h"

using platform::ParseDecimal;
using platform::ParseInt32;

TEST(NumberText, Int32AcceptsWhatTheDataFilesWrite) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"1001", 1001},
        {"-500", -500},
        {"+7", 7},
        {"  42\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},  // one past the 32-bit range
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
    };
    // The quotes make empty and blank texts visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

// "1e999" is well formed but too large for a finite float, and "0x1p3", "inf" and "nan" are forms
// that the C library's strtof would accept. A digit may be missing on one side of the point, but
// not on both.
TEST(NumberText, DecimalUsesAFullStopAndStaysFinite) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},   {"-0.25", -0.25f}, {".5", 0.5f},          {"3.", 3.f},          {" 30 ", 30.f},
        {"1e2", 100.f},  {"+2", 2.f},       {"1,5", std::nullopt}, {"", std::nullopt},   {".", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e", std::nullopt},  {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(Json, QuotesEscapeControlsAndChooseTheCharset) {
    using platform::JsonCharset;
    using platform::JsonQuote;
    EXPECT_EQ(JsonQuote("a\"b\\c\n\t\x01"), R"("a\"b\\c\n\t\u0001")");
    EXPECT_EQ(JsonQuote("골드"), "\"골드\"");
    EXPECT_EQ(JsonQuote("골드", JsonCharset::Ascii), R"("\uace8\ub4dc")");
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits 0x3D give d83d and its lower ten 0x200
    // give de00.
    EXPECT_EQ(JsonQuote("\xF0\x9F\x98\x80", JsonCharset::Ascii), R"("\ud83d\ude00")");  // a pair of surrogates
    EXPECT_EQ(JsonQuote("\xC3", JsonCharset::Ascii), R"("\ufffd")");                 // truncated sequence
    // Decoded carelessly, these two bytes would be a slash. Each is replaced by U+FFFD, even where
    // the charset needs no escapes.
    EXPECT_EQ(JsonQuote("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");                  // overlong: two bad bytes
}

TEST(Json, NumbersAreShortestAndNeverNaN) {
    EXPECT_EQ(platform::JsonNumber(1.5f), "1.5");
    EXPECT_EQ(platform::JsonNumber(30.f), "30");
    // As a double, 0.1f is 0.10000000149, so the shortest text has to be found for the float
    // itself.
    EXPECT_EQ(platform::JsonNumber(0.1f), "0.1");
    // JSON has no way to write NaN, so null stands in for it.
    EXPECT_EQ(platform::JsonNumber(std::nanf("")), "null");
}
