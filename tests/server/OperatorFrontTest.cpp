// The operator's paths through the real HTTP front: /healthz follows the store, /metrics counts
// what was served, and neither is served where it should not be (to a peer that is not
// loopback, on a game listener when they have their own, or the game on theirs).

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <optional>
#include <string>

#include "server/OpenStore.h"
#include "server/pg/Pg.h"
#include "server/sqlite/Sqlite.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

// Exercises the operator's paths in two settings. The parameterized tests use the server that
// ServerTest starts and reach around it: RenameSettings changes the database over a connection of
// its own, so the running server meets the change in its store. FrontRolesTest instead builds one
// store, service and front, and Listen starts HTTP servers that share them and differ in role or
// address. Status then asks one of those servers for a path over a new connection, and the status
// code tells whether that role serves it to that peer.
class OperatorFrontTest : public ServerTest {
protected:
    // Renames the table the health check reads, as a store whose tables are gone or locked away.
    void RenameSettings(const std::string& from, const std::string& to) {
        const std::string sql = "ALTER TABLE " + from + " RENAME TO " + to;
        const StoreChoice& choice = m_place->choice();
        if (choice.pgConninfo) {
            auto connection = pg::Connection::Open(*choice.pgConninfo, {});
            ASSERT_TRUE(connection) << connection.error();
            ASSERT_TRUE(connection.value()->RunScript(sql));
            return;
        }
        auto database = sqlite::Database::Open(choice.sqlitePath);
        ASSERT_TRUE(database) << database.error();
        ASSERT_TRUE(database->Execute(sql.c_str()));
    }
};

// The newline is part of what is sought, so a line ending in "} 1" is not found in one ending in
// "} 12". The start is not anchored.
bool Has(const std::string& text, const std::string& line) { return text.find(line + '\n') != std::string::npos; }

TEST_P(OperatorFrontTest, HealthFollowsTheStore) {
    EXPECT_EQ(Get("/healthz").status, 200);
    // The server keeps running through both renames, so the last request shows that it recovers
    // without a restart.
    RenameSettings("settings", "settings_away");
    const HttpReply down = Get("/healthz");
    EXPECT_EQ(down.status, 503);
    // rfind from position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(down.body.rfind("store unavailable: ", 0), 0U) << down.body;  // then the store's reason
    RenameSettings("settings_away", "settings");
    const HttpReply up = Get("/healthz");
    EXPECT_EQ(up.status, 200);
    EXPECT_EQ(up.body, "ok\n");
}

TEST_P(OperatorFrontTest, MetricsCountRequestsErrorsLatenciesCommitsAndConnections) {
    Login("m1");
    Login("m2");
    // One refused request must show up twice below: in the endpoint's request count and in its
    // errors of class "client".
    EXPECT_EQ(Get("/kestrune/UpdateRank.php?id=m1&player=9").status, 400);
    // A path that is no endpoint is counted under "other", so unknown paths add no labels of their
    // own.
    EXPECT_EQ(Get("/nowhere").status, 404);
    const HttpReply metrics = Get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    const std::string& text = metrics.body;
    EXPECT_TRUE(Has(text, "# TYPE kestrune_requests_total counter")) << text;
    EXPECT_TRUE(Has(text, "kestrune_requests_total{endpoint=\"loginAccount.php\"} 2")) << text;
    EXPECT_TRUE(Has(text, "kestrune_requests_total{endpoint=\"UpdateRank.php\"} 1")) << text;
    // An endpoint nobody has called is still listed, with 0.
    EXPECT_TRUE(Has(text, "kestrune_requests_total{endpoint=\"readRankList.php\"} 0")) << text;
    EXPECT_TRUE(Has(text, "kestrune_requests_total{endpoint=\"other\"} 1")) << text;
    EXPECT_TRUE(Has(text, "kestrune_request_errors_total{endpoint=\"UpdateRank.php\",class=\"client\"} 1")) << text;
    EXPECT_TRUE(Has(text, "kestrune_request_errors_total{endpoint=\"loginAccount.php\",class=\"server\"} 0")) << text;
    EXPECT_TRUE(Has(text, "kestrune_request_duration_seconds_bucket{endpoint=\"loginAccount.php\",le=\"+Inf\"} 2")) << text;
    EXPECT_TRUE(Has(text, "kestrune_request_duration_seconds_count{endpoint=\"loginAccount.php\"} 2")) << text;
    EXPECT_TRUE(Has(text, "# TYPE kestrune_store_commit_duration_seconds histogram")) << text;
    // Checks for "not zero" rather than a number, because preparing the store may commit too.
    EXPECT_FALSE(Has(text, "kestrune_store_commit_duration_seconds_count 0")) << "two logins committed\n" << text;
    // The one connection is the harness's own client, which is asking for the metrics.
    EXPECT_TRUE(Has(text, "kestrune_open_connections 1")) << text;

    // Buckets only grow with their bound, and the last holds every request.
    const std::string prefix = "kestrune_request_duration_seconds_bucket{endpoint=\"loginAccount.php\",le=\"";
    double previous = 0;
    // Searching again from at + 1 moves past the current match. The value starts two characters
    // after the closing brace, and stod stops at the line's end.
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const double count = std::stod(text.substr(text.find("} ", at) + 2));
        EXPECT_GE(count, previous) << text.substr(at, 100);
        previous = count;
    }
    // Also proves that the loop found buckets: with no match, previous would still be 0.
    EXPECT_EQ(previous, 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, OperatorFrontTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

// This machine's first IPv4 address that is not loopback, if it has one.
std::optional<std::string> OutsideAddress() {
    ifaddrs* list = nullptr;
    // A failure here gives the same answer as having no such address, and the test that asks is
    // skipped.
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (const ifaddrs* each = list; each != nullptr && !found; each = each->ifa_next) {
        // An interface may be listed without an address, so the pointer is checked before the
        // family is read.
        if (each->ifa_addr == nullptr || each->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(each->ifa_addr);
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN];
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) found = text;
    }
    ::freeifaddrs(list);
    // The text was copied into the string, so it outlives the freed list.
    return found;
}

// Listeners over one embedded store, in the roles a test names.
class FrontRolesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        m_place = StorePlace::Create(StoreKind::Sqlite, reason);
        ASSERT_TRUE(m_place) << reason;
        auto opened = OpenStore(m_place->choice(), StoreUse::Serve, 1);
        ASSERT_TRUE(opened) << opened.error();
        m_store = std::move(opened).value();
        m_service = std::make_unique<GameService>(*m_store);
        // The open-connection count is a fixed 0, since these tests look at status codes and not
        // at the metrics' values.
        m_front = std::make_unique<ServerFront>(*m_service, *m_store, m_metrics, [] { return std::size_t{0}; });
    }

    // Port 0 lets the system pick a free port, so two listeners can run side by side. A failed
    // start fails the test and returns null, which callers check before use.
    std::unique_ptr<HttpServer> Listen(FrontRole role, const std::string& address = "127.0.0.1") {
        HttpOptions options;
        options.address = address;
        options.port = 0;
        options.threads = 1;
        auto started = HttpServer::Start(options, m_front->Handler(role));
        EXPECT_TRUE(started) << started.error();
        return started ? std::move(started).value() : nullptr;
    }

    // Returns -1 when connecting or asking fails. No HTTP status has that value, so a broken
    // connection cannot pass for an expected 404.
    static int Status(const HttpServer& server, const std::string& target, const std::string& address = "127.0.0.1") {
        auto client = LoopbackClient::Connect(server.Port(), address);
        if (!client) return -1;
        const auto reply = client->Get(target);
        return reply ? reply->status : -1;
    }

    // Members are destroyed in reverse order: the front goes before the service, metrics and store
    // it was built on, and the store goes before StorePlace removes its folder.
    std::unique_ptr<StorePlace> m_place;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GameService> m_service;
    Metrics m_metrics;
    std::unique_ptr<ServerFront> m_front;
};

constexpr const char* kGameRequest = "/kestrune/loginAccount.php?id=r&ver=1.0.0&count=1&device=android";

TEST_F(FrontRolesTest, AnOperatorListenerServesTheOperatorsPathsAndTheGameListenerNoLonger) {
    const auto game = Listen(FrontRole::Game);
    const auto watch = Listen(FrontRole::Operator);
    ASSERT_TRUE(game && watch);
    EXPECT_EQ(Status(*game, kGameRequest), 200);
    EXPECT_EQ(Status(*game, "/metrics"), 404);
    EXPECT_EQ(Status(*game, "/healthz"), 404);
    EXPECT_EQ(Status(*watch, "/metrics"), 200);
    EXPECT_EQ(Status(*watch, "/healthz"), 200);
    // The game listener answered this same request with 200, so the role makes the difference.
    EXPECT_EQ(Status(*watch, kGameRequest), 404);
}

TEST_F(FrontRolesTest, OnTheGameListenerOnlyLoopbackPeersReachTheOperatorsPaths) {
    const std::optional<std::string> outside = OutsideAddress();
    if (!outside) GTEST_SKIP() << "this machine has no address but loopback";
    // Bound to all IPv4 addresses, one listener can be reached by loopback and by the outside
    // address.
    const auto both = Listen(FrontRole::GameAndLoopbackOperator, "0.0.0.0");
    ASSERT_TRUE(both);
    for (const char* path : {"/metrics", "/healthz"}) {
        EXPECT_EQ(Status(*both, path, "127.0.0.1"), 200) << path;
        EXPECT_EQ(Status(*both, path, *outside), 404) << path << " from " << *outside;
    }
    // The outside peer does get the game, so the 404s above come from the path and not from the
    // peer being shut out.
    EXPECT_EQ(Status(*both, kGameRequest, *outside), 200);
}

}  // namespace
}  // namespace server::testing
