// A wave soldier's chase over the real "BaseInterrior" navigation mesh: from the armoury it runs
// out through the door toward the player, its sight line blocked by the walls until it is in
// the hall, and the first time that line meets the player it stops for good.

#include <gtest/gtest.h>

#include "battle/waves/NPCMove.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/battle/WavesFixture.h"

namespace {

const platform::Vector3 kArmouryDoor{18.1f, 0, 9.5f};

class NPCMoveTest : public WavesFixture {
protected:
    platform::Transform& Player() const { return m_engine->FindAllNamed("playerController").front()->GetTransform(); }
};

TEST_F(NPCMoveTest, ASoldierChasesThePlayerOutOfTheArmouryAndStopsForGoodWhenItSeesThem) {
    StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE});
    EnemyHealth& enemy = Spawn(11, {26, 0, 8});
    NPCMove& chase = *enemy.GetGameObject().GetComponent<NPCMove>();
    platform::NavMeshAgent& agent = *enemy.GetGameObject().GetComponent<platform::NavMeshAgent>();
    EXPECT_GE(agent.GetSpeed(), NPCMove::MIN_SPEED);
    EXPECT_LE(agent.GetSpeed(), NPCMove::MIN_SPEED + NPCMove::SPEED_SPREAD);
    EXPECT_EQ(agent.GetAngularSpeed(), 20 * agent.GetSpeed());
    EXPECT_EQ(agent.GetAcceleration(), agent.GetSpeed());

    const float startDistance = platform::Vector3::Distance(enemy.GetTransform().GetPosition(), Player().GetPosition());
    RunFrames(2);
    EXPECT_FALSE(chase.m_bPlayerFind) << "the armoury's wall stands between them";
    for (int frame = 0; frame < 20 * 60 && !chase.m_bPlayerFind; ++frame) RunFrames(1);
    ASSERT_TRUE(chase.m_bPlayerFind);

    // It can only see the hall through the armoury's door, at the north end of its west wall.
    const platform::Vector3 found = enemy.GetTransform().GetPosition();
    EXPECT_LT(platform::Vector3::Distance(found, kArmouryDoor), 2.5f);
    EXPECT_LE(platform::Vector3::Distance(found, Player().GetPosition()), NPCMove::SIGHT_RANGE);
    EXPECT_LT(platform::Vector3::Distance(found, Player().GetPosition()), startDistance);
    ASSERT_TRUE(chase.hit.has_value());
    EXPECT_TRUE(chase.hit->object->CompareTag("Player"));
    EXPECT_FALSE(agent.IsEnabled());
    EXPECT_FALSE(chase.IsEnabled());

    Player().SetPosition({-25, 1, -12});  // into the barracks, out of its sight
    RunFrames(180);
    EXPECT_LT(platform::Vector3::Distance(enemy.GetTransform().GetPosition(), found), 0.01f) << "it no longer follows";
    EXPECT_TRUE(chase.m_bPlayerFind);
}

TEST_F(NPCMoveTest, CampaignSoldiersAndDeadOnesDoNotChase) {
    StartBattle("BaseInterrior", {.mode = GameMode::STORY});
    EnemyHealth& post = Spawn(12, {26, 0, 8});
    RunFrames(120);
    EXPECT_FALSE(post.GetGameObject().GetComponent<NPCMove>()->IsEnabled());
    EXPECT_FALSE(post.GetGameObject().GetComponent<platform::NavMeshAgent>()->GetDestination()) << "never sent";

    Data().m_nGameMode = GameMode::UNLIMIT_WAVE;
    EnemyHealth& runner = Spawn(13, {26, 0, 8});
    RunFrames(30);
    runner.BodyDamage(1000);
    const platform::Vector3 fell = runner.GetTransform().GetPosition();
    RunFrames(120);
    EXPECT_FALSE(runner.GetGameObject().GetComponent<NPCMove>()->IsEnabled());
    EXPECT_FALSE(runner.GetGameObject().GetComponent<platform::NavMeshAgent>()->IsEnabled());
    EXPECT_LT(platform::Vector3::Distance(runner.GetTransform().GetPosition(), fell), 0.01f) << "a dead soldier stays down";
}

}  // namespace
