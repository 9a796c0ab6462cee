/*
 * Tests the random generator for repeatable seeding, for the bounds of its integer and real
 * ranges, and for even spread. The statistical tests use fixed seeds, so their draws are the same
 * on every run and the tolerances cannot fail by chance. Integer ranges leave out the maximum,
 * while real ranges may return both ends.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using platform::Random;

namespace {

// Alternates the integer and the real overload, so a sequence matches only if both do. The
// conditional turns the integers into float, which holds values below 1000 exactly.
std::vector<double> Draws(Random& random, int count) {
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) draws.push_back(i % 2 == 0 ? random.Range(0, 1000) : random.Range(-1.0f, 1.0f));
    return draws;
}

}  // namespace

TEST(Random, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    Random first(42);
    Random second(42);
    Random other(43);
    const std::vector<double> expected = Draws(first, 64);
    EXPECT_EQ(Draws(second, 64), expected);
    EXPECT_NE(Draws(other, 64), expected);

    first.Seed(42);  // reseeding restarts the sequence
    EXPECT_EQ(Draws(first, 64), expected);
}

TEST(Random, EntropySourcesDiffer) {
    Random a = Random::FromEntropy();
    Random b = Random::FromEntropy();
    // Sixteen draws each make an accidental match of the two sequences practically impossible.
    EXPECT_NE(Draws(a, 16), Draws(b, 16));
}

struct IntRangeCase {
    int min;
    int max;
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysBelowTheMaximumAndReachesEveryValue) {
    const auto [min, max] = GetParam();
    Random random(7);
    // Widened before subtracting, since INT_MAX - INT_MIN is 4294967295 and would overflow an int.
    const int64_t span = static_cast<int64_t>(max) - min;
    // Only small spans get enough draws to count each value: 0 to 36 takes 36 * 400 = 14400. Wider
    // ones are checked for their bounds alone.
    const bool small = span <= 64;
    const int draws = small ? static_cast<int>(span) * 400 : 20000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        const int r = random.Range(min, max);
        ASSERT_GE(r, min);
        ASSERT_LT(r, max);
        ++counts[r];
    }
    if (!small) return;
    ASSERT_EQ(static_cast<int64_t>(counts.size()), span) << "some value was never drawn";
    for (const auto& [value, count] : counts) {
        EXPECT_GT(count, 300) << value;  // 400 expected for each: uniform, not skewed
        EXPECT_LT(count, 500) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomIntRange,
                         testing::Values(IntRangeCase{0, 36}, IntRangeCase{-5, 5}, IntRangeCase{10, 11},
                                         IntRangeCase{0, 2}, IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{-1000000, 1000000000}));

TEST(Random, EmptyOrReversedIntRangeGivesTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    // The difference of these two does not fit an int, so the order has to be settled without
    // relying on a plain int subtraction.
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, UnitMappingIncludesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFF), 1.0f);  // only the low 24 bits count
    // A float has 24 significant bits, so the value just under the top can still be told apart
    // from 1.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFE), 1.0f);
    EXPECT_GT(Random::UnitFromBits(1), 0.0f);
}

TEST(Random, RealRangesStayWithinBothEndsInEitherOrder) {
    struct Case {
        float min;
        float max;
    };
    // The last range is 6.8e38 wide, more than a float can hold, so high - low taken in float
    // would be infinite.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, -3.0f}, {1.0f, 1.0f}, {-3.4e38f, 3.4e38f}};
    Random random(99);
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        double sum = 0;
        for (int i = 0; i < 5000; ++i) {
            const float r = random.Range(c.min, c.max);
            ASSERT_GE(r, low) << c.min << ".." << c.max;
            ASSERT_LE(r, high) << c.min << ".." << c.max;
            sum += r;
        }
        // The mean may be off by 2% of the width, about five standard errors for 5000 uniform
        // draws. The 1e-6 leaves some room for the range of zero width.
        EXPECT_NEAR(sum / 5000, (static_cast<double>(low) + high) / 2, (static_cast<double>(high) - low) * 0.02 + 1e-6);
    }
}
