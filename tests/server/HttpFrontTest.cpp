// The HTTP front on real loopback sockets, with a handler of the test's own: keep-alive, limits,
// deadlines, refusals and the graceful stop.

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"
#include "server/http/LoopbackClient.h"

namespace server {
namespace {

class HttpFrontTest : public ::testing::Test {
protected:
    void Start(HttpOptions options = {}) {
        options.port = 0;
        options.threads = 2;
        auto started = HttpServer::Start(options, [this](std::string_view target) {
            {
                const std::lock_guard guard(m_lock);
                m_targets.emplace_back(target);
            }
            if (const std::shared_future<void>* hold = m_hold.load()) hold->wait();
            return Response{200, "seen " + std::string(target)};
        });
        ASSERT_TRUE(started) << started.error();
        m_server = std::move(started).value();
    }

    LoopbackClient Connect() {
        auto client = LoopbackClient::Connect(m_server->Port());
        EXPECT_TRUE(client) << client.error();
        return std::move(client).value();
    }

    std::mutex m_lock;
    std::vector<std::string> m_targets;     // guarded by m_lock
    std::atomic<const std::shared_future<void>*> m_hold{nullptr};  // when set, the handler waits on it
    std::unique_ptr<HttpServer> m_server;
};

TEST_F(HttpFrontTest, KeepsAConnectionAliveAcrossRequests) {
    Start();
    LoopbackClient client = Connect();
    for (const char* target : {"/kestrune/a?x=1", "/kestrune/b", "/kestrune/c?y=%20"}) {
        const auto reply = client.Get(target);
        ASSERT_TRUE(reply) << reply.error();
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, std::string("seen ") + target);
        EXPECT_TRUE(reply->keepAlive);
    }
    EXPECT_EQ(m_targets.size(), 3U);
}

TEST_F(HttpFrontTest, RefusesWhatIsNotAWellFormedSmallGet) {
    HttpOptions options;
    options.headerLimit = 1024;
    Start(options);
    struct Case {
        std::string request;
        int status;
        bool closes;
    };
    const Case cases[] = {
        {"POST /kestrune/a HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, false},
        {"GET /kestrune/" + std::string(2000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 431, true},
        {"GET /kestrune/a HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(2000, 'b') + "\r\n\r\n", 431, true},
        {"GET /kestrune/a HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", 413, true},
        {"NOT HTTP AT ALL\r\n\r\n", 400, true},
        {"GET /kestrune/a HTTP/1.0\r\n\r\n", 200, true},
    };
    for (const Case& each : cases) {
        LoopbackClient client = Connect();
        const auto reply = client.Exchange(each.request);
        ASSERT_TRUE(reply) << each.request.substr(0, 40) << ": " << reply.error();
        EXPECT_EQ(reply->status, each.status) << each.request.substr(0, 40);
        EXPECT_EQ(!reply->keepAlive, each.closes) << each.request.substr(0, 40);
        if (each.closes) {
            EXPECT_TRUE(client.ServerClosed());
        }
    }
    const std::lock_guard guard(m_lock);
    EXPECT_EQ(m_targets, std::vector<std::string>{"/kestrune/a"}) << "only the well-formed GET reached the handler";
}

TEST_F(HttpFrontTest, ClosesAConnectionThatSendsNothingInTime) {
    HttpOptions options;
    options.requestTimeout = std::chrono::milliseconds(100);
    Start(options);
    LoopbackClient idle = Connect();
    ASSERT_TRUE(idle.Send("GET /kestrune/slow HTTP/1.1\r\n"));  // a request that never ends
    EXPECT_TRUE(idle.ServerClosed());
    EXPECT_TRUE(m_targets.empty());
}

TEST_F(HttpFrontTest, StopFinishesTheReplyInFlightAndClosesIdleConnections) {
    Start();
    const std::uint16_t port = m_server->Port();
    LoopbackClient idle = Connect();
    ASSERT_TRUE(idle.Get("/kestrune/warm-up"));  // now waiting for its next request

    std::promise<void> release;
    const std::shared_future<void> hold = release.get_future().share();
    m_hold = &hold;
    LoopbackClient busy = Connect();
    ASSERT_TRUE(busy.Send("GET /kestrune/in-flight HTTP/1.1\r\nHost: x\r\n\r\n"));
    for (bool held = false; !held; std::this_thread::yield()) {
        const std::lock_guard guard(m_lock);
        held = m_targets.size() == 2;
    }

    std::thread stopper([this] { m_server->Stop(); });
    EXPECT_TRUE(idle.ServerClosed()) << "an idle connection is closed at once";
    release.set_value();
    stopper.join();
    const auto reply = busy.ReadReply();
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->body, "seen /kestrune/in-flight");
    EXPECT_FALSE(reply->keepAlive) << "the last reply says the connection closes";
    EXPECT_FALSE(LoopbackClient::Connect(port)) << "nothing listens after a stop";
}

TEST_F(HttpFrontTest, ATerminationSignalEndsWait) {
    Start();
    const std::uint16_t port = m_server->Port();
    m_server->StopOnSignals();
    std::raise(SIGTERM);
    m_server->Wait();  // returns only because the signal asked for a stop
    EXPECT_FALSE(LoopbackClient::Connect(port));
}

TEST(HttpFrontStartTest, ReportsWhyItCannotListen) {
    HttpOptions options;
    options.address = "localhost";  // a name, not an address: no lookups here
    EXPECT_EQ(HttpServer::Start(options, {}).error(), "not an IP address: localhost");

    options.address = "127.0.0.1";
    options.port = 0;
    auto first = HttpServer::Start(options, [](std::string_view) { return Response{}; });
    ASSERT_TRUE(first);
    options.port = first.value()->Port();
    const auto second = HttpServer::Start(options, [](std::string_view) { return Response{}; });
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find("cannot listen on 127.0.0.1:" + std::to_string(options.port)), std::string::npos) << second.error();
}

}  // namespace
}  // namespace server
