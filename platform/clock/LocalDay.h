#pragma once
// A calendar day as the device's clock shows it in the zone in force, ordered by year, then
// month, then day: a day can be told earlier or later than another, not only different, so a
// clock set back shows as a day before.

#include <compare>

#include "platform/clock/DateTime.h"

namespace platform {

struct LocalDay {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    // The local day of a time; universal and unspecified times are taken as universal.
    static LocalDay Of(const DateTime& time) {
        const DateTime local = time.ToLocalTime();
        return {local.Year(), local.Month(), local.Day()};
    }

    bool SameMonth(const LocalDay& other) const { return year == other.year && month == other.month; }

    friend constexpr auto operator<=>(const LocalDay&, const LocalDay&) = default;
};

}  // namespace platform
