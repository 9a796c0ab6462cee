// The ammunition a fallen soldier leaves, on the real Factory map: walked onto, it adds one
// magazine to each firearm the player carries, each up to its full load, the HUD follows, and it
// goes; a weapon never taken up keeps its first load; the knife has nothing to fill. Left
// lying, it goes after 20 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/weapons/AmmoPickup.h"
#include "tests/battle/WeaponsFixture.h"

namespace {

class AmmoPickupTest : public WeaponsFixture {
protected:
    std::string Hud() const { return TextOf("m_lbCurrentAmmo") + TextOf("m_lbMaxAmmo"); }
    std::vector<platform::GameObject*> Pickups() const { return m_engine->FindAllNamed("AmmoPickup"); }
    // A soldier this far down the aisle falls, leaving its ammunition at its feet.
    platform::GameObject& Drop(float distance) {
        SoldierAhead(distance).BodyDamage(1000);
        RunFrames(1);
        EXPECT_EQ(Pickups().size(), 1u);
        return *Pickups().front();
    }
    void SetReserve(const std::string& slotButton, int reserve) {
        Tap(slotButton);
        Selector().CurrentAmmo().reserve = reserve;
        Selector().ReportAmmo();
    }
};

TEST_F(AmmoPickupTest, WalkingOntoItAddsAMagazineToEachCarriedFirearmUpToItsFullLoadAndItGoes) {
    // Models 4 (30 a clip, 150 in full), the knife, 1 (12 a clip, 84 in full) and 2 (10, 70).
    Fight({{2001, 1}, {7001, 2}, {1001, 3}, {1002, 4}});
    SetReserve("btn_WeaponSlot_3", 80);
    SetReserve("btn_WeaponSlot_1", 100);
    ASSERT_EQ(Hud(), "30/100");
    const platform::Ref<platform::GameObject> pickup = &Drop(2.5f);

    m_engine->GetInput().SetAxis("Joystick", {0, 1});  // walk on down the aisle, over it
    for (int frame = 0; frame < 180 && pickup; ++frame) RunFrames(1);
    m_engine->GetInput().SetAxis("Joystick", {0, 0});
    RunFrames(1);
    EXPECT_FALSE(pickup) << "taken";
    EXPECT_EQ(Hud(), "30/130") << "the rifle in hand: one magazine of 30, on the HUD at once";

    const struct {
        const char* slot;
        const char* hud;
        const char* why;
    } cases[] = {
        {"btn_WeaponSlot_3", "12/84", "the pistol's 80 + 12, held to its full load of 84"},
        {"btn_WeaponSlot_4", "10/70", "never taken up: its first load, no more"},
        {"btn_WeaponSlot_2", "", "the knife counts no rounds"},
        {"btn_WeaponSlot_1", "30/130", "the rifle keeps what it was given"},
    };
    for (const auto& c : cases) {
        Tap(c.slot);
        EXPECT_EQ(Hud(), c.hud) << c.why;
    }
}

TEST_F(AmmoPickupTest, OneLeftLyingGoesAfterTwentySecondsAndFillsNothing) {
    Fight({{2001, 1}});
    SetReserve("btn_WeaponSlot_1", 100);
    platform::GameObject& dropped = Drop(8);
    const platform::Ref<platform::GameObject> pickup = &dropped;
    const float life = dropped.GetComponent<AmmoPickup>()->GetLifeSeconds();
    EXPECT_EQ(life, 20);
    RunFor(life - 0.1);
    EXPECT_TRUE(pickup) << "still lying";
    RunFor(0.2);
    EXPECT_FALSE(pickup) << "gone after 20 s";
    EXPECT_EQ(Hud(), "30/100");
}

}  // namespace
