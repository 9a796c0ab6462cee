// The ammunition fallen soldiers leave, on the real Factory map: walked onto, a pickup adds its
// magazines to each firearm the player carries, each up to its full load, the HUD follows, and
// it goes; a weapon never taken up keeps its first load; the knife has nothing to fill. Soldiers
// falling within a metre of each other leave one heap. Left lying, ammunition goes 20 s after
// the last magazine was dropped on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/weapons/AmmoPickup.h"
#include "tests/battle/WeaponsFixture.h"

namespace {

class AmmoPickupTest : public WeaponsFixture {
protected:
    std::string Hud() const { return TextOf("m_lbCurrentAmmo") + TextOf("m_lbMaxAmmo"); }
    std::vector<platform::GameObject*> Pickups() const { return m_engine->FindAllNamed(AmmoPickup::NAME); }
    // A soldier this far down the aisle falls, leaving its ammunition at its feet; the pickup
    // that holds it.
    AmmoPickup& Fall(float distance) {
        SoldierAhead(distance).BodyDamage(1000);
        RunFrames(1);
        const platform::Vector3 feet = STAND + platform::Vector3{-distance, 0, 0};
        for (platform::GameObject* pickup : Pickups()) {
            if (platform::Vector3::Distance(pickup->GetTransform().GetPosition(), feet) <= AmmoPickup::HEAP_REACH) {
                return *pickup->GetComponent<AmmoPickup>();
            }
        }
        ADD_FAILURE() << "no ammunition where the soldier fell";
        return *Pickups().front()->GetComponent<AmmoPickup>();
    }
    void SetReserve(const std::string& slotButton, int reserve) {
        Tap(slotButton);
        Selector().CurrentAmmo().reserve = reserve;
        Selector().ReportAmmo();
    }
};

TEST_F(AmmoPickupTest, WalkingOntoAHeapAddsItsMagazinesToEachCarriedFirearmUpToItsFullLoadAndItGoes) {
    // Models 4 (30 a clip, 150 in full), the knife, 1 (12 a clip, 84 in full) and 2 (10, 70).
    Fight({{2001, 1}, {7001, 2}, {1001, 3}, {1002, 4}});
    SetReserve("btn_WeaponSlot_3", 70);
    SetReserve("btn_WeaponSlot_1", 80);
    ASSERT_EQ(Hud(), "30/80");
    AmmoPickup& first = Fall(2.5f);
    EXPECT_EQ(&Fall(3.0f), &first) << "half a metre on: the same heap";
    EXPECT_EQ(first.GetMagazines(), 2);
    ASSERT_EQ(Pickups().size(), 1u);
    const platform::Ref<platform::GameObject> heap = &first.GetGameObject();

    m_engine->GetInput().SetAxis("Joystick", {0, 1});  // walk on down the aisle, over it
    for (int frame = 0; frame < 180 && heap; ++frame) RunFrames(1);
    m_engine->GetInput().SetAxis("Joystick", {0, 0});
    RunFrames(1);
    EXPECT_FALSE(heap) << "taken";
    EXPECT_EQ(Hud(), "30/140") << "the rifle in hand: two magazines of 30, on the HUD at once";

    const struct {
        const char* slot;
        const char* hud;
        const char* why;
    } cases[] = {
        {"btn_WeaponSlot_3", "12/84", "the pistol's 70 + 2 x 12, held to its full load of 84"},
        {"btn_WeaponSlot_4", "10/70", "never taken up: its first load, no more"},
        {"btn_WeaponSlot_2", "", "the knife counts no rounds"},
        {"btn_WeaponSlot_1", "30/140", "the rifle keeps what it was given"},
    };
    for (const auto& c : cases) {
        Tap(c.slot);
        EXPECT_EQ(Hud(), c.hud) << c.why;
    }
}

TEST_F(AmmoPickupTest, AmmunitionLeftLyingGoesTwentySecondsAfterTheLastMagazineDroppedOnItAndFillsNothing) {
    Fight({{2001, 1}});
    SetReserve("btn_WeaponSlot_1", 100);
    AmmoPickup& heap = Fall(8);
    const float life = heap.GetLifeSeconds();
    EXPECT_EQ(life, 20);
    RunFor(10);
    EXPECT_EQ(&Fall(8.5f), &heap) << "a second soldier falls by the first";
    const platform::Ref<platform::GameObject> near = &heap.GetGameObject();
    const platform::Ref<platform::GameObject> far = &Fall(14).GetGameObject();
    EXPECT_NE(near.Get(), far.Get()) << "six metres on: ammunition of its own";
    RunFor(life - 0.1);
    EXPECT_TRUE(near) << "20 s from the second soldier's fall, not the first's";
    EXPECT_TRUE(far);
    RunFor(0.2);
    EXPECT_FALSE(near);
    EXPECT_FALSE(far);
    EXPECT_EQ(Hud(), "30/100");
}

}  // namespace
