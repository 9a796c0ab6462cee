/*
 * Does calendar arithmetic on a single tick count, from which year, month, hour and the other
 * parts are worked out on request. Dates go through the day count of std::chrono, which starts at
 * 1970 and is shifted to year 1; times of day are remainders. Zone conversions go through
 * localtime_r and mktime. The private constructor checks nothing, so code that calls it must first
 * bring the ticks into 0..kMaxTicks; the divisions here count on ticks that are not negative.
 */
#include "platform/clock/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
// Divides without remainder, to 719162 days.
constexpr int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks); }

// a + b, clamped to the representable range; no signed overflow on the way.
int64_t AddClamped(int64_t a, int64_t b) {
    // A sum too large for int64_t is surely past kMaxTicks, and one too small is surely below 0,
    // so the limit is returned without adding.
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return DateTime::kMaxTicks;
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return 0;
    return Clamp(a + b);
}

year_month_day CalendarDate(int64_t ticks) {
    // Tick 0 becomes day -719162 counted from 1970, which is 0001-01-01.
    return year_month_day{sys_days{days{ticks / DateTime::kTicksPerDay - kDaysBeforeUnixEpoch}}};
}

// Whole seconds since 1970-01-01 for a tick count, rounded down.
time_t UnixSeconds(int64_t ticks) {
    const int64_t sinceEpoch = ticks - DateTime::kUnixEpochTicks;
    int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    // Integer division rounds towards zero, so a time before 1970 with a fraction needs one more
    // step down: -15,000,000 ticks divide to -1 with a remainder, and the result is -2.
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
    return static_cast<time_t>(seconds);
}

// Only ever lengthens: a value with more digits than the width keeps them all.
void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// One run of a pattern letter ("yyyy", "MM", "fff"...) as text; false for a letter we do not know.
bool AppendField(std::string& out, const DateTime& t, char letter, size_t count) {
    // Longer runs count as two, so "MMM" gives a month as two digits, not its name.
    const size_t width = std::min<size_t>(count, 2);
    switch (letter) {
        case 'y':
            // For the year 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
            if (count <= 2) AppendPadded(out, t.Year() % 100, count);
            else AppendPadded(out, t.Year(), count);
            return true;
        case 'M': AppendPadded(out, t.Month(), width); return true;
        case 'd': AppendPadded(out, t.Day(), width); return true;
        case 'H': AppendPadded(out, t.Hour(), width); return true;
        case 'm': AppendPadded(out, t.Minute(), width); return true;
        case 's': AppendPadded(out, t.Second(), width); return true;
        case 'f': {
            std::string fraction;
            // The padding to seven digits must come before the cut, or leading zeros would be
            // lost: 50,000 ticks are "0050000", and "fff" gives 005. The cut drops digits and does
            // not round.
            AppendPadded(fraction, t.TicksOfSecond(), 7);
            out += fraction.substr(0, std::min<size_t>(count, 7));
            return true;
        }
        default: return false;
    }
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() knows the length of each month and the leap years: 29 February passes for 2024 and
    // fails for 2023.
    if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
    const int64_t dayIndex = sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    return DateTime(dayIndex * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                        second * kTicksPerSecond,
                    kind);
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time) {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // floor rounds down before 1970 too, where a plain duration_cast would round towards zero and
    // give a later tick.
    const int64_t sinceEpoch = std::chrono::floor<Tick>(time.time_since_epoch()).count();
    return DateTime(AddClamped(kUnixEpochTicks, sinceEpoch), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    const time_t seconds = UnixSeconds(m_ticks);
    std::tm local{};
    // When the C library cannot convert the time, the ticks stay as they are and only the kind
    // changes.
    if (localtime_r(&seconds, &local) == nullptr) return DateTime(m_ticks, DateTimeKind::Local);
    // tm_gmtoff is the zone's offset in seconds east of universal time at that moment. Adding it
    // to the full tick count keeps the fraction of a second: an offset of 3600 turns 23:30 into
    // 00:30 of the next day.
    return DateTime(AddClamped(m_ticks, static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    local.tm_isdst = -1;  // let the zone decide whether daylight-saving time applies
    local.tm_wday = -1;   // mktime sets it on success; -1 is also a valid time_t
    const time_t seconds = mktime(&local);
    if (local.tm_wday < 0) return DateTime(m_ticks, DateTimeKind::Utc);
    const int64_t wholeSeconds = static_cast<int64_t>(seconds);
    // Bounds the seconds before they are multiplied by kTicksPerSecond, so that the product and
    // the sum below fit in int64_t.
    const int64_t limit = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond + 1;
    if (wholeSeconds > limit) return DateTime(kMaxTicks, DateTimeKind::Utc);
    if (wholeSeconds < -limit) return DateTime(0, DateTimeKind::Utc);
    // mktime works in whole seconds, so the fraction is added back here.
    return DateTime(Clamp(kUnixEpochTicks + wholeSeconds * kTicksPerSecond + TicksOfSecond()), DateTimeKind::Utc);
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(m_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).day())); }
// The operators run left to right: whole days are dropped first, then the hours in the rest are
// counted. At 13:45 the rest is 13.75 hours, which gives 13. Minute and Second do the same one
// unit down.
int DateTime::Hour() const { return static_cast<int>(m_ticks % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(m_ticks % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(m_ticks % kTicksPerMinute / kTicksPerSecond); }

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // These two checks must precede the cast, since converting a double outside the range of
    // int64_t is undefined. They lose nothing: a step of kMaxTicks or more reaches the end of the
    // range from any start. Infinities end here as well.
    if (ticks >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, m_kind);
    if (ticks <= -static_cast<double>(kMaxTicks)) return DateTime(0, m_kind);
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(AddClamped(m_ticks, ticks), m_kind); }

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const size_t close = pattern.find('\'', i + 1);
            // An opening quote without a partner takes the rest of the pattern literally, and two
            // quotes in a row add nothing.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // AppendField leaves the output untouched when it returns false, so the run is copied as
        // it stands. "yyyy-MM" splits into runs of 4, 1 and 2 characters, of which the "-" is
        // copied.
        if (!AppendField(out, *this, c, run)) out.append(run, c);
        i += run;
    }
    return out;
}

}  // namespace platform
