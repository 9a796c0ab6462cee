// Numbered reports over HTTP on both stores: a device sends a report again when it never heard
// the reply, and the server stores it once and answers as it did the first time.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

std::string Money(const std::string& id, const std::string& request) {
    return "/kestrune/updateMoney.php?id=" + id + "&type=0&money=-500" + (request.empty() ? "" : "&req=" + request);
}

// The request numbers of an account's stored reports, oldest first; 0 for a report without one.
std::vector<std::int64_t> StoredNumbers(const AccountView& account) {
    std::vector<std::int64_t> numbers;
    for (auto report = account.recentReports.rbegin(); report != account.recentReports.rend(); ++report) {
        numbers.push_back(report->request.value_or(0));
    }
    return numbers;
}

using ReportRequestTest = ServerTest;

TEST_P(ReportRequestTest, ANumberedReportIsStoredOncePerAccountAndAnsweredAlikeEachTime) {
    struct Case {
        std::string target;
        const char* account;
        std::int64_t stored;  // the number stored, 0 for one without; -1 when nothing is stored
    };
    const Case cases[] = {
        {Money("dev-a", "17"), "dev-a", 17},
        {Money("dev-a", "17"), "dev-a", -1},
        {Money("dev-a", "18"), "dev-a", 18},
        {Money("dev-a", "5"), "dev-a", 5},  // numbers need not arrive in order
        {Money("dev-b", "17"), "dev-b", 17},
        {Money("dev-a", ""), "dev-a", 0},
        {Money("dev-a", ""), "dev-a", 0},
        {"/kestrune/updatePlay.php?id=dev-a&type=0&stage=3&req=18", "dev-a", -1},  // one numbering for all endpoints
        {"/kestrune/updateAttendance.php?id=dev-b&req=9223372036854775807", "dev-b", 9223372036854775807},
        {"/kestrune/updateAttendance.php?id=dev-b&req=9223372036854775807", "dev-b", -1},
        {"/kestrune/updateADS.php?id=dev-b&type=1&req=007", "dev-b", 7},
        {"/kestrune/updateinterADS.php?id=dev-b&req=7", "dev-b", -1},
    };
    std::map<std::string, std::vector<std::int64_t>> expected;
    for (const Case& each : cases) {
        EXPECT_EQ(Body(each.target), "0|") << each.target;
        if (each.stored >= 0) expected[each.account].push_back(each.stored);
    }
    Restart();  // what is stored, not what one process remembers, tells a report sent again
    EXPECT_EQ(Body(Money("dev-a", "17")), "0|");
    for (const auto& [id, numbers] : expected) {
        const auto account = Show(id);
        ASSERT_TRUE(account) << id;
        EXPECT_EQ(account->reportCount, std::ssize(numbers)) << id;
        EXPECT_EQ(StoredNumbers(*account), numbers) << id;
    }
}

TEST_P(ReportRequestTest, OneReportSentOnManyConnectionsAtOnceIsStoredOnce) {
    constexpr int kConnections = 8;
    std::vector<std::thread> senders;
    std::vector<HttpReply> replies(kConnections);
    for (int i = 0; i < kConnections; ++i) {
        senders.emplace_back([this, i, &replies] {
            auto client = LoopbackClient::Connect(Port());
            if (!client) return;
            const Result<HttpReply> reply = client->Get(Money("dev-c", "42"));
            if (reply) replies[static_cast<std::size_t>(i)] = reply.value();
        });
    }
    for (std::thread& sender : senders) sender.join();
    for (const HttpReply& reply : replies) {
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.body, "0|");
    }
    const auto account = Show("dev-c");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->reportCount, 1);
}

// A store written by the schema before reports had numbers, holding one report, that the
// server brings up to date when it starts.
class OlderSchemaTest : public OlderStoreTest {
public:
    OlderSchemaTest() : OlderStoreTest(1, 2, kOlderReport) {}

private:
    static constexpr const char* kOlderReport =
        "INSERT INTO accounts (device_id, created) VALUES ('dev-old', 0); "
        "INSERT INTO reports (account, at, kind, type, value) SELECT id, 5, 'money', 0, 250 FROM accounts WHERE device_id = 'dev-old'";
};

TEST_P(OlderSchemaTest, KeepsItsReportsAndTakesNumberedOnes) {
    EXPECT_EQ(Body(Money("dev-old", "1")), "0|");
    EXPECT_EQ(Body(Money("dev-old", "1")), "0|");
    EXPECT_EQ(Body(Money("dev-old", "")), "0|");
    const auto account = Show("dev-old");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->reportCount, 3);
    EXPECT_EQ(StoredNumbers(*account), (std::vector<std::int64_t>{0, 1, 0}));
    EXPECT_EQ(account->recentReports.back().value, 250);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReportRequestTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);
INSTANTIATE_TEST_SUITE_P(Stores, OlderSchemaTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
