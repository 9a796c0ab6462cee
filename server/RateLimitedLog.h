#pragma once
// Says a failure that can repeat thousands of times a second (accepts without descriptors, a
// store that is restarting) in a line or two: the first at once, then at most one line per
// interval, each with how many times it happened since the line before. Safe from any thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/Log.h"

namespace server {

class RateLimitedLog {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(std::string_view)>;
    using Now = std::function<Clock::time_point()>;

    // Ten seconds: an operator watching the log learns soon enough, and a storm costs six lines a minute.
    static constexpr Clock::duration kInterval = std::chrono::seconds(10);

    explicit RateLimitedLog(Clock::duration interval = kInterval, Sink sink = LogLine, Now now = Clock::now);
    ~RateLimitedLog();  // says the count still untold, so a stop loses none
    RateLimitedLog(const RateLimitedLog&) = delete;
    RateLimitedLog& operator=(const RateLimitedLog&) = delete;

    // One more time it happened; the line names what, and the latest one stands for the rest.
    void Note(std::string_view line);

private:
    void Say(bool flushing);  // with m_lock held

    const Clock::duration m_interval;
    const Sink m_sink;
    const Now m_now;
    std::mutex m_lock;  // guards the three below
    std::optional<Clock::time_point> m_lastSaid;
    std::size_t m_untold = 0;  // times since the last line, the latest included
    std::string m_latest;
};

}  // namespace server
