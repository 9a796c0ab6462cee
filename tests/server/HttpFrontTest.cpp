// The HTTP front on real loopback sockets, with a handler of the test's own: keep-alive, limits,
// deadlines, refusals and the graceful stop.

#include <gtest/gtest.h>

#include <csignal>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"
#include "server/http/LoopbackClient.h"

namespace server {
namespace {

// Runs a real server on a loopback port and talks to it through blocking clients, so framing,
// timeouts and shutdown are exercised over actual sockets. The handler notes each target and
// answers at once, or parks the reply callback in m_later for the test's thread to call. Server
// threads and the test share m_targets and m_later under m_lock. A test calls Start before
// Connect, which needs the port, and WaitForLater before AnswerLater, which needs a parked
// callback.
class HttpFrontTest : public ::testing::Test {
protected:
    // Answers "seen TARGET" at once, except that "/kestrune/later" is answered by AnswerLater.
    void Start(HttpOptions options = {}) {
        // Port 0 lets the system pick a free port, so a run cannot collide with another one;
        // Connect asks the server which port it got.
        options.port = 0;
        options.threads = 2;
        auto started = HttpServer::Start(options, [this](const HttpRequest& request, Respond respond) {
            const std::string_view target = request.target;
            const std::lock_guard guard(m_lock);
            m_targets.emplace_back(target);
            if (target == "/kestrune/later") {
                // Returning without calling respond leaves the request open. The callback can be
                // kept past this call and used from another thread.
                m_later = std::move(respond);
                m_arrived.notify_all();
                return;
            }
            respond({200, "seen " + std::string(target)});
        });
        ASSERT_TRUE(started) << started.error();
        m_server = std::move(started).value();
    }

    LoopbackClient Connect() {
        auto client = LoopbackClient::Connect(m_server->Port());
        // gtest's ASSERT macros return from a void function, so a helper that returns a value has
        // to use EXPECT.
        EXPECT_TRUE(client) << client.error();
        return std::move(client).value();
    }

    void WaitForLater() {
        std::unique_lock lock(m_lock);
        // The predicate looks at m_later itself, so a request that arrived before the wait began
        // is not missed, and a spurious wake-up does not end the wait.
        m_arrived.wait(lock, [this] { return static_cast<bool>(m_later); });
    }

    void AnswerLater(std::string body) {
        Respond respond;
        {
            const std::lock_guard guard(m_lock);
            // Taken out under the lock but called after it is released, so the handler can lock
            // m_lock while this reply is being sent.
            respond = std::move(m_later);
        }
        respond({200, std::move(body)});  // from the test's thread, as a store's writer would
    }

    std::mutex m_lock;
    std::condition_variable m_arrived;  // m_later was set
    std::vector<std::string> m_targets;  // guarded by m_lock
    Respond m_later;                     // guarded by m_lock
    // Declared last, hence destroyed first: the handler uses the lock, the condition variable and
    // the vectors above, which must outlive the server.
    std::unique_ptr<HttpServer> m_server;
};

TEST_F(HttpFrontTest, KeepsAConnectionAliveAcrossRequests) {
    Start();
    LoopbackClient client = Connect();
    for (const char* target : {"/kestrune/a?x=1", "/kestrune/b", "/kestrune/c?y=%20"}) {
        const auto reply = client.Get(target);
        ASSERT_TRUE(reply) << reply.error();
        EXPECT_EQ(reply->status, 200);
        // The target reaches the handler with its query and percent-encoding untouched, so the
        // third reply reads "seen /kestrune/c?y=%20".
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
        // Whether the server ends the connection after its reply.
        bool closes;
    };
    // The POST is complete and its length known, so the connection can go on. The 413 is decided
    // from the declared 5000 bytes, as no body is sent. The 2000-character target and header both
    // pass the 1024-byte limit. HTTP/1.0 closes by default, so even the good request ends its
    // connection.
    const Case cases[] = {
        {"POST /kestrune/a HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, false},
        {"GET /kestrune/" + std::string(2000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 431, true},
        {"GET /kestrune/a HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(2000, 'b') + "\r\n\r\n", 431, true},
        {"GET /kestrune/a HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", 413, true},
        {"NOT HTTP AT ALL\r\n\r\n", 400, true},
        {"GET /kestrune/a HTTP/1.0\r\n\r\n", 200, true},
    };
    for (const Case& each : cases) {
        // A new connection for each case, because a closing reply leaves the old one unusable.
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
    // The request line below arrives without the blank line that ends the headers, so the timeout
    // has to cover a request half sent, and the handler must not see it.
    options.requestTimeout = std::chrono::milliseconds(100);
    Start(options);
    LoopbackClient idle = Connect();
    ASSERT_TRUE(idle.Send("GET /kestrune/slow HTTP/1.1\r\n"));  // a request that never ends
    EXPECT_TRUE(idle.ServerClosed());
    EXPECT_TRUE(m_targets.empty());
}

TEST_F(HttpFrontTest, AnswersFromAnotherThreadOnTheSameConnection) {
    Start();
    LoopbackClient client = Connect();
    ASSERT_TRUE(client.Send("GET /kestrune/later HTTP/1.1\r\nHost: x\r\n\r\n"));
    WaitForLater();
    AnswerLater("answered later");
    const auto later = client.ReadReply();
    ASSERT_TRUE(later) << later.error();
    EXPECT_EQ(later->body, "answered later");
    EXPECT_TRUE(later->keepAlive);
    // A second request on the same client shows that the connection went back to reading after the
    // delayed reply.
    EXPECT_EQ(client.Get("/kestrune/next")->body, "seen /kestrune/next");
}

TEST_F(HttpFrontTest, StopFinishesTheReplyInFlightAndClosesIdleConnections) {
    Start();
    // Kept now, to try the same port again once the server has stopped.
    const std::uint16_t port = m_server->Port();
    LoopbackClient idle = Connect();
    ASSERT_TRUE(idle.Get("/kestrune/warm-up"));  // now waiting for its next request
    LoopbackClient busy = Connect();
    ASSERT_TRUE(busy.Send("GET /kestrune/later HTTP/1.1\r\nHost: x\r\n\r\n"));
    WaitForLater();

    // Stop runs on its own thread because it waits for the parked reply, and that reply comes from
    // this thread two lines down.
    std::thread stopper([this] { m_server->Stop(); });
    // Seeing the idle connection close first proves the stop has begun before the last reply is
    // given, which is why that reply must announce a close.
    EXPECT_TRUE(idle.ServerClosed()) << "an idle connection is closed at once";
    AnswerLater("the last reply");
    stopper.join();
    // Read after Stop has returned, so the reply must have been sent in full by then.
    const auto reply = busy.ReadReply();
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->body, "the last reply");
    EXPECT_FALSE(reply->keepAlive) << "the last reply says the connection closes";
    EXPECT_TRUE(busy.ServerClosed());
    EXPECT_FALSE(LoopbackClient::Connect(port)) << "nothing listens after a stop";
}

TEST_F(HttpFrontTest, ATerminationSignalEndsWait) {
    Start();
    const std::uint16_t port = m_server->Port();
    // Must come before the raise: the default action of SIGTERM would end the whole test process.
    m_server->StopOnSignals();
    std::raise(SIGTERM);
    m_server->Wait();  // returns only because the signal asked for a stop
    EXPECT_FALSE(LoopbackClient::Connect(port));
}

TEST(HttpFrontStartTest, ReportsWhyItCannotListen) {
    HttpOptions options;
    options.address = "localhost";  // a name, not an address: no lookups here
    // An empty handler will do here, since the address is refused before a request could arrive.
    EXPECT_EQ(HttpServer::Start(options, {}).error(), "not an IP address: localhost");

    options.address = "127.0.0.1";
    options.port = 0;
    const auto ignore = [](const HttpRequest&, Respond respond) { respond({}); };
    auto first = HttpServer::Start(options, ignore);
    ASSERT_TRUE(first);
    // The first server stays alive and holds this port, so the second one asks for a port already
    // in use.
    options.port = first.value()->Port();
    const auto second = HttpServer::Start(options, ignore);
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().find("cannot listen on 127.0.0.1:" + std::to_string(options.port)), std::string::npos) << second.error();
}

}  // namespace
}  // namespace server
