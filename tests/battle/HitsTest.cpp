// Firearm set-up by level and wear, and what bullets fired through the fire button do to real
// soldiers on the Factory map: head and body hits, their campaign rewards, kills, the end of
// the battle.

#include <gtest/gtest.h>

#include "battle/enemy/HeadShot.h"
#include "battle/weapons/Firearm.h"
#include "battle/weapons/FirearmSetup.h"
#include "battle/weapons/ImpactEffects.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/battle/WeaponsFixture.h"

namespace {

using enum WEAPON_TYPE;

// The arguments run damage, level, durability, range, accurate, while the record is filled as
// damage, range, accurate, level, durability. The expected recoils at level 1 fit (100 - accurate)
// / 50, so the default accurate of 50 means a recoil of 1, or 5 once worn out.
FirearmRecord Record(WEAPON_TYPE type, float damage, float level, int durability, float range = 100, float accurate = 50) {
    return {type, damage, range, accurate, level, durability};
}

}  // namespace

TEST(FirearmSetup, DamageRangeAndRecoilFollowLevelWearAndKind) {
    // The rows fit 5% more damage for each level above the first: 40 at level 5 is 40 x 1.2 = 48,
    // of which a worn assault rifle keeps a quarter, 12. Accurate gains half a point a level, so
    // 50 becomes 52 and the recoil (100 - 52) / 50 = 0.96, or 4.8 worn. A durability of 0 and one
    // of -3 both count as worn out.
    const struct {
        const char* what;
        FirearmKind kind;
        FirearmRecord record;
        FirearmValues expected;
    } cases[] = {
        {"40 at level 5 deals 48", FirearmKind::Ray, Record(e_ASSAULT, 40, 5, 10), {48, 104, 0.96f}},
        {"worn out as an assault rifle, 12", FirearmKind::Ray, Record(e_ASSAULT, 40, 5, 0), {12, 104, 4.8f}},
        {"a worn sub-machine gun keeps a quarter", FirearmKind::Ray, Record(e_SMG, 40, 1, 0), {10, 100, 5}},
        {"a worn shotgun pellet keeps an eighth", FirearmKind::Ray, Record(e_SHOTGUN, 160, 1, -3), {20, 100, 5}},
        {"worn sniper 200 at level 1 deals 20", FirearmKind::Ray, Record(e_SNIPER, 200, 1, 0), {20, 100, 5}},
        {"a worn pistol keeps its damage, recoil x5", FirearmKind::Ray, Record(e_PISTOL, 38, 1, 0, 40, 72), {38, 40, 2.8f}},
        {"a sound pistol", FirearmKind::Ray, Record(e_PISTOL, 38, 1, 5, 40, 72), {38, 40, 0.56f}},
        {"a launcher takes the recoil only", FirearmKind::Projectile, Record(e_HEAVY, 300, 3, 0, 120, 60), {7, 9, 3.9f}},
        {"its own values", FirearmKind::Own, Record(e_HEAVY, 350, 3, 0), {7, 9, 1}},
    };
    for (const auto& c : cases) {
        // The weapon's own values go in as 7, 9 and 1, so one of these coming back unchanged shows
        // a value the set-up left alone.
        const FirearmValues got = SetUpFirearm(c.kind, c.record, {7, 9, 1});
        EXPECT_NEAR(got.damage, c.expected.damage, 1e-4) << c.what;
        EXPECT_NEAR(got.range, c.expected.range, 1e-4) << c.what;
        EXPECT_NEAR(got.recoil, c.expected.recoil, 1e-4) << c.what;
    }
}

class HitsTest : public WeaponsFixture {};

TEST_F(HitsTest, AReadiedFirearmIsSetUpFromTheCharactersCopyEachTimeItComesUp) {
    // Each entry is a weapon's ID, its slot and, where given, its durability: the sniper rifle
    // sits in slot 2 with none left.
    Fight({{2001, 1}, {5001, 2, 0}});
    const auto& rifle = *m_engine->FindAllNamed("Weapon_4").front()->GetComponent<Firearm>();
    EXPECT_NEAR(rifle.GetShot().damage, 45, 1e-4);
    EXPECT_NEAR(rifle.GetShot().range, 150, 1e-4);
    Tap("btn_WeaponSlot_2");  // the worn sniper rifle
    const auto& sniper = *m_engine->FindAllNamed("Weapon_16").front()->GetComponent<Firearm>();
    EXPECT_NEAR(sniper.GetShot().damage, 26, 1e-4) << "260 worn down to a tenth";
    EXPECT_NEAR(sniper.m_fRecoil, (10 - 9.5f) / 5 * 5, 1e-4);
    // Only the character's copy changes here. The rifle takes the new level when slot 1 brings it
    // up again, as 45 x 1.2 = 54.
    for (InventoryWeapons& copy : DataManager::Instance().GetAccount().GetPlayer().m_InventoryWeapons) {
        if (copy.nID == 2001) copy.nLevel = 5;  // upgraded in the lobby meanwhile
    }
    Tap("btn_WeaponSlot_1");
    EXPECT_NEAR(rifle.GetShot().damage, 45 * 1.2f, 1e-4) << "set up again as it comes up";
}

TEST_F(HitsTest, BulletHitsOnHeadAndBodyByModeGiveTheirRewards) {
    // A campaign kill pays for the hit and the kill together: 50 + 1000 points and 5 + 50 gold for
    // the head, 10 + 400 and 1 + 30 for the body. A wave battle pays for the kill alone and leaves
    // the head count at 0, though the head shot itself is counted.
    const struct {
        const char* what;
        int mode;
        int weapon;
        bool chest;
        float health;
        int score, gold, headCount, kills, headShots;
        bool popUp;
    } cases[] = {
        {"campaign head hit", GameMode::STORY, 1001, false, 1000, 50, 5, 1, 0, 0, false},
        {"campaign body hit", GameMode::STORY, 1001, true, 1000, 10, 1, 0, 0, 0, false},
        {"campaign head kill by a bullet", GameMode::STORY, 5001, false, 100, 1050, 55, 1, 1, 1, true},
        {"campaign body kill", GameMode::STORY, 5001, true, 100, 410, 31, 0, 1, 0, false},
        {"wave head hit earns nothing", GameMode::UNLIMIT, 1001, false, 1000, 0, 0, 0, 0, 0, false},
        {"wave body hit earns nothing", GameMode::UNLIMIT, 1001, true, 1000, 0, 0, 0, 0, 0, false},
        {"wave head kill", GameMode::UNLIMIT, 5001, false, 100, 500, 25, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        Fight({{c.weapon, 1}}, {.mode = c.mode, .campaign = 1});
        EnemyHealth& soldier = SoldierAhead(5, c.health);
        if (c.chest) LookAtChest(5);
        DataManager& data = Data();
        // Score and gold are compared as differences, but the three counts as they stand, so every
        // Fight has to begin with those at 0.
        const int score = data.m_nScore, gold = data.m_nGold;
        FireOnce();
        EXPECT_EQ(data.m_nScore - score, c.score) << c.what;
        EXPECT_EQ(data.m_nGold - gold, c.gold) << c.what;
        EXPECT_EQ(data.m_nHeadCount, c.headCount) << c.what;
        EXPECT_EQ(data.m_nKill, c.kills) << c.what;
        EXPECT_EQ(data.m_nHeadShot, c.headShots) << c.what;
        EXPECT_LT(soldier.GetCurrentHealth(), c.health) << c.what;
        EXPECT_EQ(m_engine->Find("HeadShot") != nullptr, c.popUp) << c.what;
    }
}

TEST_F(HitsTest, EveryPelletOfAShotgunBlastIsAHitOfItsOwn) {
    Fight({{4001, 1}});
    // The health is far above the blast's 8 x 160 = 1280, so the soldier survives and no kill
    // reward blurs the 10 points and 1 gold of each pellet.
    EnemyHealth& soldier = SoldierAhead(3, 100000);
    LookAtChest(3);
    FireOnce();
    EXPECT_EQ(Data().m_nScore, 80) << "8 pellets on the body";
    EXPECT_EQ(Data().m_nGold, 8);
    EXPECT_NEAR(soldier.GetCurrentHealth(), 100000 - 8 * 160, 1e-2);
}

TEST_F(HitsTest, BulletsAfterTheEndOfTheBattleChangeNothing) {
    Fight({{5001, 1}});
    EnemyHealth& soldier = SoldierAhead(5);
    // The same weapon kills a soldier of 100 health with one shot in the reward table, so this
    // flag alone accounts for the unchanged health.
    Data().m_bResultScreen = true;
    FireOnce();
    EXPECT_EQ(soldier.GetCurrentHealth(), 100);
    EXPECT_EQ(Data().m_nScore, 0);
    EXPECT_EQ(Data().m_nHeadCount, 0);
    EXPECT_EQ(Data().m_nKill, 0);
}

TEST_F(HitsTest, SurfacesTakeTheImpactOfTheirTagAndPropsArePushedAndHurt) {
    Fight({{1003, 1}});
    platform::GameObject& prop = m_engine->CreateObject("Barrel");
    prop.SetTag("metal");
    prop.GetTransform().SetPosition(STAND + platform::Vector3{-4, 1.7f, 0});
    prop.AddComponent<platform::SphereCollider>().SetRadius(0.4f);
    auto& body = prop.AddComponent<platform::Rigidbody>();
    // With gravity on, the barrel would start to fall out of the line of fire before the shot.
    body.SetUseGravity(false);
    RunFrames(1);
    FireOnce();
    const platform::Transform* mark = prop.GetTransform().Find("Impact_metal");
    ASSERT_NE(mark, nullptr) << "the impact rides with the object hit";
    EXPECT_NEAR(mark->Up().x, 1, 0.01) << "turned to the surface normal, facing the shooter (within the spread)";
    EXPECT_LT(body.GetVelocity().x, 0) << "pushed along the shot";
    // The mark may be destroyed during this wait, so it is looked up afresh afterwards and the old
    // pointer is not used again.
    RunFor(IMPACT_SECONDS + 0.1);
    EXPECT_EQ(prop.GetTransform().Find("Impact_metal"), nullptr) << "impacts go after a while";
}
