// The kestrune-server executable flooded with connections on loopback: beyond its cap, or beyond
// one peer address's share, it closes new connections at once, without descriptors it pauses its
// accepting, each storm costs the log a line, the connections it already holds (and another
// peer's new ones) are served throughout, once the flood is gone new connections are served
// again, and near its cap it closes idle connections sooner.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "server/http/LoopbackClient.h"
#include "tests/support/GameServerProcess.h"

namespace server {
namespace {

constexpr int kFlood = 150;
constexpr auto kLogWait = std::chrono::seconds(5);  // for what the server does by itself soon

std::size_t Occurrences(const std::string& text, std::string_view marker) {
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++count;
    return count;
}

bool WaitForLog(const GameServerProcess& server, std::string_view marker) {
    const auto deadline = std::chrono::steady_clock::now() + kLogWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (server.Log().find(marker) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Idle connections from `from` (127.0.0.1 unless told).
std::vector<LoopbackClient> Flood(std::uint16_t port, int count = kFlood, std::string_view from = {}) {
    std::vector<LoopbackClient> clients;
    for (int i = 0; i < count; ++i) {
        auto client = LoopbackClient::Connect(port, "127.0.0.1", std::chrono::seconds(5), from);
        if (client) clients.push_back(std::move(client).value());
    }
    return clients;
}

// How many of clients get an answer to a request; the others must find their connection closed.
int Served(std::vector<LoopbackClient>& clients) {
    int served = 0;
    for (LoopbackClient& client : clients) {
        const auto reply = client.Get("/kestrune/readRankList.php?id=flood&option=2");
        if (reply && reply->status == 200) ++served;
        else EXPECT_TRUE(client.ServerClosed());
    }
    return served;
}

class ConnectionFloodTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& options) {
        m_server.emplace(KESTRUNE_SERVER_EXE, options);
        ASSERT_TRUE(m_server->Running()) << m_server->Log();
        auto client = LoopbackClient::Connect(Port());
        ASSERT_TRUE(client) << client.error();
        m_kept.emplace(std::move(client).value());
        // Every store connection has done its first work: it holds all the files it will need.
        for (int i = 0; i < 8; ++i) ExpectKeptConnectionServed();
    }

    std::uint16_t Port() const { return static_cast<std::uint16_t>(m_server->Port()); }

    void ExpectKeptConnectionServed() {
        const auto login = m_kept->Get("/kestrune/loginAccount.php?id=kept&ver=1.0.0&count=1&device=android");
        ASSERT_TRUE(login) << login.error();
        EXPECT_EQ(login->body, "0|0");
        const auto board = m_kept->Get("/kestrune/readRankList.php?id=kept&option=0");
        ASSERT_TRUE(board) << board.error();
        EXPECT_TRUE(board->body.starts_with("1001|")) << board->body;
    }

    // Once the server has seen the flood's connections close, which takes it a moment.
    void ExpectNewConnectionServed() {
        const auto deadline = std::chrono::steady_clock::now() + kLogWait;
        Result<HttpReply> reply = Result<HttpReply>::Fail("not tried");
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            auto fresh = LoopbackClient::Connect(Port());
            ASSERT_TRUE(fresh) << fresh.error();
            reply = fresh->Get("/kestrune/readRankList.php?id=fresh&option=1");
        }
        ASSERT_TRUE(reply) << reply.error() << "\n" << m_server->Log();
        EXPECT_EQ(reply->status, 200);
    }

    std::optional<GameServerProcess> m_server;
    std::optional<LoopbackClient> m_kept;  // the keep-alive connection opened before any flood
};

TEST_F(ConnectionFloodTest, BeyondTheCapNewConnectionsAreClosedAndTheOpenOnesServed) {
    constexpr int kCap = 4;
    Start({"--max-connections", std::to_string(kCap)});
    EXPECT_NE(m_server->Log().find("at most 4 connections"), std::string::npos) << m_server->Log();

    std::vector<LoopbackClient> flood = Flood(Port());
    ASSERT_EQ(flood.size(), static_cast<std::size_t>(kFlood));
    EXPECT_EQ(Served(flood), kCap - 1) << "the kept connection holds the cap's last place";
    ExpectKeptConnectionServed();
    ASSERT_TRUE(WaitForLog(*m_server, "refused a connection"));
    EXPECT_EQ(Occurrences(m_server->Log(), "refused a connection"), 1U) << m_server->Log();

    flood.clear();
    ExpectNewConnectionServed();
}

TEST_F(ConnectionFloodTest, BeyondOnePeersShareItsNewConnectionsAreClosedAndAnotherPeersServed) {
    constexpr int kPerPeer = 5;
    Start({"--max-connections", "1000", "--max-connections-per-peer", std::to_string(kPerPeer)});

    std::vector<LoopbackClient> flood = Flood(Port());
    ASSERT_EQ(flood.size(), static_cast<std::size_t>(kFlood));
    EXPECT_EQ(Served(flood), kPerPeer - 1) << "the kept connection, from the same address, holds the share's last place";
    ExpectKeptConnectionServed();

    // A second address has a share of its own, all of it free.
    std::vector<LoopbackClient> other = Flood(Port(), kPerPeer, "127.0.0.2");
    ASSERT_EQ(other.size(), static_cast<std::size_t>(kPerPeer));
    EXPECT_EQ(Served(other), kPerPeer) << m_server->Log();
    ASSERT_TRUE(WaitForLog(*m_server, "refused a connection from 127.0.0.1"));
    EXPECT_EQ(Occurrences(m_server->Log(), "refused a connection"), 1U) << m_server->Log();

    flood.clear();
    ExpectNewConnectionServed();
}

// Above 90 % of a cap of 20 (19 open), an idle connection is closed after 1 s, not the usual 10 s,
// the probe that made it so and those idle before alike.
TEST_F(ConnectionFloodTest, NearTheCapIdleConnectionsAreClosedSooner) {
    struct Case {
        int idle;  // connections opened beside the kept one and the probe
        bool closedSoon;
    };
    for (const Case& tried : {Case{4, false}, Case{17, true}}) {
        Start({"--max-connections", "20"});
        std::vector<LoopbackClient> flood = Flood(Port(), tried.idle);
        ASSERT_EQ(flood.size(), static_cast<std::size_t>(tried.idle));
        auto probe = LoopbackClient::Connect(Port(), "127.0.0.1", std::chrono::seconds(3));
        ASSERT_TRUE(probe) << probe.error();
        const auto reply = probe->Get("/kestrune/readRankList.php?id=probe&option=1");
        ASSERT_TRUE(reply) << reply.error();
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(probe->ServerClosed(), tried.closedSoon) << tried.idle << " idle beside it";
        if (tried.closedSoon) {
            // Closed at the server's next check of the idle, a second apart; a loaded machine may
            // take a few of them.
            bool closed = false;
            for (int wait = 0; wait < 10 && !closed; ++wait) closed = flood.front().ServerClosed();
            EXPECT_TRUE(closed) << "idle since before the server was crowded";
        }
    }
}

TEST_F(ConnectionFloodTest, WithoutDescriptorsItPausesLogsOnceAndRecovers) {
    Start({"--max-connections", "10000"});
    // A few descriptors beyond those it holds now: the flood takes them, then every accept fails.
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/" + std::to_string(m_server->Pid()) + "/fd"),
                                    std::filesystem::directory_iterator());
    const rlimit low{static_cast<rlim_t>(open + 4), static_cast<rlim_t>(open + 4)};
    ASSERT_EQ(::prlimit(m_server->Pid(), RLIMIT_NOFILE, &low, nullptr), 0);

    std::vector<LoopbackClient> flood = Flood(Port());
    ASSERT_TRUE(WaitForLog(*m_server, "accept failed")) << m_server->Log();
    // Long enough for a loop that retries at once to write many thousands of lines.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ExpectKeptConnectionServed();
    const std::string log = m_server->Log();
    EXPECT_EQ(Occurrences(log, "accept failed"), 1U) << log.substr(0, 2000);
    EXPECT_NE(log.find("Too many open files"), std::string::npos) << log.substr(0, 2000);

    flood.clear();
    ExpectNewConnectionServed();
}

}  // namespace
}  // namespace server
