/*
 * Checks the DateTime value type: building from calendar parts or ticks, zone conversion,
 * formatting, arithmetic, comparison and the system clock. Parts turns the readable numbers in the
 * tables into values, and since equality covers both ticks and kind, one comparison of two values
 * checks both. The tests that convert set TZ through ScopedEnv first, because the conversions use
 * the zone in force at the moment of the call. Out-of-range input has two outcomes: the From
 * functions return an empty optional, while arithmetic and conversion clamp to the range.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "tests/platform/ScopedEnv.h"

using platform::DateTime;
using platform::DateTimeKind;

namespace {

// Unwraps FromParts for dates that a test takes to exist. It uses EXPECT because gtest's ASSERT
// macros need a function returning void; on a refused date the test is marked failed and goes on
// with tick zero instead of reading an empty optional.
DateTime Parts(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind = DateTimeKind::Unspecified) {
    const std::optional<DateTime> t = DateTime::FromParts(y, mo, d, h, mi, s, kind);
    EXPECT_TRUE(t.has_value()) << y << '-' << mo << '-' << d << ' ' << h << ':' << mi << ':' << s;
    return t.value_or(DateTime());
}

}  // namespace

TEST(DateTime, CalendarPartsAndTicksAgree) {
    // Tick 0 is the first moment of year 1 and a second has 10,000,000 ticks, so 9999-12-31
    // 23:59:59 lies 9,999,999 ticks before kMaxTicks.
    const struct {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::kUnixEpochTicks},
        {2024, 3, 15, 3, 4, 5, 638460686450000000},
        {2020, 2, 29, 12, 34, 56, 637185764960000000},
        {2023, 12, 31, 23, 59, 59, 638396639990000000},
        {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - 9999999},
    };
    for (const auto& c : cases) {
        const DateTime t = Parts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << '-' << c.mo << '-' << c.d;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    // Parts are refused, not carried over: hour 24 does not become the next day, nor second 60 the
    // next minute. 2023-02-29 fails for want of a leap year, while 2020-02-29 passes above.
    const struct {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {0, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, -1, 1, 0, 0, 0}, {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << '-' << c.mo << '-' << c.d;
    }
    EXPECT_FALSE(DateTime::FromTicks(-1, DateTimeKind::Utc));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1, DateTimeKind::Utc));
    // kMaxTicks itself is still valid; one tick more is not. The ASSERT guards the dereference on
    // the next line.
    ASSERT_TRUE(DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Local));
    EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Local)->Kind(), DateTimeKind::Local);
}

TEST(DateTime, NeverSetIsTickZeroUnspecified) {
    const DateTime never;
    EXPECT_EQ(never.Ticks(), 0);
    EXPECT_EQ(never.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(never.Format("yyyy/MM/dd"), "0001/01/01");
}

TEST(DateTime, ConvertsWithTheZoneInForce) {
    // A POSIX zone text gives the hours to add to local time to reach universal time, so KST-9
    // lies east: 12:04:05 less nine hours is 03:04:05. The rows are built before TZ is set, so
    // Parts must store the clock reading without consulting the zone.
    const struct {
        const char* zone;
        DateTime local;
        DateTime utc;
    } cases[] = {
        // a fixed offset east of Greenwich
        {"KST-9", Parts(2024, 3, 15, 12, 4, 5, DateTimeKind::Local), Parts(2024, 3, 15, 3, 4, 5, DateTimeKind::Utc)},
        // the date moves back across midnight
        {"KST-9", Parts(2024, 1, 1, 8, 0, 0, DateTimeKind::Local), Parts(2023, 12, 31, 23, 0, 0, DateTimeKind::Utc)},
        // winter and summer time in a zone with daylight saving
        {"EST5EDT,M3.2.0,M11.1.0", Parts(2024, 1, 15, 7, 0, 0, DateTimeKind::Local),
         Parts(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc)},
        {"EST5EDT,M3.2.0,M11.1.0", Parts(2024, 7, 15, 8, 0, 0, DateTimeKind::Local),
         Parts(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)},
        {"UTC0", Parts(2024, 7, 15, 12, 0, 0, DateTimeKind::Local), Parts(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)},
    };
    for (const auto& c : cases) {
        const ScopedEnv zone("TZ", c.zone);
        EXPECT_EQ(c.local.ToUniversalTime(), c.utc) << c.zone << ' ' << c.local.Format("yyyy-MM-dd HH:mm");
        EXPECT_EQ(c.utc.ToLocalTime(), c.local) << c.zone << ' ' << c.utc.Format("yyyy-MM-dd HH:mm");
    }
}

TEST(DateTime, ConversionKeepsTheFractionAndItsOwnKind) {
    const ScopedEnv zone("TZ", "KST-9");
    // 1234567 ticks are 0.1234567 s. A conversion that went through whole seconds and did not add
    // the rest back would lose them.
    const DateTime utc = Parts(2024, 3, 15, 3, 4, 5, DateTimeKind::Utc).AddTicks(1234567);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.TicksOfSecond(), 1234567);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // An unspecified time counts as local going to universal and as universal going to local.
    const DateTime plain = Parts(2024, 3, 15, 12, 0, 0);
    // Noon taken as local is 12 - 9 = 03:00 universal; the same noon taken as universal is 12 + 9
    // = 21:00 local.
    EXPECT_EQ(plain.ToUniversalTime(), Parts(2024, 3, 15, 3, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(plain.ToLocalTime(), Parts(2024, 3, 15, 21, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, ConversionAtTheEdgesOfTheRangeClamps) {
    const ScopedEnv zone("TZ", "KST-9");
    // Nine hours past the last tick, or nine hours before tick zero, would leave the range, so the
    // result stays at the end it ran into.
    EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Utc)->ToLocalTime().Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Local)->ToUniversalTime().Ticks(), 0);
}

TEST(DateTime, FormatsTheGamesPatterns) {
    // Single digits show the padding: MM gives 03 but M gives 3. The fraction is cut to the number
    // of f's, so 1234567 gives 123 for fff. Quoted text is copied without its quotes.
    const DateTime t = Parts(2024, 3, 5, 7, 8, 9).AddTicks(1234567);
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy/MM", "2024/03"},
        {"yyyy/MM/dd", "2024/03/05"},
        {"yyyy-MM-dd'T'HH:mm:ss.fffffff", "2024-03-05T07:08:09.1234567"},
        {"yy M d H m s", "24 3 5 7 8 9"},
        {"fff", "123"},
        {"'yyyy' yyyy", "yyyy 2024"},
        {"[x]", "[x]"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.Format(c.pattern), c.text) << c.pattern;
}

TEST(DateTime, AddsSecondsAndClampsAtTheEnds) {
    const DateTime t = Parts(2024, 12, 31, 23, 59, 30, DateTimeKind::Local);
    EXPECT_EQ(t.AddSeconds(45), Parts(2025, 1, 1, 0, 0, 15, DateTimeKind::Local));
    EXPECT_EQ(t.AddSeconds(-86400), Parts(2024, 12, 30, 23, 59, 30, DateTimeKind::Local));
    EXPECT_EQ(t.AddSeconds(0.5).TicksOfSecond(), 5000000);
    EXPECT_EQ(t.AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(t.AddSeconds(-1e300).Ticks(), 0);
    // Adding INT64_MAX to a positive tick count overflows a signed 64-bit integer, so the limit
    // has to be tested before the sum is formed.
    EXPECT_EQ(t.AddTicks(INT64_MAX).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(t.AddTicks(INT64_MIN).Ticks(), 0);
    // NaN compares false with both limits, so clamping alone would not catch it; the time must
    // come back unchanged.
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
}

TEST(DateTime, OrdersByTicksThenKind) {
    const DateTime early = Parts(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
    const DateTime late = early.AddSeconds(1);
    EXPECT_LT(early, late);
    EXPECT_GT(late, early);
    EXPECT_NE(early, Parts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(early, Parts(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, TakesTheSystemClockAsUniversalTime) {
    const DateTime epoch = DateTime::FromSystemTime(std::chrono::system_clock::time_point{});
    EXPECT_EQ(epoch, Parts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // The seconds count from 1970 and give 2024-03-15 03:04:05. A microsecond is ten ticks, so
    // 123456 of them become 1234560.
    const auto later = std::chrono::system_clock::time_point{} + std::chrono::seconds(1710471845) +
                       std::chrono::microseconds(123456);
    EXPECT_EQ(DateTime::FromSystemTime(later), Parts(2024, 3, 15, 3, 4, 5, DateTimeKind::Utc).AddTicks(1234560));
}
