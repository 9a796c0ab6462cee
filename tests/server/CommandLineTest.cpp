// The command line of kestrune-server and the operator's commands.

#include <gtest/gtest.h>

#include <sstream>

#include "server/AdminCommand.h"
#include "server/CommandLine.h"
#include "server/ConnectionLimit.h"
#include "tests/server/ServerHarness.h"

namespace server {
namespace {

// Checks how argument lists are turned into serve, admin or help requests, how the default
// connection cap is worked out, and what the operator's commands print. The parsing tests give
// ParseCommandLine a list of words, usually a readable line split on whitespace here, and look at
// which alternative of the result it filled or at the exact error text. The admin test skips
// parsing: it fills a store through the game's own requests, then calls RunAdmin directly, once
// for each kind of store. A value with a space inside cannot go through the splitter, since it
// would arrive as two words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(CommandLineTest, ServesOnTheDefaultsUnlessToldOtherwise) {
    const auto defaults = ParseCommandLine({});
    ASSERT_TRUE(defaults);
    const auto& serve = std::get<ServeArguments>(defaults.value());
    EXPECT_EQ(serve.address, "127.0.0.1");
    EXPECT_EQ(serve.port, 8080);
    EXPECT_EQ(serve.threads, 4U);
    EXPECT_EQ(serve.store.sqlitePath, "kestrune.db");
    EXPECT_FALSE(serve.store.pgConninfo);

    // These optionals must stay empty, not hold a number: an empty one means that the operator
    // chose nothing.
    EXPECT_FALSE(serve.maxConnections) << "left to the descriptor limit";
    EXPECT_FALSE(serve.maxConnectionsPerPeer) << "a share of the cap";
    EXPECT_FALSE(serve.metrics) << "the operator's paths on the game's listener";

    // The list is spelled out because the connection string holds a space and must stay one
    // argument. The brackets keep the colons of the IPv6 address apart from the one before the
    // port, and are gone from the parsed address.
    const auto chosen = ParseCommandLine({"--listen", "[::1]:9000", "--pg", "host=db dbname=k", "--threads", "8", "--max-connections", "500",
                                          "--max-connections-per-peer", "0", "--metrics-listen", "10.0.0.5:9100"});
    ASSERT_TRUE(chosen) << chosen.error();
    const auto& other = std::get<ServeArguments>(chosen.value());
    EXPECT_EQ(other.address, "::1");
    EXPECT_EQ(other.port, 9000);
    EXPECT_EQ(other.threads, 8U);
    EXPECT_EQ(other.maxConnections, 500U);
    // Zero is a chosen value here, so the optional is filled; an empty one would not compare equal
    // to 0.
    EXPECT_EQ(other.maxConnectionsPerPeer, 0U) << "0: no limit per peer";
    EXPECT_EQ(other.store.pgConninfo, "host=db dbname=k");
    ASSERT_TRUE(other.metrics);
    EXPECT_EQ(other.metrics->address, "10.0.0.5");
    EXPECT_EQ(other.metrics->port, 9100);
}

TEST(CommandLineTest, ReadsEveryAdminAction) {
    // The second line puts --db after the action and its value, so options are accepted on either
    // side of them.
    const std::pair<const char*, AdminAction> cases[] = {
        {"admin --db x.db block dev-1", AdminAction::Block},
        {"admin unblock dev-1 --db x.db", AdminAction::Unblock},
        {"admin --db x.db min-version 1.2.3", AdminAction::MinimumVersion},
        {"admin --db x.db show dev-1", AdminAction::Show},
    };
    for (const auto& [line, action] : cases) {
        const auto parsed = ParseCommandLine(Words(line));
        ASSERT_TRUE(parsed) << line << ": " << parsed.error();
        const auto& admin = std::get<AdminArguments>(parsed.value());
        EXPECT_EQ(admin.action, action) << line;
        EXPECT_EQ(admin.store.sqlitePath, "x.db") << line;
        EXPECT_EQ(admin.argument, action == AdminAction::MinimumVersion ? "1.2.3" : "dev-1") << line;
    }
}

TEST(CommandLineTest, RefusesWhatItCannotRead) {
    // The messages are compared whole, so rewording one in the parser means changing it here too.
    // An address without a colon gets the short message; one with a colon but an empty host or an
    // unusable port gets the longer one. The limits are tried just outside their ranges: 1048577
    // is one too many for both, while 0 is refused for the total but not per peer.
    const std::pair<const char*, const char*> cases[] = {
        {"--listen 127.0.0.1", "--listen takes ADDRESS:PORT"},
        {"--listen 127.0.0.1:70000", "--listen takes ADDRESS:PORT with a port from 0 to 65535"},
        {"--listen :80", "--listen takes ADDRESS:PORT with a port from 0 to 65535"},
        {"--metrics-listen 9100", "--metrics-listen takes ADDRESS:PORT"},
        {"--metrics-listen 127.0.0.1:x", "--metrics-listen takes ADDRESS:PORT with a port from 0 to 65535"},
        {"--metrics-listen", "--metrics-listen needs a value"},
        {"--threads 0", "--threads takes a number from 1 to 256"},
        {"--max-connections 0", "--max-connections takes a number from 1 to 1048576"},
        {"--max-connections 1048577", "--max-connections takes a number from 1 to 1048576"},
        {"--max-connections many", "--max-connections takes a number from 1 to 1048576"},
        {"--max-connections", "--max-connections needs a value"},
        {"--max-connections-per-peer 1048577", "--max-connections-per-peer takes a number from 0 to 1048576"},
        {"--max-connections-per-peer", "--max-connections-per-peer needs a value"},
        {"--db a.db --pg x", "give either --db or --pg, once"},
        {"--db", "--db needs a value"},
        {"--verbose", "unknown option --verbose"},
        {"admin --db a.db", "admin takes one action and its value"},
        {"admin --db a.db block", "admin takes one action and its value"},
        {"admin --db a.db erase dev-1", "unknown admin action erase"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(ParseCommandLine(Words(line)).error(), error) << line;
}

TEST(CommandLineTest, AsksForHelpWhereverHelpIsAskedFor) {
    // Help wins over what would otherwise be an error: "admin --help" names no action, and in the
    // last line -h stands where show expects its account id.
    for (const char* line : {"--help", "-h", "--threads 2 -h", "admin --help", "admin --db x.db show -h"}) {
        const auto parsed = ParseCommandLine(Words(line));
        ASSERT_TRUE(parsed) << line << ": " << parsed.error();
        EXPECT_TRUE(std::holds_alternative<HelpRequest>(parsed.value())) << line;
    }
}

TEST(CommandLineTest, TheDefaultCapLeavesTheStoreAndTheLogTheirDescriptors) {
    // With 1024 descriptors and 4 threads, 1024 - 32 - 4 * 4 = 976 are left. With 40 the same sum
    // is -8, which unsigned arithmetic would wrap to a huge cap, hence the floor of one. The last
    // row shows the upper bound; its 1 is widened before the shift because 40 places do not fit a
    // 32-bit int.
    const std::tuple<std::uint64_t, unsigned, std::size_t> cases[] = {
        {1024, 4, 976},                     // 32 beside, 4 for each thread's store connection
        {1024, 1, 988},
        {65536, 16, 65440},
        {40, 4, 1},                         // too few to leave room: one connection still
        {std::uint64_t{1} << 40, 4, kMostConnections},
    };
    for (const auto& [descriptors, threads, expected] : cases) {
        EXPECT_EQ(MaxConnectionsWithin(descriptors, threads), expected) << descriptors << " descriptors, " << threads << " threads";
    }
}

using AdminTest = testing::ServerTest;

// The clock moves on 123 ms first so that the milliseconds show up in every printed time. The name
// is registered after the rank was sent with another, which proves that the two are kept and shown
// separately.
TEST_P(AdminTest, ShowsAnAccountAndRefusesWhatItCannotDo) {
    Advance(123);
    Login("dev-s", "1.0.2", 5);
    SubmitRank("dev-s", "Sam", 10, 2, 3, 1, 2, 6);
    RegisterName("dev-s", "Samuel");
    Body("/kestrune/updateMoney.php?id=dev-s&type=1&money=-20");
    // Both reports carry the same time, so listing this one first takes more than sorting by
    // timestamp.
    Body("/kestrune/updateMoney.php?id=dev-s&type=0&money=5&req=3");

    // Each call gets fresh streams and overwrites both strings, so the checks see the output of
    // that run alone.
    const auto run = [this](AdminAction action, const std::string& argument, std::string& out, std::string& err) {
        std::ostringstream outStream;
        std::ostringstream errStream;
        const int status = RunAdmin({m_place->choice(), action, argument}, store(), outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return status;
    };
    std::string out;
    std::string err;
    ASSERT_EQ(run(AdminAction::Show, "dev-s", out, err), 0) << err;
    EXPECT_EQ(out,
              "id: dev-s\nname: Samuel\nblocked: no\nclient version: 1.0.2\ncounter: 5\ndevice: android\n"
              "first login: 2023-11-14T22:13:20.123Z\nlast login: 2023-11-14T22:13:20.123Z\n"
              "best: score 10, wave 2, kills 3, head shots 1\ncharacter: 2, level 6\nname sent with the rank: Sam\n"
              "rank updated: 2023-11-14T22:13:20.123Z\nreports: 2, newest first:\n  2023-11-14T22:13:20.123Z money type 0 value 5 req 3\n"
              "  2023-11-14T22:13:20.123Z money type 1 value -20\n");

    // The tab goes straight to RunAdmin, as splitting a line into words would have broken the id
    // in two. Every refusal must return 1 and leave the normal output empty, with the reason on
    // the error stream only.
    const std::tuple<AdminAction, const char*, const char*> refusals[] = {
        {AdminAction::Show, "nobody", "error: no account nobody\n"},
        {AdminAction::Unblock, "nobody", "error: no account nobody\n"},
        {AdminAction::Block, "bad\tid", "error: that is not an account id the server would accept\n"},
        {AdminAction::MinimumVersion, "v2", "error: the minimum version must be X.Y.Z, three whole numbers\n"},
    };
    for (const auto& [action, argument, message] : refusals) {
        EXPECT_EQ(run(action, argument, out, err), 1) << argument;
        EXPECT_EQ(err, message);
        EXPECT_EQ(out, "");
    }
}

// The leading colons matter: inside this namespace a bare testing means the server's own test
// harness, not GoogleTest.
INSTANTIATE_TEST_SUITE_P(Stores, AdminTest, ::testing::Values(testing::StoreKind::Sqlite, testing::StoreKind::Postgres),
                         testing::StoreKindName);

}  // namespace
}  // namespace server
