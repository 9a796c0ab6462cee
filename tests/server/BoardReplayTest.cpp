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

void Apply(Store& store, const Event& event) {
    if (event.rank) {
        const Status stored = store.SubmitRank(*event.rank);
        ASSERT_TRUE(stored) << stored.error();
    } else {
        const auto registered = store.RegisterName(event.name->first, event.name->second, 1'700'000'000'000);
        ASSERT_TRUE(registered) << registered.error();
    }
}

std::string Text(const BoardRow& row) {
    return std::to_string(row.rank) + " " + row.name.value_or("(guest)") + " " + std::to_string(row.slot) + " " + std::to_string(row.level) +
           " " + std::to_string(row.results.score) + " " + std::to_string(row.results.wave) + " " + std::to_string(row.results.kills) +
           " " + std::to_string(row.results.headShots);
}

// The board as the game sees it, own row first, one line a row.
std::string Shown(Store& store, const std::string& id, std::size_t board, std::size_t rows = kShownTopRows) {
    const auto view = store.ReadBoard(id, static_cast<Board>(board), rows);
    EXPECT_TRUE(view) << view.error();
    if (!view) return {};
    std::string text = Text(view->own) + '\n';
    for (const BoardRow& row : view->top) text += Text(row) + '\n';
    return text;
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
    // The shown boards after every few events, as the game reads them while the history goes on.
    for (std::size_t at = 0; at < events.size(); ++at) {
        Apply(*sqlite.value(), events[at]);
        Apply(*postgres.value(), events[at]);
        if (at % 37 != 0) continue;
        for (std::size_t board = 0; board < kBoardCount; ++board) {
            const std::string id = PlayerId(static_cast<unsigned>(at));
            ASSERT_EQ(Shown(*postgres.value(), id, board), Shown(*sqlite.value(), id, board)) << "after event " << at << ", board " << board;
        }
    }
    // At the end, every own row, and the whole of each board.
    for (std::size_t board = 0; board < kBoardCount; ++board) {
        ASSERT_EQ(Shown(*postgres.value(), PlayerId(0), board, kPlayers), Shown(*sqlite.value(), PlayerId(0), board, kPlayers)) << board;
        for (unsigned player = 0; player < kPlayers; ++player) {
            const std::string id = PlayerId(player);
            ASSERT_EQ(Shown(*postgres.value(), id, board, 0), Shown(*sqlite.value(), id, board, 0)) << id << " on board " << board;
        }
    }
}

}  // namespace
}  // namespace server::testing
