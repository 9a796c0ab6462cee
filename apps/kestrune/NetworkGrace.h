#pragma once
// The headless runner steps game time far faster than real time, so a reply that a server sends
// at once would otherwise land on whatever frame the machine's speed decides. After each frame
// the runner gives the network a moment of real time instead: a request is answered before the
// next frame whenever its server answers within the grace, so runs against a live server replay
// frame for frame. A server that stays silent costs the grace once per new request; then frames
// go on, and the game sees the silence as it would on a device (its own time-outs count game time).

#include <chrono>
#include <cstddef>

namespace platform {
class HttpClient;
}  // namespace platform

class NetworkGrace {
public:
    static constexpr std::chrono::milliseconds kGrace{2000};

    explicit NetworkGrace(platform::HttpClient& http) : m_http(http) {}

    // Between frames: waits (in real time) until no transfer is pending or the grace is spent.
    void AfterFrame();

private:
    platform::HttpClient& m_http;
    size_t m_pendingBefore = 0;                       // transfers pending after the last frame
    std::chrono::steady_clock::duration m_left{};  // what is left of the grace of the newest request
};
