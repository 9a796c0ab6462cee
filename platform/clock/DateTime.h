#pragma once
// A calendar date and time as the save file and the game's clock hold it: a count of 100 ns
// ticks since 0001-01-01 00:00:00 and a kind saying whether it is universal, local or neither.
// Conversions between universal and local time use the zone in force (the process TZ), through
// the C library, so the answer matches what the device's clock shows.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind : uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, kind Unspecified: the value of a time that was never set.
    constexpr DateTime() = default;

    // nullopt when the tick count lies outside 0..kMaxTicks.
    static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind);
    // nullopt for a date or time that does not exist (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // A point of the system clock as universal time (clamped to the representable range).
    static DateTime FromSystemTime(std::chrono::system_clock::time_point time);

    int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }

    // Universal time stays as it is; local and unspecified times are taken as local.
    DateTime ToUniversalTime() const;
    // Local time stays as it is; universal and unspecified times are taken as universal.
    DateTime ToLocalTime() const;

    int Year() const;
    int Month() const;   // 1 to 12
    int Day() const;     // 1 to 31
    int Hour() const;    // 0 to 23
    int Minute() const;
    int Second() const;
    int64_t TicksOfSecond() const { return m_ticks % kTicksPerSecond; }  // the fraction, 0 to 9999999

    // Same kind; the result is clamped to the representable range.
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const;

    // Custom patterns: yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, f to fffffff, text in single
    // quotes taken literally, any other character copied ("yyyy/MM/dd", "yyyy-MM-dd'T'HH:mm:ss").
    std::string Format(std::string_view pattern) const;

    // Ordered by ticks, then by kind; equal only when both match.
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}

    int64_t m_ticks = 0;                              // 0..kMaxTicks
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace platform
