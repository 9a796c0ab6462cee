/*
 * Counts connections per peer address under one 16-byte IPv6 key, so both spellings of an IPv4
 * client share a count.
 */
#include "server/http/PeerCounts.h"

namespace server {

namespace net = boost::asio;

namespace {

net::ip::address_v6::bytes_type KeyOf(const net::ip::address& peer) {
    const net::ip::address counted = PeerAddress(peer);
    if (counted.is_v4()) return net::ip::make_address_v6(net::ip::v4_mapped, counted.to_v4()).to_bytes();
    return counted.to_v6().to_bytes();
}

}  // namespace

net::ip::address PeerAddress(const net::ip::address& seen) {
    if (seen.is_v6() && seen.to_v6().is_v4_mapped()) return net::ip::make_address_v4(net::ip::v4_mapped, seen.to_v6());
    return seen;
}

bool PeerCounts::TryAdd(const net::ip::address& peer) {
    std::size_t& count = m_counts[KeyOf(peer)];
    // A refusal needs a count of at least the limit, which is above 0 here, so the entry that
    // operator[] may have just created never stays behind at zero.
    if (m_mostPerPeer != 0 && count >= m_mostPerPeer) return false;
    ++count;
    return true;
}

void PeerCounts::Remove(const net::ip::address& peer) {
    const auto found = m_counts.find(KeyOf(peer));
    if (found == m_counts.end()) return;
    // Erasing at zero keeps the map from growing with every address ever seen.
    if (--found->second == 0) m_counts.erase(found);
}

std::size_t PeerCounts::Of(const net::ip::address& peer) const {
    const auto found = m_counts.find(KeyOf(peer));
    return found == m_counts.end() ? 0 : found->second;
}

}  // namespace server
