#pragma once
// A battle on the real Factory map with the player standing in its open middle aisle, facing
// west down it, and real soldiers placed in front of them: the weapons are fired through the
// battle screen's own buttons.

#include <gtest/gtest.h>

#include <string>

#include "battle/weapons/WeaponSelector.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "tests/battle/BattleFixture.h"

class WeaponsFixture : public BattleFixture {
protected:
    // The aisle between the machines runs along x at z = 0; west of x = -10 it is clear to the
    // crates far off, and the mission's soldiers stand east, behind the player.
    static constexpr platform::Vector3 STAND = {-10, 0, 0};
    static constexpr float FACING_WEST = -90;

    PlayManager& Fight(const std::vector<Equipped>& weapons, const BattleChoice& choice = {.campaign = 1}) {
        PlayManager& manager = Play("Factory", choice, weapons);
        platform::GameObject& body = *m_engine->Find("FirstPersonController");
        body.GetTransform().SetPositionAndRotation(STAND, platform::Quaternion::Euler(0, FACING_WEST, 0));
        Player().GetTransform().SetLocalRotation(platform::Quaternion::Identity());
        RunFrames(1);
        return manager;
    }

    platform::GameObject& Player() const { return *m_engine->Find("playerController"); }
    WeaponSelector& Selector() const { return *Player().GetComponent<WeaponSelector>(); }
    platform::Transform& Eye() const { return *Player().GetTransform().Find("Main Camera"); }

    // The eye pitched down (positive) or up from level.
    void Look(float pitchDegrees) { Eye().SetLocalRotation(platform::Quaternion::Euler(pitchDegrees, 0, 0)); }
    // Aimed at a soldier's chest this far ahead (the eye stands 1.7 over the floor).
    void LookAtChest(float distance) { Look(static_cast<float>(std::atan2(0.7, distance) * 180 / 3.14159265358979)); }

    // A soldier of type 11 standing this far ahead, facing the player, with this much health.
    EnemyHealth& SoldierAhead(float distance, float health = 100) {
        const platform::Vector3 at = STAND + platform::Vector3{-distance, 0, 0};
        EnemyHealth& soldier = Spawn(11, at);
        soldier.SetHealth(health);
        return soldier;
    }

    void FireFor(double seconds) {
        EXPECT_EQ(platform::Hold(*m_engine, "m_btnFire"), platform::Reach::Reached);
        RunFor(seconds);
        EXPECT_EQ(platform::Release(*m_engine, "m_btnFire"), platform::Reach::Reached);
        RunFrames(1);
    }
    // One shot: the button held for a single frame.
    void FireOnce() {
        EXPECT_EQ(platform::Hold(*m_engine, "m_btnFire"), platform::Reach::Reached);
        RunFrames(1);
        EXPECT_EQ(platform::Release(*m_engine, "m_btnFire"), platform::Reach::Reached);
        RunFrames(1);
    }
};
