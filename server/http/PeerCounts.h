#pragma once
// How many connections each peer address holds, so that one address cannot take every place the
// server has. An IPv4-mapped IPv6 address (what a dual-stack listener sees of an IPv4 client)
// counts as the IPv4 address it carries. Not thread-safe: its owner guards it.

#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <map>

namespace server {

// The address a peer is counted by: the IPv4 address inside an IPv4-mapped one, else itself.
boost::asio::ip::address PeerAddress(const boost::asio::ip::address& seen);

class PeerCounts {
public:
    explicit PeerCounts(std::size_t mostPerPeer) : m_mostPerPeer(mostPerPeer) {}  // 0: no limit

    // Counts one more connection from peer, unless it holds the most allowed already.
    bool TryAdd(const boost::asio::ip::address& peer);
    void Remove(const boost::asio::ip::address& peer);  // one that TryAdd counted
    std::size_t Of(const boost::asio::ip::address& peer) const;

private:
    const std::size_t m_mostPerPeer;
    std::map<boost::asio::ip::address_v6::bytes_type, std::size_t> m_counts;  // keyed in IPv6 form; peers with none absent
};

}  // namespace server
