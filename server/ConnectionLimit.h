#pragma once
// How many connections a server holds open at once unless told: every connection is a
// descriptor, and the process's descriptor limit (RLIMIT_NOFILE) must also leave room for the
// store's connections, the log and the server's own few.

#include <cstddef>
#include <cstdint>

namespace server {

inline constexpr std::size_t kMostConnections = 1 << 20;  // Linux's own ceiling on a descriptor limit

// Under a descriptor limit of `descriptors`, with `threads` I/O threads (a store connection each).
std::size_t MaxConnectionsWithin(std::uint64_t descriptors, unsigned threads);

// The same under this process's soft limit now.
std::size_t DefaultMaxConnections(unsigned threads);

// How many of maxConnections one peer address may hold unless told: a quarter, so one address
// leaves three quarters to the others, but at least 64, as players behind one NAT (a carrier's,
// a school's) share an address.
std::size_t DefaultMaxConnectionsPerPeer(std::size_t maxConnections);

}  // namespace server
