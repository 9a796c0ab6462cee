// What a new guest account is made of: its name and its location code.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "flow/GuestName.h"
#include "flow/LocationCode.h"
#include "platform/random/Random.h"

namespace {

// Tallies the characters of 4,500 generated names and checks their spread, then compares two
// generators of equal seed and looks up a table of location codes. The seeds are fixed, so the
// tallies come out the same on each run. The location cases cover both ends of the range.
TEST(GuestName, IsGuestAndEightCharactersDrawnEvenlyFromDigitsAndLowerCaseLetters) {
    platform::Random random(2024);
    std::map<char, int> counts;
    constexpr int kNames = 4500;
    for (int i = 0; i < kNames; ++i) {
        const std::string name = MakeGuestName(random);
        ASSERT_EQ(name.size(), 14u) << name;
        ASSERT_EQ(name.substr(0, 6), "Guest_");
        for (const char c : name.substr(6)) ++counts[c];
    }
    // 36 characters, 0 to 9 and a to z, each about 1000 times out of 36000.
    ASSERT_EQ(counts.size(), 36u);
    // A std::map keeps its keys sorted and digits come before letters, so the first and last keys
    // are the ends of the alphabet.
    EXPECT_EQ(counts.begin()->first, '0');
    EXPECT_EQ(counts.rbegin()->first, 'z');
    for (const auto& [c, count] : counts) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
        // The standard deviation of one count is about 31, so the margin of 150 is nearly five
        // times that.
        EXPECT_GT(count, 850) << c;
        EXPECT_LT(count, 1150) << c;
    }
}

TEST(GuestName, TheSameSeedGivesTheSameName) {
    platform::Random first(99);
    platform::Random second(99);
    EXPECT_EQ(MakeGuestName(first), MakeGuestName(second));
}

TEST(LocationCode, FollowsTheLanguageNumberAsStored) {
    // Language 40 still gives a text, "Unknown", while 41, 42 and negative numbers give no code at
    // all. Upper and lower case count: "Arab" but "africa".
    const std::array<std::pair<int, std::optional<std::string_view>>, 12> cases = {{
        {0, "africa"},
        {1, "Arab"},
        {2, "Basque"},
        {5, "Catalan"},
        {6, "cn"},
        {10, "us"},
        {22, "jp"},
        {23, "kr"},
        {39, "vi"},
        {40, "Unknown"},
        {41, std::nullopt},
        {42, std::nullopt},
    }};
    for (const auto& [language, code] : cases) EXPECT_EQ(LocationCode(language), code) << language;
    EXPECT_EQ(LocationCode(-1), std::nullopt);
}

}  // namespace
