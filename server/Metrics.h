#pragma once
// What an operator watches, in the Prometheus text format: requests and errors by endpoint,
// request latency and store commit times as histograms, and the open connections. Counting
// takes a few relaxed atomic additions, so any number of threads may count at once.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Counts durations into fixed buckets, from 100 microseconds to 2.5 seconds.
class Histogram {
public:
    static constexpr std::array<double, 14> kBounds = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                       0.025,  0.05,    0.1,    0.25,  0.5,    1,     2.5};

    void Add(std::chrono::nanoseconds took);
    // The _bucket, _sum and _count lines of `name`, with `labels` ("endpoint=\"x\"" or empty).
    void Render(std::string& out, std::string_view name, std::string_view labels) const;

private:
    std::array<std::atomic<std::uint64_t>, kBounds.size() + 1> m_counts{};  // the last: beyond every bound
    std::atomic<std::uint64_t> m_sumNs{0};
};

class Metrics {
public:
    // The endpoints counted one by one: the game's files under /kestrune/, the operator's
    // paths; everything else counts as "other".
    static constexpr std::array<std::string_view, 12> kEndpoints = {
        "loginAccount.php", "UpdateRank.php",  "readRankList.php", "updateName.php", "updateMoney.php", "updateAttendance.php",
        "updateADS.php",    "updateinterADS.php", "updatePlay.php", "healthz",        "metrics",         "other"};

    static std::string_view EndpointOf(std::string_view path);  // one of kEndpoints

    void CountRequest(std::string_view endpoint, int status, std::chrono::nanoseconds took);
    void CountCommit(std::chrono::nanoseconds took) { m_commits.Add(took); }

    std::string Render(std::size_t openConnections) const;

private:
    struct PerEndpoint {
        std::atomic<std::uint64_t> requests{0};
        std::atomic<std::uint64_t> clientErrors{0};  // 4xx: the request was refused
        std::atomic<std::uint64_t> serverErrors{0};  // 5xx: the server or its store failed
        Histogram latency;
    };
    std::array<PerEndpoint, kEndpoints.size()> m_endpoints;
    Histogram m_commits;
};

}  // namespace server
