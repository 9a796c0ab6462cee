// The weapons kit in the player's hands on a real map: the clip and reserve on the HUD, the
// fire interval, reloads by the button and by an empty clip, the starting reserve added once,
// the knife's blank counts, hiding while climbing, melee strikes, grenade throws, the recoil's
// kick and the aiming cross.

#include <gtest/gtest.h>

#include "battle/enemy/BattleMessages.h"
#include "battle/weapons/Firearm.h"
#include "battle/weapons/GrenadeThrower.h"
#include "battle/weapons/Knife.h"
#include "battle/weapons/MeleeWeapon.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/battle/WeaponsFixture.h"

namespace {

// Drives the weapons by input alone for the most part and judges the outcome from three sides: the
// HUD labels, the state of the weapon components and what the engine recorded. Each test first
// equips weapons with Fight, since the weapon objects, the selector and the HUD it reads belong to
// that battle. Then it alternates presses with simulated time, and the waits are chosen to fall
// just inside or just past an interval. ReloadVoices counts over the whole recording, so its
// result grows with every reload voice and is not reset between steps.
int ReloadVoices(platform::Engine& engine) {
    int count = 0;
    for (const platform::RecordedSound& sound : engine.GetAudio().Recording().Sounds()) {
        if (sound.start.clip.find("voc_Reload") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace

class WeaponsTest : public WeaponsFixture {
protected:
    // Joins the two labels as they stand. The slash in "30/150" is part of the labels' own text,
    // so a weapon without counts must blank both to give "".
    std::string Hud() const { return TextOf("m_lbCurrentAmmo") + TextOf("m_lbMaxAmmo"); }
    // The index is the model number in the object's name, neither the slot nor the weapon id: 2001
    // is Weapon_4. The weapon must be equipped and be a firearm, as neither the empty list nor a
    // null component is checked.
    const Firearm& FirearmOf(int index) const {
        return *m_engine->FindAllNamed("Weapon_" + std::to_string(index)).front()->GetComponent<Firearm>();
    }
    // The grenade button down for a frame.
    void PressThrow() {
        m_engine->GetInput().SetButton("ThrowGrenade", true);
        RunFrames(1);
        m_engine->GetInput().SetButton("ThrowGrenade", false);
    }
    // The frame between press and release lets the game see the button down.
    void HoldReload() {
        EXPECT_EQ(platform::Hold(*m_engine, "btn_Reload"), platform::Reach::Reached);
        RunFrames(1);
        EXPECT_EQ(platform::Release(*m_engine, "btn_Reload"), platform::Reach::Reached);
    }
};

TEST_F(WeaponsTest, TheFireButtonSpendsTheClipAtTheFireIntervalAndAnEmptyClipReloads) {
    Fight({{2001, 1}});  // model 4: 30 rounds, 0.1 s apart, 2.2 s to reload, 150 in reserve
    EXPECT_EQ(Hud(), "30/150");
    FireFor(0.5);
    const WeaponAmmo afterBurst = Selector().CurrentAmmo();
    // Shots at 0, 0.1, up to 0.4 s make five, and a sixth may fall on the 0.5 s edge, so 25 or 24
    // rounds are left.
    EXPECT_GE(afterBurst.clip, 30 - 6);
    EXPECT_LE(afterBurst.clip, 30 - 5) << "one shot per 0.1 s";
    EXPECT_EQ(Hud(), std::to_string(afterBurst.clip) + "/150");
    // The 24 or 25 rounds left last at most about 2.5 s, and the 2.2 s reload that follows is
    // still running when the 3 s are over.
    FireFor(3);
    EXPECT_TRUE(FirearmOf(4).IsReloading()) << "the clip ran dry";
    EXPECT_EQ(ReloadVoices(*m_engine), 1);
    RunFor(2.3);
    // The clip was empty, so all 30 rounds come out of the reserve: 150 - 30 = 120.
    EXPECT_EQ(Hud(), "30/120");
}

TEST_F(WeaponsTest, TheReloadButtonTopsTheClipUpFromTheReserve) {
    Fight({{1001, 1}});  // model 1: 12 rounds, 1.4 s to reload, 84 in reserve
    FireOnce();
    RunFor(0.3);
    FireOnce();
    EXPECT_EQ(Hud(), "10/84");
    HoldReload();
    EXPECT_TRUE(FirearmOf(1).IsReloading());
    FireOnce();
    EXPECT_EQ(Hud(), "10/84") << "no shot while reloading";
    RunFor(1.5);
    // Only the two missing rounds are moved: 10 + 2 in the clip, 84 - 2 in reserve.
    EXPECT_EQ(Hud(), "12/82");
    HoldReload();
    EXPECT_FALSE(FirearmOf(1).IsReloading()) << "a full clip needs no reload";
}

TEST_F(WeaponsTest, TheStartingReserveIsAddedOnlyTheFirstTimeAWeaponIsReadiedAndTheKnifeShowsNoCounts) {
    Fight({{2001, 1}, {7001, 2}, {1001, 3}});
    FireOnce();
    EXPECT_EQ(Hud(), "29/150");
    Tap("btn_WeaponSlot_2");  // the knife
    EXPECT_EQ(TextOf("m_lbCurrentAmmo"), "");
    EXPECT_EQ(TextOf("m_lbMaxAmmo"), "");
    Tap("btn_WeaponSlot_3");
    EXPECT_EQ(Hud(), "12/84");
    Tap("btn_WeaponSlot_1");
    // Adding the reserve again would show 29/300, and a refilled clip 30/150.
    EXPECT_EQ(Hud(), "29/150") << "what was left, not a second reserve";
    Tap("btn_WeaponSlot_2");
    EXPECT_EQ(Hud(), "") << "blank again at the knife's second take-up";
    EXPECT_TRUE(Eye().GetGameObject().IsActiveSelf()) << "switching models leaves the eye camera alone";
}

TEST_F(WeaponsTest, ClimbingHidesTheWeaponInHandAndItCannotFire) {
    Fight({{2001, 1}});
    platform::GameObject& rifle = *m_engine->FindAllNamed("Weapon_4").front();
    Selector().HideWeapons(true);
    EXPECT_FALSE(rifle.IsActiveSelf());
    // Long enough for about three shots at 0.1 s apart, so a full clip shows that hiding stopped
    // them.
    FireFor(0.3);
    EXPECT_EQ(Selector().CurrentAmmo().clip, 30);
    Selector().HideWeapons(false);
    EXPECT_TRUE(rifle.IsActiveSelf());
    FireOnce();
    EXPECT_EQ(Selector().CurrentAmmo().clip, 29);
}

TEST_F(WeaponsTest, KnifeAndMeleeStrikesHurtPropsAndThePlayerButNoSoldier) {
    Fight({{7001, 1}, {1001, 2}});
    EnemyHealth& soldier = SoldierAhead(1.5f);
    const knife& held = *m_engine->FindAllNamed("Weapon_22").front()->GetComponent<knife>();
    FireFor(2);
    // 2 s hold three whole strikes of 0.6 s and the start of a fourth.
    EXPECT_GE(held.GetStrikeCount(), 3) << "one strike per 0.6 s strike animation";
    EXPECT_LE(held.GetStrikeCount(), 4);
    EXPECT_EQ(soldier.GetCurrentHealth(), 100);
    EXPECT_EQ(Data().m_nScore, 0);
    // The mark proves that the knife reached the soldier, so the unchanged health above is not
    // just a miss.
    EXPECT_NE(soldier.GetTransform().Find("Head 1/Impact_Melee"), nullptr) << "the strike leaves its mark";

    Tap("btn_WeaponSlot_2");
    platform::GameObject& crate = m_engine->CreateObject("Crate");
    crate.GetTransform().SetPosition(STAND + platform::Vector3{-1, 1.7f, 0});
    crate.AddComponent<platform::SphereCollider>().SetRadius(0.3f);
    float taken = 0;
    // Adds up the damage sent to the crate, so a second hit would show as 100. The handler reads
    // the pointer only when a message arrives, which is why it can be set after AddComponent, but
    // it must be set before the first strike.
    struct DamageProbe : platform::Component {
        float* sum = nullptr;
        void Awake() override { AnswerMessage(Damage, [this](const float& amount) { *sum += amount; }); }
    };
    crate.AddComponent<DamageProbe>().sum = &taken;
    RunFrames(1);
    m_engine->GetInput().SetButton("Melee", true);
    RunFrames(1);
    m_engine->GetInput().SetButton("Melee", false);
    RunFor(0.3);
    EXPECT_EQ(taken, 50) << "a melee strike is 50 whatever the pistol's damage";
}

TEST_F(WeaponsTest, GrenadesAreThrownOneASecondWhileAnyAreLeft) {
    Fight({{7001, 1}});
    Selector().SetGrenadeCount(2);
    RunFor(0.6);  // the knife's take-up
    const GrenadeThrower& thrower = *m_engine->FindAllNamed("GrenadeThrower").front()->GetComponent<GrenadeThrower>();
    PressThrow();
    RunFor(0.9);
    // A frame and 0.9 s after the first throw, just inside the one-second interval.
    PressThrow();
    EXPECT_EQ(thrower.GetThrowCount(), 1) << "twice within a second throws one";
    EXPECT_EQ(Selector().GetGrenadeCount(), 1);
    RunFor(0.5);
    // Held well past the interval, so it is the empty stock and not the wait that keeps the count
    // at two.
    m_engine->GetInput().SetButton("ThrowGrenade", true);
    RunFor(2.5);
    m_engine->GetInput().SetButton("ThrowGrenade", false);
    EXPECT_EQ(thrower.GetThrowCount(), 2) << "none left after the second";
    EXPECT_EQ(Selector().GetGrenadeCount(), 0);
    RunFor(3.1);
    EXPECT_NE(m_engine->Find("Explosion"), nullptr) << "the fuse burnt down";
}

// Pitches as the eye shows them: positive looks down.
TEST_F(WeaponsTest, EachShotKicksTheViewUpByItsRecoilFiveFoldWhenWornAndTheViewComesBack) {
    Fight({{1001, 1}, {1002, 2, 0}});
    const struct {
        const char* what;
        const char* slot;
        int model;
        float wear;  // the recoil's factor
    } weapons[] = {{"a fresh pistol", "btn_WeaponSlot_1", 1, 1}, {"a worn-out pistol", "btn_WeaponSlot_2", 2, 5}};
    for (const auto& weapon : weapons) {
        SCOPED_TRACE(weapon.what);
        Tap(weapon.slot);
        const float recoil = FirearmOf(weapon.model).m_fRecoil;
        const float accuracy = static_cast<float>(Data().m_WeaponData.GetAccurate(weapon.model == 1 ? 1001 : 1002));
        // With an accuracy of 50, for example, the fresh pistol kicks (10 - 5) / 5 = 1 degree and
        // the worn-out one 5.
        EXPECT_NEAR(recoil, weapon.wear * (10 - 0.1f * accuracy) / 5, 1e-4) << "a level-1 weapon";
        Look(10);
        EXPECT_EQ(platform::Hold(*m_engine, "m_btnFire"), platform::Reach::Reached);
        RunFrames(1);
        EXPECT_EQ(platform::Release(*m_engine, "m_btnFire"), platform::Reach::Reached);
        // DeltaAngle turns an angle such as 355 into -5, so a kick past the horizon still counts
        // as a rise: 10 - (-5) = 15.
        const float raised = 10 - platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x);
        EXPECT_NEAR(raised, recoil, recoil * 0.1f) << "at most a frame worn off";
        RunFor(0.3);
        EXPECT_NEAR(platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x), 10, 1e-3);
    }
}

TEST_F(WeaponsTest, TheAimingCrossShowsAtTheCentreExceptWhileTheKnifeIsHeld) {
    const struct {
        const char* what;
        std::vector<Equipped> weapons;  // the pistol and the knife in slots 1 and 2, or the other way round
        bool shownAtStart;
    } battles[] = {{"the pistol first", {{1001, 1}, {7001, 2}}, true}, {"the knife first", {{7001, 1}, {1001, 2}}, false}};
    for (const auto& battle : battles) {
        SCOPED_TRACE(battle.what);
        Fight(battle.weapons);
        // Looked up inside the loop so that the reference belongs to the battle just started.
        const platform::GameObject& cross = *m_engine->FindAllNamed("m_objAimCross").front();
        EXPECT_EQ(cross.GetTransform().GetLocalPosition(), platform::Vector3::Zero());
        EXPECT_EQ(cross.IsActiveInHierarchy(), battle.shownAtStart);
        Tap("btn_WeaponSlot_2");
        // Slot 2 holds the other weapon of the pair, so the expectation flips, and the change back
        // to slot 1 restores it.
        EXPECT_EQ(cross.IsActiveInHierarchy(), !battle.shownAtStart);
        RunFor(0.6);  // the change button's lock
        Tap("btn_WeaponChange");  // round to slot 1
        EXPECT_EQ(cross.IsActiveInHierarchy(), battle.shownAtStart);
    }
}
