/*
 * Keeps the time as a universal starting point plus a separate sum of elapsed seconds, and joins
 * the two only when the time is read. Now converts to local time on each call, so nothing stored
 * depends on the zone. ParseLocalDateTime checks the text's shape first and leaves the calendar to
 * DateTime::FromParts.
 */
#include "platform/clock/Clock.h"

#include <chrono>
#include <cmath>
#include <string>

#include "platform/text/NumberText.h"

namespace platform {

Clock::Clock(DateTime start) : m_setUtc(start.ToUniversalTime()) {}

Clock Clock::FromSystem() { return Clock(DateTime::FromSystemTime(std::chrono::system_clock::now())); }

DateTime Clock::UtcNow() const { return m_setUtc.AddSeconds(m_elapsed); }

DateTime Clock::Now() const { return UtcNow().ToLocalTime(); }

void Clock::Set(DateTime time) {
    m_setUtc = time.ToUniversalTime();
    // Without this, the seconds passed since the previous Set would be added to the new time.
    m_elapsed = 0.0;
}

void Clock::Advance(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) return;
    m_elapsed += unscaledSeconds;
}

Result<DateTime> ParseLocalDateTime(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";  // 0 marks a digit
    const auto fail = [&] {
        return Result<DateTime>::Fail("time \"" + std::string(text) + "\" is not a date and time YYYY-MM-DD HH:MM:SS");
    };
    if (text.size() != kShape.size()) return fail();
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Only the shape is judged here: "2024-02-30 10:00:00" passes and is refused by FromParts.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return fail();
    }
    // The dereference relies on the shape check above, which has left nothing but digits at these
    // positions.
    const auto field = [&](size_t at, size_t length) { return *ParseInt32(text.substr(at, length)); };
    const std::optional<DateTime> time = DateTime::FromParts(field(0, 4), field(5, 2), field(8, 2), field(11, 2),
                                                             field(14, 2), field(17, 2), DateTimeKind::Local);
    if (!time) return fail();
    return Result<DateTime>::Ok(*time);
}

}  // namespace platform
