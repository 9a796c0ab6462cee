// The soldiers' fight on the real maps: a campaign soldier holds its post in the Factory and
// shoots the player it sees (the player's hit points falling by the mission's rule), never
// through a machine nor behind its back; a wave soldier chases first and shoots once it has
// found the player; a dead soldier stops, its body lets shots by and is gone 3 s after it fell;
// the spread of a recruit's rifle at 20 metres, the same fight again from the same seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/PlayManager.h"
#include "battle/enemy/SoldierAI.h"
#include "battle/enemy/SoldierWeapon.h"
#include "battle/player/PlayerController.h"
#include "battle/waves/NPCMove.h"
#include "battle/weapons/AmmoPickup.h"
#include "battle/weapons/BulletHit.h"
#include "battle/weapons/RayFirer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Slider.h"
#include "tests/battle/WavesFixture.h"

namespace {

// Mission 2 of the first campaign: a recruit's hit of 3 costs 3 + 0.2 x 1.
const BattleChoice kSecondMission{.campaign = 1, .mission = 1};
constexpr float kRecruitHitInSecondMission = 3.2f;
constexpr float kRecruitHitInFirstMission = 3.0f;
const platform::Vector3 kPost{10, 0, -2};  // one of the second mission's soldiers, facing north

class SoldierTest : public WavesFixture {
protected:
    playercontroller& Body() const { return *m_engine->Find("playerController")->GetComponent<playercontroller>(); }
    // The player's body stands 1 metre above its feet.
    void PutPlayer(float x, float z) const { Body().GetTransform().SetPosition({x, 1, z}); }

    static SoldierWeapon& Rifle(const EnemyHealth& soldier) { return *soldier.GetGameObject().GetComponent<SoldierWeapon>(); }
    int AllShots() const {
        int shots = 0;
        for (const EnemyHealth* soldier : Enemies()) shots += Rifle(*soldier).GetShots();
        return shots;
    }
    EnemyHealth& Nearest(platform::Vector3 to) const {
        const std::vector<EnemyHealth*> soldiers = Enemies();
        EXPECT_FALSE(soldiers.empty());
        return **std::ranges::min_element(soldiers, {}, [to](const EnemyHealth* soldier) {
            return platform::Vector3::Distance(soldier->GetTransform().GetPosition(), to);
        });
    }
    // Every shot of a dead-eye lands on what the soldier aims at.
    void DeadEyes() const {
        for (const EnemyHealth* soldier : Enemies()) Rifle(*soldier).SetInaccuracy(0);
    }
    // The angle between where the soldier faces and the way to the player, both laid flat.
    float FacingError(const EnemyHealth& soldier) const {
        platform::Vector3 toPlayer = Body().GetTransform().GetPosition() - soldier.GetTransform().GetPosition();
        platform::Vector3 forward = soldier.GetTransform().Forward();
        toPlayer.y = forward.y = 0;
        return platform::Vector3::Angle(forward, toPlayer);
    }
    void RunFor(double seconds) { RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + seconds); }
    double Now() const { return m_engine->GetTime().PreciseTimeSinceStart(); }
    // A bullet of that damage into the soldier's body, as a firearm's ray delivers it.
    void Shoot(EnemyHealth& soldier, float damage) const {
        platform::GameObject& body = soldier.GetGameObject();
        platform::RaycastHit hit;
        hit.collider = body.GetComponent<platform::CapsuleCollider>();
        hit.object = &body;
        hit.point = soldier.GetTransform().GetPosition();
        ApplyBulletHit(*m_engine, hit, damage);
    }
};

TEST_F(SoldierTest, ACampaignSoldierHoldsItsPostAndShootsThePlayerItSeesButNotThroughAMachineOrBehindIt) {
    StartBattle("Factory", kSecondMission);
    RunFrames(2);  // the mission's group wakes and its soldiers take their posts
    ASSERT_EQ(Enemies().size(), 4u);
    EnemyHealth& post = Nearest(kPost);
    ASSERT_LT(platform::Vector3::Distance(post.GetTransform().GetPosition(), kPost), 0.01f);
    EXPECT_EQ(Rifle(post).GetDamage(), 3) << "a recruit of tier 1";
    EXPECT_FALSE(post.GetGameObject().GetComponent<platform::NavMeshAgent>()->IsEnabled());
    DeadEyes();

    const struct {
        const char* where;
        float x, z;
        bool postFires;
    } cases[] = {
        {"five metres in front of it", 10, 3, true},
        {"behind the machine to its north", 10, 9, false},
        {"at its back", 10, -5, false},
        {"in front of it again, twelve metres off across the aisle", 13, 3.5f, true},
    };
    for (const auto& c : cases) {
        PutPlayer(c.x, c.z);
        RunFrames(1);
        const int postShots = Rifle(post).GetShots();
        const int allShots = AllShots();
        const float hitPoints = Body().hitpoints;
        RunFor(5);
        const int fired = Rifle(post).GetShots() - postShots;
        if (c.postFires) {
            EXPECT_GE(fired, 2) << c.where << ": one shot every 2 s";
            EXPECT_TRUE(post.GetGameObject().GetComponent<SoldierAI>()->SeesPlayer()) << c.where;
            EXPECT_LT(FacingError(post), 1.0f) << c.where << ": it turns to the player";
        } else {
            EXPECT_EQ(fired, 0) << c.where;
        }
        EXPECT_NEAR(hitPoints - Body().hitpoints, kRecruitHitInSecondMission * static_cast<float>(AllShots() - allShots), 0.01f)
            << c.where << ": every shot of a dead-eye hits, at the mission's price";
        EXPECT_LT(platform::Vector3::Distance(post.GetTransform().GetPosition(), kPost), 0.01f) << c.where << ": it holds its post";
    }
    EXPECT_LT(Body().hitpoints, Body().maxhitpoints);
}

TEST_F(SoldierTest, AWaveSoldierChasesWithoutShootingAndShootsOnceItHasFoundThePlayer) {
    StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE});
    EnemyHealth& soldier = Spawn(11, {26, 0, 8});  // in the armoury, its walls between them
    NPCMove& chase = *soldier.GetGameObject().GetComponent<NPCMove>();
    Rifle(soldier).SetInaccuracy(0);
    for (int frame = 0; frame < 20 * 60 && !chase.m_bPlayerFind; ++frame) {
        RunFrames(1);
        ASSERT_EQ(Rifle(soldier).GetShots(), 0) << "still running at frame " << frame;
    }
    ASSERT_TRUE(chase.m_bPlayerFind);
    EXPECT_EQ(Body().hitpoints, Body().maxhitpoints);

    RunFor(4.5);
    const int shots = Rifle(soldier).GetShots();
    EXPECT_GE(shots, 2);
    EXPECT_NEAR(Body().maxhitpoints - Body().hitpoints, kRecruitHitInFirstMission * static_cast<float>(shots), 0.01f);
    EXPECT_LT(FacingError(soldier), 1.0f);
}

TEST_F(SoldierTest, ACampaignSoldierShotFromBehindTurnsToThePlayerAndFightsBack) {
    StartBattle("Factory", kSecondMission);
    RunFrames(2);
    EnemyHealth& post = Nearest(kPost);
    DeadEyes();
    PutPlayer(10, -5);  // at its back, unseen
    RunFor(3);
    ASSERT_EQ(Rifle(post).GetShots(), 0) << "it does not see him";
    Shoot(post, 20);
    RunFor(3);
    EXPECT_LT(FacingError(post), 1.0f) << "it turned to where the shot came from";
    EXPECT_TRUE(post.GetGameObject().GetComponent<SoldierAI>()->SeesPlayer());
    EXPECT_GE(Rifle(post).GetShots(), 1) << "and fights";
    EXPECT_LT(Body().hitpoints, Body().maxhitpoints);
}

// A crouching body is half as tall: the chase's sight line at eye height must still meet it.
TEST_F(SoldierTest, AChaserFindsThePlayerStandingOrCrouchedAndShootsHim) {
    for (const bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        StartBattle("BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE});
        m_engine->FindAllNamed("UI Root").front()->SetActive(true);  // the HUD, whose crouch the body follows
        RunFrames(1);
        PlayManager::Find(*m_engine)->m_bCrouch = crouched;
        RunFrames(2);
        ASSERT_EQ(Body().GetGameObject().GetComponent<platform::CharacterController>()->GetHeight(), crouched ? 1.0f : 2.0f);
        EnemyHealth& soldier = Spawn(11, {26, 0, 8});
        NPCMove& chase = *soldier.GetGameObject().GetComponent<NPCMove>();
        Rifle(soldier).SetInaccuracy(0);
        for (int frame = 0; frame < 20 * 60 && !chase.m_bPlayerFind; ++frame) RunFrames(1);
        ASSERT_TRUE(chase.m_bPlayerFind);
        RunFor(4.5);
        EXPECT_GE(Rifle(soldier).GetShots(), 2);
        EXPECT_LT(Body().hitpoints, Body().maxhitpoints) << "found, he is shot";
    }
}

TEST_F(SoldierTest, ADeadSoldierNeitherShootsNorMoves) {
    StartBattle("Factory", kSecondMission);
    RunFrames(2);
    DeadEyes();
    EnemyHealth& post = Nearest(kPost);
    PutPlayer(10, 3);
    RunFor(2.5);
    ASSERT_EQ(Rifle(post).GetShots(), 1);
    post.BodyDamage(1000);
    const float hitPoints = Body().hitpoints;
    const platform::Vector3 facing = post.GetTransform().Forward();
    PutPlayer(11, 4);  // where a living soldier would turn to follow
    RunFor(EnemyHealth::BODY_SECONDS - 0.1);  // it would have fired again by now; its body still lies
    EXPECT_EQ(Rifle(post).GetShots(), 1);
    EXPECT_EQ(Body().hitpoints, hitPoints);
    EXPECT_FALSE(post.GetGameObject().GetComponent<SoldierAI>()->IsEnabled());
    EXPECT_EQ(post.GetTransform().Forward(), facing) << "it no longer turns to the player";
    EXPECT_LT(platform::Vector3::Distance(post.GetTransform().GetPosition(), kPost), 0.01f);
}

// A soldier killed by a bullet, in a wave battle while it chases and in a campaign mission as
// its last: body and bar lie until 3 s after the blow (the bar fading over the last second),
// then both are gone, with every count right, and the battle goes on where they were (the
// address sanitizer of the dev build catches anything still pointing at them).
TEST_F(SoldierTest, AFallenSoldiersBodyAndBarAreGoneThreeSecondsAfterItFellAndTheBattleGoesOnWithoutThem) {
    const struct {
        const char* battle;
        const char* map;
        BattleChoice choice;
        bool resultDue;
    } cases[] = {
        {"a wave soldier, chasing", "BaseInterrior", {.mode = GameMode::UNLIMIT_WAVE}, false},
        {"a campaign mission's last soldier", "Factory", kSecondMission, true},
    };
    for (const auto& c : cases) {
        StartBattle(c.map, c.choice);
        RunFrames(2);
        EnemyHealth& last = Spawn(11, {26, 0, 8});
        RunFor(1);
        const std::vector<EnemyHealth*> others = Enemies();
        for (EnemyHealth* other : others) {
            if (other != &last) Shoot(*other, 1000);
        }
        const platform::Ref<platform::GameObject> body = &last.GetGameObject();
        const platform::Ref<platform::GameObject> head = &last.GetTransform().Find("Head 1")->GetGameObject();
        const platform::Ref<platform::GameObject> bar = last.GetHealthBar().GetBar();
        const platform::Slider& barSlider = *bar->GetComponent<platform::Slider>();
        const int kills = Data().m_nKill;
        Shoot(last, 1000);
        const double fell = Now();
        EXPECT_EQ(Data().m_nKill, kills + 1) << c.battle;
        EXPECT_EQ(Data().m_nEnemyCount, 0) << c.battle;
        EXPECT_EQ(Data().m_bResultScreen, c.resultDue) << c.battle << ": the mission ends with its last soldier";
        EXPECT_TRUE(c.resultDue || Data().m_bWaveClear) << c.battle << ": the wave is cleared";

        RunFor(EnemyHealth::DEATH_POSE_SECONDS - 0.1);
        EXPECT_EQ(barSlider.GetAlpha(), 1) << c.battle << ": the bar shows the emptied health while the body lies";
        RunFor(EnemyHealth::FADE_SECONDS / 2);
        EXPECT_GT(barSlider.GetAlpha(), 0.3f) << c.battle << ": fading";
        EXPECT_LT(barSlider.GetAlpha(), 0.7f) << c.battle << ": fading";
        while (body && Now() < fell + 2 * EnemyHealth::BODY_SECONDS) RunFrames(1);
        EXPECT_GE(Now() - fell, EnemyHealth::BODY_SECONDS - 1e-6) << c.battle;
        EXPECT_LT(Now() - fell, EnemyHealth::BODY_SECONDS + 1.0 / 60 + 1e-6) << c.battle;
        EXPECT_FALSE(body) << c.battle;
        EXPECT_FALSE(head) << c.battle;
        EXPECT_FALSE(bar) << c.battle << ": its bar goes with it";
        EXPECT_TRUE(Enemies().empty()) << c.battle << ": the others fell earlier and went earlier";
        EXPECT_EQ(m_engine->FindAllNamed("AmmoPickup").size(), others.size()) << c.battle << ": their ammunition lies on";

        // The crowd steers, shots fly and a grenade goes off where the bodies lay.
        EnemyHealth& next = Spawn(11, {24, 0, 8});
        m_engine->Instantiate("Weapons/Explosion", {26, 0.5f, 8}, platform::Quaternion::Identity());
        const auto shot = m_engine->GetPhysics().Raycast({26, 0.75f, 4}, platform::Vector3::Forward(), 10, RayFirer::ShotMask());
        EXPECT_TRUE(!shot || shot->object->GetComponentInParent<EnemyHealth>() != &last) << c.battle;
        RunFor(2);
        EXPECT_EQ(Data().m_nKill, kills + (c.resultDue ? 1 : 2)) << c.battle << ": the blast's kill counts once, and not after the mission";
        EXPECT_TRUE(next.IsDead()) << c.battle;
        EXPECT_EQ(Data().m_bResultScreen, c.resultDue) << c.battle;
    }
}

// Two soldiers in a line in the Factory's west bay, and shots along it at the body and the head:
// the front one takes them while it lives, the one behind once it has fallen.
TEST_F(SoldierTest, AFallenSoldierStopsNoShotMeantForTheOneBehindIt) {
    StartBattle("Factory", kSecondMission);
    EnemyHealth& front = Spawn(11, {-25, 0, -15});
    EnemyHealth& behind = Spawn(11, {-25, 0, -12});
    const auto struck = [this](float height) -> const EnemyHealth* {
        const auto hit = m_engine->GetPhysics().Raycast({-25, height, -19}, platform::Vector3::Forward(), 20, RayFirer::ShotMask());
        return hit ? hit->object->GetComponentInParent<EnemyHealth>() : nullptr;
    };
    const float body = 0.75f, head = 1.66f;
    EXPECT_EQ(struck(body), &front);
    EXPECT_EQ(struck(head), &front);
    front.BodyDamage(1000);
    EXPECT_EQ(struck(body), &behind) << "the fallen body lets the shot by";
    EXPECT_EQ(struck(head), &behind) << "and so does its head";
}

// A recruit 20 metres down the Factory's middle aisle fires twenty shots; how many hit.
struct Volley {
    int shots = 0;
    int hits = 0;
};

class SoldierSpreadTest : public SoldierTest {
protected:
    // The recruit's own rifle, or a dead-eye's.
    Volley Fire(bool deadEye) {
        StartBattle("Factory", {.campaign = 1, .mission = 0});
        RunFrames(1);  // the player at the mission's start
        PutPlayer(-5, 0);
        EnemyHealth& recruit = Spawn(11, {15, 0, 0});
        recruit.GetTransform().SetEulerAngles({0, -90, 0});  // facing the player, down the aisle
        if (deadEye) Rifle(recruit).SetInaccuracy(0);
        RunFor(40.5);
        EXPECT_EQ(AllShots(), Rifle(recruit).GetShots()) << "the mission's own soldiers are far off";
        const float lost = Body().maxhitpoints - Body().hitpoints;
        return {Rifle(recruit).GetShots(), static_cast<int>(lost / kRecruitHitInFirstMission + 0.5f)};
    }
};

TEST_F(SoldierSpreadTest, ARecruitsRifleMissesSomeShotsAtTwentyMetresAndTheSameSeedFightsTheSameFight) {
    const Volley aimed = Fire(true);
    EXPECT_EQ(aimed.shots, 20);
    EXPECT_EQ(aimed.hits, 20) << "without spread every shot hits";

    const Volley recruit = Fire(false);
    EXPECT_EQ(recruit.shots, 20);
    EXPECT_GT(recruit.hits, 0);
    EXPECT_LT(recruit.hits, recruit.shots) << "a spread of 0.06 strays up to 1.2 m at 20 m";

    const Volley again = Fire(false);
    EXPECT_EQ(again.shots, recruit.shots);
    EXPECT_EQ(again.hits, recruit.hits) << "the engine's seed decides every shot";
}

}  // namespace
