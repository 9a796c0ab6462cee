/*
 * Writes one stamped line to standard error under a process-wide lock.
 */
#include "server/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {

void LogLine(std::string_view line) {
    static std::mutex lock;  // keeps lines from different threads whole
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The stamp is made before the lock is taken, so neighbouring lines can be slightly out of
    // time order.
    const std::lock_guard guard(lock);
    // A string_view need not end in a zero byte, so its length goes along.
    std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace server
