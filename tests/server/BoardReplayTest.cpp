// One history of rank updates and name registrations replayed into both stores gives the same
// boards: every player's own row and rank, and the whole order, on each of the three boards. The
// values are drawn from narrow ranges so that hundreds of players tie (more than 256 reach some
// values, so PostgreSQL's counts of tied players use several levels).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "server/OpenStore.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

constexpr int kPlayers = 400;
constexpr int kUpdates = 3600;

struct Event {
    std::optional<RankSubmission> rank;
    std::optional<std::pair<std::string, std::string>> name;  // id, name
};

std::string PlayerId(unsigned n) { return "r" + std::to_string(n % kPlayers); }

std::vector<Event> History() {
    std::mt19937 random(19);
    std::vector<Event> events;
    for (int i = 0; i < kUpdates; ++i) {
        if (i % 10 == 9) {
            events.push_back({std::nullopt, std::pair{PlayerId(random()), "N" + std::to_string(random() % 40)}});
            continue;
        }
        RankSubmission submission;
        submission.deviceId = PlayerId(random());
        if (random() % 3 != 0) submission.name = "S" + std::to_string(random() % 60);
        submission.slot = static_cast<std::int32_t>(random() % 4);
        submission.level = static_cast<std::int32_t>(random() % 30);
        // Scores tie in dozens, waves in hundreds, kills rarely.
        submission.results = {static_cast<std::int32_t>(random() % 25 * 1000), static_cast<std::int32_t>(random() % 2 + i / 900),
                              static_cast<std::int32_t>(random() % 100'000), static_cast<std::int32_t>(random() % 50)};
        submission.atMs = 1'700'000'000'000 + i;
        events.push_back({submission, std::nullopt});
    }
    return events;
}

void Replay(Store& store, const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.rank) {
            const Status stored = store.SubmitRank(*event.rank);
            ASSERT_TRUE(stored) << stored.error();
        } else {
            const auto registered = store.RegisterName(event.name->first, event.name->second, 1'700'000'000'000);
            ASSERT_TRUE(registered) << registered.error();
        }
    }
}

std::string Text(const BoardRow& row) {
    return std::to_string(row.rank) + " " + row.name.value_or("(guest)") + " " + std::to_string(row.slot) + " " + std::to_string(row.level) +
           " " + std::to_string(row.results.score) + " " + std::to_string(row.results.wave) + " " + std::to_string(row.results.kills) +
           " " + std::to_string(row.results.headShots);
}

TEST(BoardReplayTest, BothStoresGiveTheSameBoardsForTheSameHistory) {
    std::string reason;
    auto embedded = StorePlace::Create(StoreKind::Sqlite, reason);
    auto shared = StorePlace::Create(StoreKind::Postgres, reason);
    if (!shared) GTEST_SKIP() << reason;
    auto sqlite = OpenStore(embedded->choice(), StoreUse::Serve, 1);
    auto postgres = OpenStore(shared->choice(), StoreUse::Serve, 1);
    ASSERT_TRUE(sqlite && postgres);
    const std::vector<Event> events = History();
    Replay(*sqlite.value(), events);
    Replay(*postgres.value(), events);

    for (std::size_t board = 0; board < kBoardCount; ++board) {
        for (unsigned player = 0; player < kPlayers; ++player) {
            const std::string id = PlayerId(player);
            // The whole board from the first player asked, the own row from everyone.
            const std::size_t rows = player == 0 ? kPlayers : 0;
            const auto expected = sqlite.value()->ReadBoard(id, static_cast<Board>(board), rows);
            const auto actual = postgres.value()->ReadBoard(id, static_cast<Board>(board), rows);
            ASSERT_TRUE(expected && actual);
            ASSERT_EQ(Text(actual->own), Text(expected->own)) << id << " on board " << board;
            ASSERT_EQ(actual->top.size(), expected->top.size());
            for (std::size_t row = 0; row < expected->top.size(); ++row) {
                ASSERT_EQ(Text(actual->top[row]), Text(expected->top[row])) << "row " << row << " on board " << board;
            }
        }
    }
}

}  // namespace
}  // namespace server::testing
