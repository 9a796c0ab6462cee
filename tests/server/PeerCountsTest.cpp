// Connections counted per peer address: an IPv4-mapped IPv6 address is the IPv4 address it
// carries, a peer at its share is refused while another is not, and a place freed is free again.

#include "server/http/PeerCounts.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

namespace ip = boost::asio::ip;

TEST(PeerCountsTest, AnIpv4MappedAddressIsTheIpv4AddressItCarries) {
    struct Case {
        std::string seen;
        std::string counted;
    };
    for (const Case& tried : {Case{"::ffff:127.0.0.1", "127.0.0.1"}, Case{"::ffff:203.0.113.9", "203.0.113.9"},
                              Case{"203.0.113.9", "203.0.113.9"}, Case{"2001:db8::1", "2001:db8::1"}, Case{"::1", "::1"}}) {
        EXPECT_EQ(PeerAddress(ip::make_address(tried.seen)).to_string(), tried.counted) << tried.seen;
    }
}

TEST(PeerCountsTest, APeerAtItsShareIsRefusedWhileAnotherIsNot) {
    PeerCounts counts(2);
    const ip::address v4 = ip::make_address("198.51.100.7");
    const ip::address mapped = ip::make_address("::ffff:198.51.100.7");
    const ip::address other = ip::make_address("2001:db8::7");
    EXPECT_TRUE(counts.TryAdd(v4));
    EXPECT_TRUE(counts.TryAdd(mapped));
    EXPECT_FALSE(counts.TryAdd(v4)) << "the mapped address took the same share";
    EXPECT_FALSE(counts.TryAdd(mapped));
    EXPECT_EQ(counts.Of(v4), 2U);
    EXPECT_TRUE(counts.TryAdd(other));
    counts.Remove(mapped);
    EXPECT_EQ(counts.Of(v4), 1U);
    EXPECT_TRUE(counts.TryAdd(v4)) << "a place freed is free again";
}

TEST(PeerCountsTest, NoLimitWhenTheShareIsZero) {
    PeerCounts counts(0);
    const ip::address peer = ip::make_address("127.0.0.1");
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(counts.TryAdd(peer)) << i;
    EXPECT_EQ(counts.Of(peer), 1000U);
}

}  // namespace
}  // namespace server
