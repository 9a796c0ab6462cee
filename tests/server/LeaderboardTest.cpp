// The three leaderboards over HTTP on both stores: the own row, the order, ties, the names shown.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

using LeaderboardTest = ServerTest;

// Submits results over HTTP, moves the test clock between them and compares whole leaderboard
// replies as text, once per store. A reply is "1001|", the reader's own row, then the top rows
// from place 1. A row holds place, name, character, level, score, wave, kills and head shots,
// parted by '!', where the character is 1001 plus the submitted slot. These constants are the
// board numbers sent as the option, and they also serve as offsets from the score field of a row.
constexpr int kScore = 0;
constexpr int kWave = 1;
constexpr int kKills = 2;

// SubmitRank takes score, wave, kills, head shots, slot and level in that order. On the wave board
// Cid leads with 9, then Ann, Ben and Dee, all at 4, follow in the order they got there.
TEST_P(LeaderboardTest, OwnRowFirstThenTheTopInOrderWithTiesToWhoReachedFirst) {
    // Ann and Cid tie on score, Ann first; Ann, Ben and Dee tie on wave; Ann and Cid on kills.
    EXPECT_EQ(SubmitRank("p1", "Ann", 300, 4, 50, 5, 1, 7), "1004|");
    // Advance counts milliseconds and is what moves the clock, so the tied results get different
    // times.
    Advance(10);
    EXPECT_EQ(SubmitRank("p2", "Ben", 500, 4, 10, 1, 0, 3), "1004|");
    Advance(10);
    EXPECT_EQ(SubmitRank("p3", "Cid", 300, 9, 50, 8, 2, 9), "1004|");
    Advance(10);
    EXPECT_EQ(SubmitRank("p4", "Dee", 100, 4, 70, 0, 3, 2), "1004|");

    // Rows without their place, since a player's place differs between boards. Ann's slot 1 shows
    // as 1002.
    const std::string ann = "Ann!1002!7!300!4!50!5\n";
    const std::string ben = "Ben!1001!3!500!4!10!1\n";
    const std::string cid = "Cid!1003!9!300!9!50!8\n";
    const std::string dee = "Dee!1004!2!100!4!70!0\n";
    // The reader's row comes twice: first as the own row with its place, then again where it
    // stands in the list.
    EXPECT_EQ(ReadBoard("p3", kScore), "1001|3!" + cid + "1!" + ben + "2!" + ann + "3!" + cid + "4!" + dee);
    EXPECT_EQ(ReadBoard("p2", kWave), "1001|3!" + ben + "1!" + cid + "2!" + ann + "3!" + ben + "4!" + dee);
    EXPECT_EQ(ReadBoard("p1", kKills), "1001|2!" + ann + "1!" + dee + "2!" + ann + "3!" + cid + "4!" + ben);
}

TEST_P(LeaderboardTest, ALowerOrEqualUpdateKeepsThePlaceAndARiseMovesIt) {
    SubmitRank("first", "Ann", 300, 1, 1);
    Advance(10);
    SubmitRank("second", "Ben", 300, 1, 1);
    Advance(10);
    SubmitRank("first", "Ann", 300, 1, 1);  // the same value again: still the first to reach it
    SubmitRank("first", "Ann", 120, 1, 1);  // lower: the best stays
    // Ann's best and the time she reached it are both unchanged, so she stays ahead of Ben at 300.
    EXPECT_EQ(ReadBoard("second", kScore), "1001|2!Ben!1001!1!300!1!1!0\n1!Ann!1001!1!300!1!1!0\n2!Ben!1001!1!300!1!1!0\n");

    Advance(10);
    SubmitRank("second", "Ben", 301, 1, 1);
    Advance(10);
    SubmitRank("first", "Ann", 301, 1, 1);  // reaches 301 after Ben did
    // Both stand at 301 now, but Ben got there 10 ms earlier, so Ann drops to place 2.
    EXPECT_EQ(ReadBoard("first", kScore), "1001|2!Ann!1001!1!301!1!1!0\n1!Ben!1001!1!301!1!1!0\n2!Ann!1001!1!301!1!1!0\n");
}

// The value at index i must get rank i + 1. The clock does not move during the test, so the equal
// pairs (1024 and 0) are told apart by order of arrival and not by time.
TEST_P(LeaderboardTest, EveryOwnRankIsTrueAcrossTheWholeRangeOfValues) {
    // Best first; equal values in the order they are submitted. The values sit on both sides of
    // bucket edges (multiples of 1024), below zero and at the ends of the 32-bit range. Values
    // below zero are refused now, so only a store from before holds them: they are imported.
    const std::int32_t values[] = {INT32_MAX, 1'000'000, 2048, 2047, 1025, 1024, 1024, 1023, 1, 0, 0, -1, -1024, -1025, INT32_MIN};
    std::vector<ImportedPlayer> older;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string id = "v" + std::to_string(i);
        // Score and kills get the same value, so two boards can be checked against one list. The
        // shared name "V" is fine because it is submitted and not registered.
        if (values[i] >= 0) SubmitRank(id, "V", values[i], 0, values[i]);
        else older.push_back({id, "V" + std::to_string(i), 0, 1, {values[i], 0, values[i], 0}});  // registered names: one each
    }
    const Status imported = store().Import(older, Now());
    ASSERT_TRUE(imported) << imported.error();
    SubmitRank("v4", "V", 1025, 0, 1025);  // the same again: keeps its place ahead of the 1024s
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The wave board is left out: the wave is 0 for all these players.
        for (const int option : {kScore, kKills}) {
            // The '!' after the number makes the match exact, so rank 1 cannot pass for rank 15.
            // Ending at "V" fits both "V" and imported names such as "V11".
            const std::string expected = "1001|" + std::to_string(i + 1) + "!V";
            EXPECT_TRUE(ReadBoard("v" + std::to_string(i), option).starts_with(expected)) << values[i] << " on board " << option;
        }
    }
}

// The board is read after each change, so rows remembered from an earlier read would show up here
// as stale text.
TEST_P(LeaderboardTest, TheTopRowsFollowEveryChangeThatShowsInThem) {
    SubmitRank("a", "Ann", 100, 1, 1);
    SubmitRank("b", "Ben", 50, 1, 1);
    EXPECT_EQ(ReadBoard("b", kScore), "1001|2!Ben!1001!1!50!1!1!0\n1!Ann!1001!1!100!1!1!0\n2!Ben!1001!1!50!1!1!0\n");
    SubmitRank("a", "Ann", 100, 7, 9, 3, 2, 5);  // the same score; everything else in the row moves
    // Slot 2 gives 1003, and level, wave, kills and head shots follow, while the unchanged score
    // keeps Ann at place 1.
    EXPECT_EQ(ReadBoard("b", kScore), "1001|2!Ben!1001!1!50!1!1!0\n1!Ann!1003!5!100!7!9!3\n2!Ben!1001!1!50!1!1!0\n");
    RegisterName("b", "Bee");
    EXPECT_EQ(ReadBoard("b", kScore), "1001|2!Bee!1001!1!50!1!1!0\n1!Ann!1003!5!100!7!9!3\n2!Bee!1001!1!50!1!1!0\n");
    RegisterName("c", "Ann");  // now Ann's submitted name belongs to another account
    // Account c has no rank and so no row, yet its registration turns Ann's row into Guest.
    EXPECT_EQ(ReadBoard("b", kScore), "1001|2!Bee!1001!1!50!1!1!0\n1!Guest!1003!5!100!7!9!3\n2!Bee!1001!1!50!1!1!0\n");
    SubmitRank("d", "Dot", 75, 0, 0);
    // 75 falls between 100 and 50, so Dot enters at place 2 and pushes Bee to 3.
    EXPECT_EQ(ReadBoard("d", kScore), "1001|2!Dot!1001!1!75!0!0!0\n1!Guest!1003!5!100!7!9!3\n2!Dot!1001!1!75!0!0!0\n3!Bee!1001!1!50!1!1!0\n");
}

// Each best is kept apart from the others: score 100 and kills 20 come from the first update, wave
// 9 and head shots 8 from the second. Slot and level are taken from the last update even though
// its results are all zero.
TEST_P(LeaderboardTest, RankUpdateKeepsEveryBestAndTheLatestCharacter) {
    SubmitRank("dev", "Ann", 100, 5, 20, 7, 1, 3);
    SubmitRank("dev", "Ann", 50, 9, 10, 8, 2, 4);
    SubmitRank("dev", "Ann", 0, 0, 0, 0, 2, 4);
    const auto account = Show("dev");
    ASSERT_TRUE(account && account->rank);
    EXPECT_EQ(account->rank->best.score, 100);
    EXPECT_EQ(account->rank->best.wave, 9);
    EXPECT_EQ(account->rank->best.kills, 20);
    EXPECT_EQ(account->rank->best.headShots, 8);
    EXPECT_EQ(account->rank->slot, 2);
    EXPECT_EQ(account->rank->level, 4);
}

TEST_P(LeaderboardTest, APlayerWithoutARecordGetsRankZeroAndStillAName) {
    EXPECT_EQ(ReadBoard("nobody", kScore), "1001|0!Guest!0!0!0!0!0!0\n");
    EXPECT_FALSE(Show("nobody"));  // reading creates nothing

    SubmitRank("ranked", "Ann", 10, 2, 3);
    EXPECT_EQ(RegisterName("named", "Eve"), "1002|");
    // Place 0 marks a player without a result. Such a player has an own row but does not appear in
    // the list below it.
    EXPECT_EQ(ReadBoard("named", kWave), "1001|0!Eve!0!0!0!0!0!0\n1!Ann!1001!1!10!2!3!0\n");
}

TEST_P(LeaderboardTest, AReplyHoldsFiftyRowsAtMostAndTheTrueOwnRank) {
    for (int score = 1; score <= 60; ++score) SubmitRank("p" + std::to_string(score), "P" + std::to_string(score), score, 0, 0);
    const std::string body = ReadBoard("p1", kScore);
    ASSERT_TRUE(body.starts_with("1001|60!P1!"));
    std::vector<std::string> lines;
    // Skips the five characters of "1001|".
    for (std::size_t at = 5; at < body.size();) {
        const std::size_t end = body.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "every row ends with a line feed";
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    // The own row counts towards the fifty, which leaves 49 places for the list.
    ASSERT_EQ(lines.size(), 50U);
    for (int row = 1; row < 50; ++row) {
        // Row 1 has score 60 and row 49 has score 12; lines[0] is the reader's own row.
        const int score = 61 - row;
        EXPECT_EQ(lines[row], std::to_string(row) + "!P" + std::to_string(score) + "!1001!1!" + std::to_string(score) + "!0!0!0");
    }
}

TEST_P(LeaderboardTest, ShowsTheRegisteredNameElseAValidUnclaimedSubmittedOneElseGuest) {
    struct Case {
        const char* id;
        const char* registered;  // nullptr: none
        const char* submitted;
        const char* shown;
    };
    // The row for d breaks two rules: it has 17 characters and it contains '!'. In the last row
    // the literal is split because the F of Frank would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {"a", "Reg", "Other", "Reg"},
        {"b", nullptr, "Frank", "Frank"},
        {"c", nullptr, "a|b", "Guest"},
        {"d", nullptr, "seventeen chars!!", "Guest"},
        {"e", nullptr, "Taken", "Guest"},  // f registered it
        {"f", "Taken", "Whatever", "Taken"},
        {"g", nullptr, "", "Guest"},
        {"h", nullptr, "Cafe\xCC\x81", "Caf\xC3\xA9"},  // shown as kept: composed
        {"i", nullptr, "\xE2\x80\x8B" "Frank", "Guest"},  // Frank with a zero-width space before
    };
    int score = 100;
    for (const Case& each : cases) {
        if (each.registered) {
            ASSERT_EQ(RegisterName(each.id, each.registered), "1002|");
        }
        SubmitRank(each.id, each.submitted, score--, 0, 0);
    }
    // Read in a second pass, after all names are in. Player e submits "Taken" before f registers
    // it, and must still show as Guest.
    for (const Case& each : cases) {
        const std::string body = ReadBoard(each.id, kScore);
        // The name sits between the first '!', which ends the place, and the second.
        const std::size_t start = body.find('!') + 1;
        EXPECT_EQ(body.substr(start, body.find('!', start) - start), each.shown) << each.id;
    }
}

// 32 players fit in one reply of fifty rows, so the final list can be checked in full. Each thread
// updates its own players, while the boards are shared by all of them.
TEST_P(LeaderboardTest, ConcurrentUpdatesLeaveEveryBoardInOrder) {
    constexpr int kThreads = 4;
    constexpr int kPlayersEach = 8;
    constexpr int kRounds = 5;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([this, thread] {
            auto client = LoopbackClient::Connect(Port());
            ASSERT_TRUE(client) << client.error();
            for (int round = 0; round < kRounds; ++round) {
                for (int player = 0; player < kPlayersEach; ++player) {
                    // Successive rounds both raise and lower a result: player 7 of thread 0 sends
                    // 9, 20, 31, 42 and then 3, so its best must stay at 42.
                    const int value = (player * 37 + round * 11 + thread * 5) % 50;
                    const std::string id = "t" + std::to_string(thread) + "p" + std::to_string(player);
                    const auto reply = client->Get("/kestrune/UpdateRank.php?id=" + id + "&name=" + id + "&player=0&level=1&score=" +
                                                   std::to_string(value) + "&wave=" + std::to_string(value / 2) + "&kill=1&head=0");
                    ASSERT_TRUE(reply && reply->body == "1004|");
                    // Reads are mixed in with the writes and rotate through the three boards.
                    ASSERT_TRUE(client->Get("/kestrune/readRankList.php?id=" + id + "&option=" + std::to_string(round % 3)));
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    // Kills are 1 for everybody, so that board would say nothing about order.
    for (int option : {kScore, kWave}) {
        const std::string body = ReadBoard("t0p0", option);
        std::vector<int> values;
        // Starts after the own row, which would otherwise be counted twice.
        std::size_t at = body.find('\n') + 1;
        while (at < body.size()) {
            const std::size_t end = body.find('\n', at);
            std::vector<std::string> fields;
            for (std::size_t from = at; from <= end;) {
                // After the last field the next '!' belongs to the following row or does not
                // exist, so the search is cut off at the line's end.
                const std::size_t bang = std::min(body.find('!', from), end);
                fields.push_back(body.substr(from, bang - from));
                from = bang + 1;
            }
            // Field 4 is the score and field 5 the wave, so the board number picks the column that
            // board is sorted by.
            values.push_back(std::stoi(fields[4 + option]));
            // Names equal ids in this test, so the name in a row can be used to ask for that
            // player's own rank, which must match the place in the list.
            const std::string own = ReadBoard(fields[1], option);
            EXPECT_TRUE(own.starts_with("1001|" + fields[0] + "!" + fields[1] + "!")) << "own rank of " << fields[1];
            at = end + 1;
        }
        EXPECT_EQ(values.size(), static_cast<std::size_t>(kThreads * kPlayersEach));
        // Sorted upwards from the back means never rising from the front; equal neighbours are
        // allowed.
        EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << body;
    }
}

// A TEST_P suite runs just for the parameters given here, so each test above is run once per
// store.
INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
