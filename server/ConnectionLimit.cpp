#include "server/ConnectionLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace server {

namespace {

// A SQLite reader holds its file, the write-ahead log and the shared index; a PostgreSQL
// connection a socket, and a second one for a moment while it reconnects. The writer, the
// lock file, the standard streams, the listener and the event loop's own take the rest.
constexpr std::uint64_t kDescriptorsPerThread = 4;
constexpr std::uint64_t kDescriptorsBeside = 32;
constexpr std::size_t kFewestPerPeer = 64;

}  // namespace

std::size_t MaxConnectionsWithin(std::uint64_t descriptors, unsigned threads) {
    const std::uint64_t reserved = kDescriptorsBeside + kDescriptorsPerThread * threads;
    const std::uint64_t left = descriptors > reserved ? descriptors - reserved : 1;
    return static_cast<std::size_t>(std::min<std::uint64_t>(left, kMostConnections));
}

std::size_t DefaultMaxConnections(unsigned threads) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return MaxConnectionsWithin(kMostConnections, threads);
    return MaxConnectionsWithin(limit.rlim_cur, threads);
}

std::size_t DefaultMaxConnectionsPerPeer(std::size_t maxConnections) { return std::max(maxConnections / 4, kFewestPerPeer); }

}  // namespace server
