/*
 * Checks a clock that holds one moment, shows it as local and universal time, and moves only by
 * the seconds handed to Advance or by Set. Tests that depend on a zone set TZ before they build
 * the clock, since the conversions use the zone in force. Times are read in through the strict
 * parser and compared as text down to the millisecond.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "tests/platform/ScopedEnv.h"

using namespace platform;

namespace {

// Zones written as POSIX rules, so the tests need no zone database.
constexpr const char* kTokyo = "JST-9";
// POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the last
// Sunday of March, at the default 02:00, to the last Sunday of October at 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// For texts that must parse. Faulty ones go to ParseLocalDateTime directly, so that the error can
// be read.
DateTime Local(std::string_view text) { return ParseLocalDateTime(text).value(); }

std::string Shown(const DateTime& time) { return time.Format("yyyy-MM-dd HH:mm:ss.fff"); }

}  // namespace

TEST(Clock, ShowsTheSetLocalTimeAndItsUniversalTime) {
    ScopedEnv zone("TZ", kTokyo);
    const Clock clock(Local("2024-05-01 12:00:00"));
    EXPECT_EQ(Shown(clock.Now()), "2024-05-01 12:00:00.000");
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Shown(clock.UtcNow()), "2024-05-01 03:00:00.000");
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

    // The kind of the given time counts: 03:00 marked as universal is 12:00 in Tokyo, not 03:00.
    const Clock fromUniversal(DateTime::FromParts(2024, 5, 1, 3, 0, 0, DateTimeKind::Utc).value());
    EXPECT_EQ(Shown(fromUniversal.Now()), "2024-05-01 12:00:00.000");
}

TEST(Clock, AdvancesWithTheFramesOnly) {
    ScopedEnv zone("TZ", kTokyo);
    Clock clock(Local("2024-12-31 23:59:00"));
    // 1/60 has no exact binary form, yet 3600 of these steps must not end a millisecond short of
    // midnight.
    for (int frame = 0; frame < 60 * 60; ++frame) clock.Advance(1.0 / 60);  // one minute of 60 fps frames
    EXPECT_EQ(Shown(clock.Now()), "2025-01-01 00:00:00.000");
    clock.Advance(0.25);
    EXPECT_EQ(Shown(clock.Now()), "2025-01-01 00:00:00.250");

    for (const double ignored : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) clock.Advance(ignored);
    EXPECT_EQ(Shown(clock.Now()), "2025-01-01 00:00:00.250");

    clock.Set(Local("2030-06-15 08:30:00"));  // the runner's clock command
    EXPECT_EQ(Shown(clock.Now()), "2030-06-15 08:30:00.000");
    clock.Advance(2);
    EXPECT_EQ(Shown(clock.Now()), "2030-06-15 08:30:02.000");
}

TEST(Clock, FollowsDaylightSavingAndTheZoneInForce) {
    ScopedEnv berlin("TZ", kBerlin);
    Clock clock(Local("2024-03-31 01:59:30"));
    // 01:59:30 in winter time is 00:59:30 UTC. Sixty seconds later it is 01:00:30 UTC, which
    // summer time shows as 03:00:30.
    clock.Advance(60);  // the clocks jump from 02:00 to 03:00
    EXPECT_EQ(Shown(clock.Now()), "2024-03-31 03:00:30.000");
    EXPECT_EQ(Shown(clock.UtcNow()), "2024-03-31 01:00:30.000");

    ScopedEnv tokyo("TZ", kTokyo);  // the same moment seen in another zone
    EXPECT_EQ(Shown(clock.Now()), "2024-03-31 10:00:30.000");
}

TEST(Clock, FromSystemStartsAtThisMachinesTime) {
    // Readings taken before and after bracket the clock's start, so no exact time has to be
    // guessed.
    const DateTime before = DateTime::FromSystemTime(std::chrono::system_clock::now());
    const Clock clock = Clock::FromSystem();
    const DateTime after = DateTime::FromSystemTime(std::chrono::system_clock::now());
    EXPECT_GE(clock.UtcNow(), before);
    EXPECT_LE(clock.UtcNow(), after);
}

TEST(Clock, ParsesTheRunnersDateAndTime) {
    const DateTime time = Local("2024-02-29 23:05:09");
    EXPECT_EQ(Shown(time), "2024-02-29 23:05:09.000");
    EXPECT_EQ(time.Kind(), DateTimeKind::Local);

    // Covers dates that don't exist, fields out of range, and texts a lenient number reader might
    // accept, such as a sign in the year, a one-digit month or a trailing space.
    const char* bad[] = {"", "2024-02-30 00:00:00", "2023-02-29 12:00:00", "2024-13-01 00:00:00",
                         "2024-01-01 24:00:00", "2024-01-01 00:60:00", "0000-01-01 00:00:00",
                         "2024-1-01 00:00:00", "2024-01-01T00:00:00", "2024-01-01 00:00:00 ",
                         "2024-01-01", "+024-01-01 00:00:00", "2024-01-01 0a:00:00"};
    for (const char* text : bad) {
        const Result<DateTime> parsed = ParseLocalDateTime(text);
        ASSERT_FALSE(parsed) << text;
        EXPECT_NE(parsed.error().find("YYYY-MM-DD HH:MM:SS"), std::string::npos);
    }
}
