/*
 * Counts events under a lock and passes the latest line to the sink when the interval has run out.
 * Say resets the count, so each event is told in one line's total. The sink runs with the lock
 * held and must not call Note on the same object.
 */
#include "server/RateLimitedLog.h"

#include <utility>

namespace server {

RateLimitedLog::RateLimitedLog(Clock::duration interval, Sink sink, Now now)
    : m_interval(interval), m_sink(std::move(sink)), m_now(std::move(now)) {}

RateLimitedLog::~RateLimitedLog() {
    const std::lock_guard guard(m_lock);
    if (m_untold > 0) Say(true);
}

void RateLimitedLog::Note(std::string_view line) {
    const std::lock_guard guard(m_lock);
    ++m_untold;
    m_latest.assign(line);
    const Clock::time_point now = m_now();
    // With ten seconds, events at 0, 3, 7 and 12 give a plain line at 0 and one saying "3 times"
    // at 12.
    if (m_lastSaid && now - *m_lastSaid < m_interval) return;
    m_lastSaid = now;
    Say(false);
}

void RateLimitedLog::Say(bool flushing) {
    // A line that stands for itself alone needs no count.
    if (m_untold == 1 && !flushing) {
        m_sink(m_latest);
    } else {
        m_sink(m_latest + " (" + std::to_string(m_untold) + (m_untold == 1 ? " time" : " times") + " since the last such line)");
    }
    m_untold = 0;
}

}  // namespace server
