// A campaign mission on the real maps: the player stands at the mission's start point, only
// that mission's group wakes, and each of its spawn points leaves one soldier of the mission's
// tier, with the health of the character's progress, holding its post.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/waves/EnemySpawnner.h"
#include "battle/waves/EnemyTypes.h"
#include "battle/waves/NPCMove.h"
#include "battle/waves/PlayerStartPoint.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/battle/WavesFixture.h"

namespace {

// Starts battles with a lobby choice, lets a few frames run, and compares the soldiers, the player
// and the map's objects with what the mission should give. The start point turns the global
// mission into a 1-based one on its map and wakes the matching group, whose spawn points then
// leave the soldiers. Spawn points go to sleep or vanish in doing so, so their positions and
// number are read before the first frame. Test mode is likewise set between StartBattle and the
// first frame.
struct MissionCase {
    const char* map;
    int campaign;
    int mission;  // global
    int progress;
    int tier;
    int group;  // the 0-based group that wakes

    friend void PrintTo(const MissionCase& c, std::ostream* out) {
        *out << c.map << " campaign " << c.campaign << " mission " << c.mission;
    }
};

// The parameter interface is mixed in so that TEST_P and TEST_F can share the helpers. The TEST_F
// cases have no parameter and must not call GetParam().
class CampaignSpawn : public WavesFixture, public ::testing::WithParamInterface<MissionCase> {
protected:
    // The object must exist, since front() on an empty list is undefined. Of several with the same
    // name, this gives the first found.
    platform::GameObject& Named(const std::string& name) const { return *m_engine->FindAllNamed(name).front(); }
    static std::string Group(int index) { return "m_objEnemySpawnner_" + std::to_string(index); }
};

TEST_P(CampaignSpawn, TheMissionsGroupLeavesOneSoldierOfItsTierAtEachOfItsPoints) {
    const MissionCase& c = GetParam();
    StartBattle(c.map, {.campaign = c.campaign, .mission = c.mission, .progress = c.progress});
    // Positions are copied as values because the points may be gone after the frames below. Their
    // order matters too: soldier i is compared with point i.
    std::vector<platform::Vector3> points;
    for (const platform::Transform* point : Named(Group(c.group)).GetTransform().Children()) points.push_back(point->GetPosition());
    ASSERT_FALSE(points.empty());
    RunFrames(3);

    const std::vector<EnemyHealth*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), points.size());
    EXPECT_EQ(Data().m_nEnemyCount, static_cast<int>(points.size()));
    for (size_t i = 0; i < enemies.size(); ++i) {
        // The type holds the tier in its tens and the variant in its units, so 32 is variant 2 of
        // tier 3.
        const int type = TypeOf(*enemies[i]);
        EXPECT_EQ(type / 10, c.tier) << type;
        EXPECT_LE(type % 10, EnemyTypes::VariantCount(c.tier)) << type;
        // Progress 12 gives 124 health, and progress 0 the base of 100.
        EXPECT_EQ(enemies[i]->GetMaxHealth(), 100 + 2 * c.progress);
        EXPECT_EQ(enemies[i]->GetCurrentHealth(), 100 + 2 * c.progress);
        EXPECT_LT(platform::Vector3::Distance(enemies[i]->GetTransform().GetPosition(), points[i]), 0.01f) << "holds its post";
        EXPECT_FALSE(enemies[i]->GetGameObject().GetComponent<platform::NavMeshAgent>()->IsEnabled());
        EXPECT_FALSE(enemies[i]->GetGameObject().GetComponent<NPCMove>()->IsEnabled());
    }
    for (const platform::GameObject* point : m_engine->FindAllNamed("EnemySpawnner")) {
        EXPECT_FALSE(point->IsActiveInHierarchy()) << "a spawn point of a sleeping group, or none left";
    }
}

// Group is the global mission less 20 for each earlier campaign: mission 31 of campaign 2 wakes
// group 11. Missions 10 and 11, and 30 and 31, sit on either side of a tier change. The last case
// has progress 25 on mission 49, so health of 150 shows that it follows progress and not the
// mission.
INSTANTIATE_TEST_SUITE_P(
    Missions, CampaignSpawn,
    ::testing::Values(MissionCase{"Factory", 1, 0, 0, 1, 0}, MissionCase{"Factory", 1, 10, 3, 1, 10},
                      MissionCase{"Factory", 1, 11, 12, 2, 11}, MissionCase{"ShoppingMall", 2, 30, 25, 3, 10},
                      MissionCase{"ShoppingMall", 2, 31, 31, 4, 11}, MissionCase{"ChinaTown", 3, 40, 40, 5, 0},
                      MissionCase{"ChinaTown", 3, 49, 25, 5, 9}));

TEST_F(CampaignSpawn, TheStartPointIsTheMissionsClampedToTheCampaignAndTheMap) {
    const struct {
        const char* map;
        // The played mission counts from one: 45 in campaign 3 is 45 - 40 + 1 = 6. Mission 47 in
        // campaign 2 would be 28 and is held to 20, 55 in campaign 3 would be 16 and is held to
        // 10, and -3 is raised to 1.
        int campaign, mission, played;
    } cases[] = {
        {"Factory", 1, 19, 20},       {"Factory", 1, 25, 20},        {"Factory", 1, -3, 1},
        {"ShoppingMall", 2, 20, 1},   {"ShoppingMall", 2, 47, 20},   {"ChinaTown", 3, 45, 6},
        {"ChinaTown", 3, 55, 10},     {"ChinaTown", 3, 49, 10},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.map) + " mission " + std::to_string(c.mission);
        StartBattle(c.map, {.campaign = c.campaign, .mission = c.mission});
        const platform::Vector3 start = Named("m_objStartPoint_" + std::to_string(c.played - 1)).GetTransform().GetPosition();
        RunFrames(1);
        EXPECT_EQ(Named("PlayerStartPoint").GetComponent<PlayerStartPoint>()->m_nMission, c.played) << what;
        const platform::Vector3 player = Named("FirstPersonController").GetTransform().GetPosition();
        EXPECT_LT(platform::Vector3::Distance(player, start), 0.01f) << what;
        // Groups are probed by number until a name is missing, so the loop fits maps with
        // different numbers of groups.
        for (int group = 0; !m_engine->FindAllNamed(Group(group)).empty(); ++group) {
            EXPECT_EQ(Named(Group(group)).IsActiveSelf(), group == c.played - 1) << what << " group " << group;
        }
        // The start point that was used must be inactive as well, not just the others.
        for (int point = 0; !m_engine->FindAllNamed("m_objStartPoint_" + std::to_string(point)).empty(); ++point) {
            EXPECT_FALSE(Named("m_objStartPoint_" + std::to_string(point)).IsActiveSelf()) << what << " point " << point;
        }
    }
}

TEST_F(CampaignSpawn, TestModePlaysTheMissionAndTierTheSceneSetsWhateverTheLobbyChose) {
    const struct {
        const char* map;
        // Here the mission is already 1-based, unlike the lobby's: 7 plays 7, while 15 on
        // ChinaTown is held to its 10.
        int mission, played, tier;
    } cases[] = {{"Factory", 7, 7, 4}, {"ChinaTown", 15, 10, 2}, {"ShoppingMall", 20, 20, 5}};
    for (const auto& c : cases) {
        StartBattle(c.map, {.campaign = 1, .mission = 0});
        PlayerStartPoint& start = *Named("PlayerStartPoint").GetComponent<PlayerStartPoint>();
        start.m_bTestMode = true;
        start.m_nMission = c.mission;
        // Spawners in all groups get the tier, so the result doesn't depend on which group wakes.
        for (platform::GameObject* point : m_engine->FindAllNamed("EnemySpawnner")) {
            EnemySpawnner& spawner = *point->GetComponent<EnemySpawnner>();
            spawner.m_bTestMode = true;
            spawner.m_nTestCampaign = c.tier;
        }
        const size_t soldiers = Named(Group(c.played - 1)).GetTransform().ChildCount();
        RunFrames(3);
        // The start point writes the clamped mission back to its own field, so 15 reads as 10
        // afterwards.
        EXPECT_EQ(start.m_nMission, c.played) << c.map;
        ASSERT_EQ(Enemies().size(), soldiers) << c.map;
        for (const EnemyHealth* enemy : Enemies()) EXPECT_EQ(TypeOf(*enemy) / 10, c.tier) << c.map;
    }
}

}  // namespace
