// Explosions on the real Factory map: the sweep in the physics' order with its push, the
// player's full damage, soldiers' bodies and heads (a head kill is no pop-up), each victim hurt
// once, no kill once the battle has ended, the trigger's weakened damage for 0.3 s, the sound
// drawn without repeats, and the end.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/player/PlayerController.h"
#include "battle/weapons/ExplosionForce.h"
#include "battle/weapons/Grenade.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/battle/WeaponsFixture.h"

class ExplosionTest : public WeaponsFixture {
protected:
    // The game's explosion object with the sweep's radius the case asks for; its trigger volume
    // is switched off where a case looks at the sweep alone.
    explosionForce& Explode(platform::Vector3 at, float radius, bool trigger = false, platform::Vector3 rotation = {}) {
        platform::GameObject* blast = m_engine->Instantiate("Weapons/Explosion", at, platform::Quaternion::Identity());
        EXPECT_NE(blast, nullptr);
        auto& explosion = *blast->GetComponent<explosionForce>();
        explosion.radius = radius;
        explosion.myrotation = rotation;
        blast->GetComponent<platform::SphereCollider>()->SetEnabled(trigger);
        RunFrames(1);
        return explosion;
    }
    platform::Vector3 Ahead(float distance, float height) const { return STAND + platform::Vector3{-distance, height, 0}; }
};

TEST_F(ExplosionTest, ASoldiersBodyTakesTheFullDamageAndThePlayerToo) {
    Fight({{1001, 1}});
    EnemyHealth& soldier = SoldierAhead(6, 1000);
    const float hitpoints = Player().GetComponent<playercontroller>()->hitpoints;
    Explode(Ahead(3, 0.5f), 2.9f);  // the body and the player, not the head
    EXPECT_EQ(soldier.GetCurrentHealth(), 850) << "no falloff with distance";
    EXPECT_EQ(Player().GetComponent<playercontroller>()->hitpoints, hitpoints - 150);
}

TEST_F(ExplosionTest, AHeadKillByAnExplosionCountsAHeadShotWithoutThePopUp) {
    Fight({{1001, 1}});
    SoldierAhead(6);
    Explode(Ahead(6, 1.9f), 0.2f);  // over the head, short of the shoulders
    RunFrames(2);
    EXPECT_EQ(Data().m_nHeadShot, 1);
    EXPECT_EQ(Data().m_nKill, 1);
    EXPECT_EQ(Data().m_nScore, 1000) << "a campaign head kill, no hit reward";
    EXPECT_EQ(m_engine->Find("HeadShot"), nullptr);
}

TEST_F(ExplosionTest, AGrenadeThatGoesOffAfterTheBattleHasEndedCountsNoKill) {
    Fight({{1001, 1}});
    const struct {
        const char* what;
        float distance, height, radius;
    } blasts[] = {{"at the head", 6, 1.9f, 0.2f}, {"at the body, out of the first one's reach", 12, 0.5f, 2.9f}};
    for (const auto& blast : blasts) {
        EnemyHealth& soldier = SoldierAhead(blast.distance);
        Data().m_bResultScreen = true;  // the mission ended while the grenade was in the air
        Explode(Ahead(blast.distance, blast.height), blast.radius);
        RunFrames(2);
        EXPECT_TRUE(soldier.IsDead()) << blast.what;
        EXPECT_EQ(Data().m_nKill, 0) << blast.what;
        EXPECT_EQ(Data().m_nHeadShot, 0) << blast.what;
        EXPECT_EQ(Data().m_nScore, 0) << blast.what;
        EXPECT_EQ(Data().m_nGold, 0) << blast.what;
        EXPECT_EQ(Data().m_nExp, 0) << blast.what;
    }
}

TEST_F(ExplosionTest, TheSweepGoesOnPastAHead) {
    Fight({{1001, 1}});
    EnemyHealth& first = SoldierAhead(6, 1000);
    platform::GameObject& barrel = m_engine->CreateObject("Barrel");
    barrel.GetTransform().SetPosition(Ahead(6, 2.6f));
    barrel.AddComponent<platform::SphereCollider>().SetRadius(0.2f);
    auto& body = barrel.AddComponent<platform::Rigidbody>();
    body.SetUseGravity(false);
    RunFrames(1);
    Explode(Ahead(6, 2.2f), 0.5f);  // the head, then the barrel above it; short of the shoulders
    RunFrames(1);
    EXPECT_EQ(first.GetCurrentHealth(), 1000 - 150 * 1.5f);
    EXPECT_GT(body.GetVelocity().y, 0) << "the barrel after the head is pushed too";
}

// The game's own rounds and blasts, the fireball's trigger on: whoever is in reach of both the
// sweep and the fireball, by any number of colliders, loses the blast's damage once.
TEST_F(ExplosionTest, EachVictimLosesTheBlastsDamageOnce) {
    Fight({{1001, 1}});
    auto& player = *Player().GetComponent<playercontroller>();
    const struct {
        const char* what;
        const char* round;
        float distance;
    } rounds[] = {{"the player's grenade at his feet", "Weapons/Grenade", 1}, {"a rocket round 2 m off", "Weapons/Rocket", 2}};
    for (const auto& round : rounds) {
        player.hitpoints = 1000;
        platform::GameObject* thrown = m_engine->Instantiate(round.round, Ahead(round.distance, -0.9f), platform::Quaternion::Identity());
        ASSERT_NE(thrown, nullptr) << round.what;
        RunFrames(1);
        thrown->GetComponent<Grenade>()->Explode();
        RunFor(explosionForce::TRIGGER_SECONDS + 0.1);
        EXPECT_EQ(player.hitpoints, 1000 - 150) << round.what;
    }

    EnemyHealth& left = SoldierAhead(6, 1000);
    EnemyHealth& right = SoldierAhead(6, 1000);
    left.GetTransform().SetPosition(Ahead(6, 0) + platform::Vector3{0, 0, 0.7f});
    right.GetTransform().SetPosition(Ahead(6, 0) + platform::Vector3{0, 0, -0.7f});
    RunFrames(1);
    Explode(Ahead(6, 1.2f), 5, true);  // between their chests and heads: both in the sweep and the fireball
    RunFor(explosionForce::TRIGGER_SECONDS + 0.1);
    EXPECT_EQ(left.GetCurrentHealth(), 1000 - 150) << "the body reached first, the head passed by";
    EXPECT_EQ(right.GetCurrentHealth(), 1000 - 150) << "the sweep goes on to the second soldier";
}

TEST_F(ExplosionTest, BodiesInTheSweepArePushedAway) {
    Fight({{1001, 1}});
    platform::GameObject& barrel = m_engine->CreateObject("Barrel");
    barrel.GetTransform().SetPosition(Ahead(4, 0.5f));
    barrel.AddComponent<platform::SphereCollider>().SetRadius(0.3f);
    auto& body = barrel.AddComponent<platform::Rigidbody>();
    RunFrames(1);
    Explode(Ahead(5, 0.5f), 5);
    RunFrames(1);
    EXPECT_GT(body.GetVelocity().x, 0) << "away from the blast, toward the player";
}

TEST_F(ExplosionTest, ItsTriggerHurtsByTwoThirdsForThreeTenthsOfASecondAndItGoesAfterItsWait) {
    Fight({{1001, 1}});
    EnemyHealth& early = SoldierAhead(3, 1000);
    EnemyHealth& late = SoldierAhead(4, 1000);
    explosionForce& blast = Explode(Ahead(8, 0.5f), 0.1f, true);  // a fireball of 3 m, 4 m and more from both
    early.GetTransform().SetPosition(Ahead(8, 0));
    RunFrames(3);
    EXPECT_EQ(early.GetCurrentHealth(), 1000 - 100) << "150 / 1.5 on the body as it enters, the head then passed by";
    RunFor(0.3);
    late.GetTransform().SetPosition(Ahead(8, 0));
    RunFrames(3);
    EXPECT_EQ(late.GetCurrentHealth(), 1000) << "the trigger is off after 0.3 s";
    EXPECT_FALSE(blast.m_bColEnable);
    RunFor(blast.waitTime);
    EXPECT_EQ(m_engine->Find("Explosion"), nullptr);
}

TEST_F(ExplosionTest, ItTurnsToItsRotationAndDrawsItsSoundAmongTheOthersThenSwapsItFirst) {
    Fight({{1001, 1}});
    const std::vector<std::string> listed = {"Sound/Weapons/explode_1", "Sound/Weapons/explode_2", "Sound/Weapons/explode_3"};
    std::set<std::string> drawn;
    for (int i = 0; i < 12; ++i) {
        const explosionForce& blast = Explode(Ahead(6, 0.5f), 0.1f, false, {0, 45, 0});
        EXPECT_NEAR(blast.GetTransform().GetEulerAngles().y, 45, 1e-3);
        const std::vector<std::string>& after = blast.explodeSounds;
        ASSERT_EQ(after.size(), 3u);
        EXPECT_NE(after[0], listed[0]) << "position 0 is never drawn";
        const size_t moved = after[1] == listed[0] ? 1 : 2;
        EXPECT_EQ(after[moved], listed[0]) << "the last one swapped into the drawn one's place";
        EXPECT_EQ(after[3 - moved], listed[3 - moved]);
        drawn.insert(after[0]);
    }
    EXPECT_EQ(drawn.size(), 2u) << "both others come up";
}
