#pragma once
// The window's frame time: the real time since the last frame, capped, so that a stall (a
// window dragged, a breakpoint, a slow disk) is one long frame rather than a leap of game time.

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace platform {

class FrameTimer {
public:
    static constexpr double kLongest = 0.1;         // seconds a frame may take at most
    static constexpr double kFirst = 1.0 / 60;      // the first frame, which has no frame before it

    // Seconds since the previous call.
    double Next() {
        const auto now = std::chrono::steady_clock::now();
        const std::optional<std::chrono::steady_clock::time_point> last = std::exchange(m_last, now);
        if (!last) return kFirst;
        return std::clamp(std::chrono::duration<double>(now - *last).count(), 0.0, kLongest);
    }

private:
    std::optional<std::chrono::steady_clock::time_point> m_last;
};

}  // namespace platform
