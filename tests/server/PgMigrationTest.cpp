// A database written by the previous schema (ties ordered by one global sequence, counts per
// bucket kept by a trigger) keeps every board's order and every rank when a server brings it up
// to date.

#include <gtest/gtest.h>

#include <string>

#include "server/OpenStore.h"
#include "server/pg/Pg.h"
#include "server/pg/PgSchema.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

struct OlderRank {
    const char* id;
    int score;
    int wave;
    int kills;
};

TEST(PgMigrationTest, RanksWrittenByTheFirstSchemaKeepTheirOrder) {
    std::string reason;
    const auto place = StorePlace::Create(StoreKind::Postgres, reason);
    if (!place) GTEST_SKIP() << reason;
    {
        auto connection = pg::Connection::Open(*place->choice().pgConninfo, {});
        ASSERT_TRUE(connection) << connection.error();
        ASSERT_TRUE(pg::PrepareSchema(*connection.value(), 1));
        // In the order they reached their values: ties go to the earlier row.
        const OlderRank older[] = {{"o1", 300, 5, 9}, {"o2", 500, 5, 9}, {"o3", 300, 7, 9}, {"o4", 300, 5, 1}, {"o5", 0, 0, 0}};
        for (const OlderRank& rank : older) {
            const std::string values = std::string("'") + rank.id + "', " + std::to_string(rank.score) + ", " + std::to_string(rank.wave) +
                                       ", " + std::to_string(rank.kills);
            ASSERT_TRUE(connection.value()->RunScript(
                "WITH v (device, score, wave, kills) AS (VALUES (" + values + ")), "
                "a AS (INSERT INTO accounts (device_id, name, created) SELECT device, upper(device), 0 FROM v RETURNING id) "
                "INSERT INTO ranks (account, slot, level, score, score_reached, wave, wave_reached, kills, kills_reached, head_shots, updated) "
                "SELECT a.id, 0, 1, v.score, r, v.wave, r, v.kills, r, 0, 0 FROM a, v, nextval('rank_reached') AS r"));
        }
    }
    auto opened = OpenStore(place->choice(), StoreUse::Serve, 1);
    ASSERT_TRUE(opened) << opened.error();
    Store& store = *opened.value();
    const std::pair<Board, const char*> expected[] = {
        {Board::Score, "O2 O1 O3 O4 O5"},
        {Board::Wave, "O3 O1 O2 O4 O5"},
        {Board::Kills, "O1 O2 O3 O4 O5"},
    };
    for (const auto& [board, order] : expected) {
        const auto view = store.ReadBoard("o4", board, 10);
        ASSERT_TRUE(view) << view.error();
        std::string names;
        for (const BoardRow& row : view->top) names += (names.empty() ? "" : " ") + row.name.value_or("?");
        EXPECT_EQ(names, order);
        EXPECT_EQ(view->own.rank, 4);
    }
    // New results go on after the old ones: a new 300 comes after every older 300.
    ASSERT_TRUE(store.SubmitRank({"o6", std::nullopt, 0, 1, {300, 7, 9, 0}, 0}));
    EXPECT_EQ(store.ReadBoard("o6", Board::Score, 0)->own.rank, 5);
    EXPECT_EQ(store.ReadBoard("o6", Board::Wave, 0)->own.rank, 2);
    EXPECT_EQ(store.ReadBoard("o6", Board::Kills, 0)->own.rank, 4);
}

}  // namespace
}  // namespace server::testing
