// The login's record and verdicts, and the report endpoints' log, over HTTP on both stores.

#include <gtest/gtest.h>

#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

using LoginTest = ServerTest;

// Sends logins and reports over HTTP, then reads back through Show what the store kept. A login
// creates the account or updates its version, counter, device kind and last sighting, and its
// reply is "0|" plus a verdict: 0 to go on, 999 for a client below the minimum version, 1000 for a
// blocked account. Operator commands run through Admin, which gives 0 on success and 1 when it
// refuses. Times are exact because the test clock moves through Advance.
TEST_P(LoginTest, RecordsTheDeviceAndKeepsTheFirstSighting) {
    EXPECT_EQ(Login("dev-a", "1.0.0", 999), "0|0");
    // Taken before the clock moves, so it equals the time stored by the login above.
    const std::int64_t first = Now();
    Advance(60'000);
    // Written out as a raw query so that the device kind changes along with the version and the
    // counter.
    EXPECT_EQ(Body("/kestrune/loginAccount.php?id=dev-a&ver=1.0.3&count=1001&device=ios"), "0|0");

    const auto account = Show("dev-a");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->clientVersion, "1.0.3");
    EXPECT_EQ(account->counter, 1001);
    EXPECT_EQ(account->deviceKind, "ios");
    EXPECT_EQ(account->firstSeenMs, first);
    EXPECT_EQ(account->lastSeenMs, first + 60'000);
    EXPECT_FALSE(account->blocked);
}

TEST_P(LoginTest, AnswersTheVerdictsAnOperatorSets) {
    struct Case {
        const char* minimum;  // nullptr: none set
        bool blocked;
        const char* client;
        const char* reply;
    };
    const Case cases[] = {
        {nullptr, false, "1.0.0", "0|0"},
        {"1.2.0", false, "1.0.0", "0|999"},
        {"1.2.0", false, "1.1.9", "0|999"},
        {"1.2.0", false, "1.2.0", "0|0"},
        {"1.2.0", false, "1.10.0", "0|0"},  // numbers compare as numbers, not as text
        {"1.2.0", true, "1.0.0", "0|999"},  // an update comes first: the new client may be unblocked
        {"1.2.0", true, "1.2.0", "0|1000"},
        {"0.0.0", true, "0.0.1", "0|1000"},
    };
    // The account has to exist before it can be blocked or unblocked.
    Login("dev-v");
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string("minimum ") + (each.minimum ? each.minimum : "none") + ", client " + each.client);
        // A minimum cannot be taken back here, so the case without one has to come first; later
        // cases replace the value.
        if (each.minimum) {
            ASSERT_EQ(Admin(AdminAction::MinimumVersion, each.minimum), 0);
        }
        // Set or cleared in each case, so a block does not carry over from the case before.
        ASSERT_EQ(Admin(each.blocked ? AdminAction::Block : AdminAction::Unblock, "dev-v"), 0);
        EXPECT_EQ(Login("dev-v", each.client), each.reply);
    }
}

TEST_P(LoginTest, BlockingNeedsAnExistingAccount) {
    // Blocking an unknown device is refused, and does not create the account on the way.
    EXPECT_EQ(Admin(AdminAction::Block, "never-seen"), 1);
    EXPECT_FALSE(Show("never-seen"));
    // A version needs three numbers. Had "1.2" been stored, the 1.0.0 login below would be told
    // 999.
    EXPECT_EQ(Admin(AdminAction::MinimumVersion, "1.2"), 1);
    EXPECT_EQ(Login("dev-x", "1.0.0"), "0|0");  // the refused version was not stored
}

using ReportTest = ServerTest;

TEST_P(ReportTest, EachReportIsLoggedWithItsTimeAndValues) {
    struct Case {
        const char* query;
        ReportKind kind;
        std::optional<std::int32_t> type;
        // From money or stage, whichever the endpoint takes; nullopt where the query has no such
        // value.
        std::optional<std::int32_t> value;
    };
    // A negative amount of money is a valid report and is stored with its sign.
    const Case cases[] = {
        {"updateMoney.php?id=dev-r&type=0&money=250", ReportKind::Money, 0, 250},
        {"updateMoney.php?id=dev-r&type=2&money=-10", ReportKind::Money, 2, -10},
        {"updateAttendance.php?id=dev-r", ReportKind::Attendance, std::nullopt, std::nullopt},
        {"updateADS.php?id=dev-r&type=3", ReportKind::Ads, 3, std::nullopt},
        {"updateinterADS.php?id=dev-r", ReportKind::InterstitialAds, std::nullopt, std::nullopt},
        {"updatePlay.php?id=dev-r&type=0&stage=12", ReportKind::Play, 0, 12},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Body(std::string("/kestrune/") + each.query), "0|") << each.query;
        // One second between reports gives each its own time, with the first at the clock's
        // starting value.
        Advance(1000);
    }
    const auto account = Show("dev-r");
    // No login came before, so the first report itself created the account.
    ASSERT_TRUE(account);
    ASSERT_EQ(account->reportCount, std::ssize(cases));
    ASSERT_EQ(account->recentReports.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // With six reports, case 0 is found at index 5 and case 5 at index 0.
        const Report& stored = account->recentReports[std::size(cases) - 1 - i];  // newest first
        SCOPED_TRACE(cases[i].query);
        EXPECT_EQ(stored.kind, cases[i].kind);
        EXPECT_EQ(stored.type, cases[i].type);
        EXPECT_EQ(stored.value, cases[i].value);
        EXPECT_EQ(stored.atMs, 1'700'000'000'000 + 1000 * static_cast<std::int64_t>(i));
    }
}

// Both suites are aliases of the same fixture, but gtest goes by the suite's name, so each needs
// its own instantiation.
INSTANTIATE_TEST_SUITE_P(Stores, LoginTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);
INSTANTIATE_TEST_SUITE_P(Stores, ReportTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
