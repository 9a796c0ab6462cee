// The in-memory board order against a plain sorted model, through inserts, moves and removals.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "server/RankIndex.h"

namespace server {
namespace {

// Gives std::set the board's own comparison, so walking the model from begin() yields the expected
// ranking.
struct Before {
    bool operator()(const RankKey& a, const RankKey& b) const { return RanksBefore(a, b); }
};

// Compares the index with the model at its edges and at random places. The probes draw from the
// caller's generator, so adding or removing a check changes the later steps of the test.
void ExpectSame(const RankIndex& index, const std::set<RankKey, Before>& model, std::mt19937& random) {
    ASSERT_EQ(index.Size(), model.size());
    const std::vector<RankKey> top = index.Top(50);
    // The smaller of 50 and the model's size keeps std::next from running past the end.
    const std::vector<RankKey> expected(model.begin(), std::next(model.begin(), static_cast<std::ptrdiff_t>(std::min<std::size_t>(50, model.size()))));
    ASSERT_EQ(top, expected);
    if (model.empty()) return;
    std::size_t place = 0;
    // Places count from 0, so place 63 is the last among the first 64 and place 64 the first
    // outside. Going on to 69 covers both sides of that edge.
    for (auto key = model.begin(); key != model.end() && place < 70; ++key, ++place) {
        ASSERT_EQ(index.IsAmongFirst(*key, 64), place < 64) << "place " << place;
    }
    // Accounts here start at 0, so -1 is in no key. This key would sort just before the leader,
    // and must still be reported as absent.
    const RankKey absent{model.begin()->value, model.begin()->reached, -1};
    ASSERT_FALSE(index.IsAmongFirst(absent, 64));
    for (int probe = 0; probe < 20; ++probe) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random);
        const RankKey& key = *std::next(model.begin(), static_cast<std::ptrdiff_t>(at));
        // Position counts from 1 and keeps 0 for a key that is not there.
        ASSERT_EQ(index.Position(key), at + 1);
    }
}

TEST(RankIndexTest, OrdersByValueThenWhoReachedItThenAccount) {
    RankIndex index;
    index.Assign({{10, 5, 1}, {30, 9, 2}, {10, 3, 3}, {10, 3, 0}});
    // 30 leads by value. The three tens follow by the lower reached, 3 before 5, and the two with
    // reached 3 by the lower account.
    EXPECT_EQ(index.Top(10), (std::vector<RankKey>{{30, 9, 2}, {10, 3, 0}, {10, 3, 3}, {10, 5, 1}}));
    EXPECT_EQ(index.Position({10, 3, 3}), 3U);
    EXPECT_EQ(index.Position({10, 4, 3}), 0U) << "absent";
    EXPECT_FALSE(index.Erase({10, 4, 3}));
    EXPECT_EQ(index.Top(2).size(), 2U);
}

TEST(RankIndexTest, AgreesWithASortedModelThroughManyChanges) {
    // A fixed seed repeats the same steps on every run, so a failure can be reproduced.
    std::mt19937 random(20240601);
    RankIndex index;
    std::set<RankKey, Before> model;
    std::vector<RankKey> start;
    // 5000 accounts share 300 values, about 17 to a value, so many places are decided by reached.
    for (std::int64_t account = 0; account < 5000; ++account) start.push_back({static_cast<std::int32_t>(random() % 300), account, account});
    model.insert(start.begin(), start.end());
    index.Assign(start);
    ExpectSame(index, model, random);

    std::int64_t reached = 5000;
    std::int64_t nextAccount = 5000;
    for (int step = 0; step < 30000; ++step) {
        // Of ten actions, six move a key, two add one and two remove one, so the size stays near
        // 5000. With an empty model, a move falls through to an insert.
        const unsigned action = random() % 10;
        if (action < 6 && !model.empty()) {  // a player improves: move its key
            const auto at = std::next(model.begin(), static_cast<std::ptrdiff_t>(random() % model.size()));
            // Built before the erase, which invalidates the iterator. The fresh reached value puts
            // the key behind those already at its new value.
            const RankKey moved{at->value + static_cast<std::int32_t>(random() % 20) + 1, ++reached, at->account};
            ASSERT_TRUE(index.Erase(*at));
            model.erase(at);
            index.Insert(moved);
            model.insert(moved);
        } else if (action < 8) {  // a new player
            const RankKey added{static_cast<std::int32_t>(random() % 400), ++reached, nextAccount++};
            index.Insert(added);
            model.insert(added);
        } else if (!model.empty()) {  // removals thin the blocks until they merge
            const auto at = std::next(model.begin(), static_cast<std::ptrdiff_t>(random() % model.size()));
            ASSERT_TRUE(index.Erase(*at));
            model.erase(at);
        }
        if (step % 1000 == 0) ExpectSame(index, model, random);
    }
    ExpectSame(index, model, random);
    while (!model.empty()) {  // down to nothing, the front first
        ASSERT_TRUE(index.Erase(*model.begin()));
        model.erase(model.begin());
        if (model.size() % 997 == 0) ExpectSame(index, model, random);
    }
    EXPECT_EQ(index.Size(), 0U);
    EXPECT_TRUE(index.Top(5).empty());
}

}  // namespace
}  // namespace server
