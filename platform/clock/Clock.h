#pragma once
// The game's wall clock: the local date and time now, as the device's clock would show it.
//
// Game code never reads the system clock. The clock starts at a time the runner or a test sets
// (or at this machine's time, FromSystem) and then moves only when the frame advances it by the
// frame's unscaled time, so a run replays exactly. It runs in universal time and shows local
// time in the zone in force (the process TZ), so a daylight-saving change or a change of zone
// shows as a real clock would show it. DateTime itself converts between the two.
//
// The engine context owns the one Clock and hands it out by reference.

#include <string_view>

#include "platform/Result.h"
#include "platform/clock/DateTime.h"

namespace platform {

class Clock {
public:
    // Starts at this local time (an unspecified kind counts as local; universal stays universal).
    explicit Clock(DateTime start);
    // Starts at this machine's current time.
    static Clock FromSystem();

    DateTime Now() const;     // local time, kind Local
    DateTime UtcNow() const;  // universal time, kind Utc

    // Puts the clock at a new time (as the constructor takes it), as a player setting the device's clock would.
    void Set(DateTime time);
    // The per-frame hook: the frame's unscaled time passes. A clock never runs backwards, so a
    // negative, infinite or NaN step is ignored.
    void Advance(double unscaledSeconds);

private:
    DateTime m_setUtc;        // universal time at the last Set
    double m_elapsed = 0.0;   // seconds advanced since then; summed in double to keep 1/60 steps exact enough
};

// "YYYY-MM-DD HH:MM:SS" as the runner's --clock and script write it, as a local time.
Result<DateTime> ParseLocalDateTime(std::string_view text);

}  // namespace platform
