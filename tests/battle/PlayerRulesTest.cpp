// The player's numbers as tables: hit points by level, the enemy-hit rule, the health text's
// rounding, the joystick's dead zone, the look rule and the death figure's weapon models.

#include <gtest/gtest.h>

#include "battle/player/DeadCharacter.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerLook.h"

namespace {

// These tests call static functions directly, with no engine, map or running body, so a failure
// here points at the arithmetic and not at the battle around it. Each test walks one table of
// inputs and expected results, and prints the inputs of the row that fails. Values reached through
// fractions are compared with a tolerance, texts and whole steps exactly.
TEST(PlayerRules, HitPointsGrowBySixtyALevelFromAThousand) {
    const struct {
        int level;
        float hitPoints;
    } cases[] = {{1, 1000}, {2, 1060}, {10, 1540}, {18, 2020}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(playercontroller::MaxHitPointsFor(c.level), c.hitPoints) << c.level;
}

TEST(PlayerRules, AnEnemyHitGrowsWithTheCampaignAndTheMissionWithinIt) {
    // The damage is multiplied by 1, 3 or 5 for campaigns 1 to 3, then 0.2 is added for each
    // mission already passed in that campaign: 10 x 5 + 9 x 0.2 = 51.8 for mission 49.
    const struct {
        float damage;
        int campaign, mission;  // the global mission number
        float cost;
    } cases[] = {
        {10, 1, 0, 10},     // campaign 1, mission 1
        {10, 1, 19, 13.8f},  // its last mission
        {10, 2, 24, 30.8f},  // campaign 2, mission 5
        {10, 3, 49, 51.8f},  // campaign 3, mission 10
        {25, 2, 20, 75},     // campaign 2's first mission: the damage tripled, nothing added
        {0, 3, 40, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(playercontroller::EnemyHitDamage(c.damage, c.campaign, c.mission), c.cost, 1e-4) << c.campaign << " " << c.mission;
    }
}

TEST(PlayerRules, TheHealthTextIsATenthRoundedHalvesToEven) {
    // 1005 is 100.5 and goes down to the even 100, while 1015 is 101.5 and goes up to 102.
    // Negative hit points are not clamped: -15 gives -2, but -5 gives 0 without a minus sign.
    const struct {
        float hitPoints;
        const char* text;
    } cases[] = {{1000, "100"}, {2020, "202"}, {1005, "100"}, {1015, "102"}, {1004.9f, "100"}, {1006, "101"},
                 {25, "2"},     {35, "4"},     {4, "0"},      {0, "0"},      {-5, "0"},       {-15, "-2"}};
    for (const auto& c : cases) EXPECT_EQ(playercontroller::HealthText(c.hitPoints), c.text) << c.hitPoints;
}

TEST(PlayerRules, GetDirMakesTheJoystickDigitalOutsideItsDeadZone) {
    // The edge belongs to the dead zone: 0.1 gives 0 and 0.11 already the full 1.
    const struct {
        float value, dir;
    } cases[] = {{0, 0}, {0.1f, 0}, {-0.1f, 0}, {0.11f, 1}, {0.5f, 1}, {1, 1}, {-0.11f, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(playercontroller::GetDir(c.value), c.dir) << c.value;
}

TEST(PlayerRules, TheLookTurnsByAxisTimesBaseTimesFiveSensitivitiesAndATenth) {
    const struct {
        // The second row is 1 x 2 x (5 x 0.5 + 0.1) = 5.2 degrees; the added tenth keeps the look
        // turning even at sensitivity 0.
        float axis, base, sensitivity, degrees;
    } cases[] = {{1, 2, 0, 0.2f}, {1, 2, 0.5f, 5.2f}, {-0.5f, 1, 1, -2.55f}, {0, 2, 1, 0}, {1, 0, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(LookAxis::LookStep(c.axis, c.base, c.sensitivity), c.degrees, 1e-5) << c.axis << " " << c.base << " " << c.sensitivity;
    }
}

TEST(PlayerRules, TheDeathFigureHoldsTheModelOfItsWeaponAndNoneForOthers) {
    // An id is its group's thousand plus a number from 1, and the groups' models follow one
    // another. 1003 has none although 2001 starts at 3, so no id listed here leads to model 2.
    const struct {
        int id, model;
    } cases[] = {{1001, 0},  {1002, 1},  {2001, 3},  {2004, 6},  {3001, 7},  {3003, 9},  {4001, 10}, {4005, 14},
                 {5001, 15}, {5002, 16}, {6001, 17}, {6004, 20}, {7001, 21}, {7002, 22},
                 {0, DeadCharacter::NO_MODEL}, {1003, DeadCharacter::NO_MODEL}, {2005, DeadCharacter::NO_MODEL},
                 {7003, DeadCharacter::NO_MODEL}, {-1, DeadCharacter::NO_MODEL}};
    for (const auto& c : cases) EXPECT_EQ(DeadCharacter::ModelOf(c.id), c.model) << c.id;
    // Slots count from 0, the figures from 1.
    EXPECT_EQ(playercontroller::DeathFigure(0), "Player/PlayerDeath_01");
    EXPECT_EQ(playercontroller::DeathFigure(3), "Player/PlayerDeath_04");
}

}  // namespace
