/*
 * The player's arithmetic without any state: hit points by level, enemy damage, the HUD number,
 * joystick direction and the death figure's name.
 */
#include <cmath>
#include <cstdio>

#include "battle/player/PlayerController.h"
#include "battle/waves/EnemyTypes.h"

namespace {

constexpr float DEAD_ZONE = 0.1f;
constexpr float MISSION_DAMAGE_STEP = 0.2f;

}  // namespace

float playercontroller::MaxHitPointsFor(int nLevel) {
    return BASE_HIT_POINTS + HIT_POINTS_PER_LEVEL * static_cast<float>(nLevel - 1);
}

float playercontroller::EnemyHitDamage(float fDamage, int nCampaign, int nMission) {
    const int nMissionIndex = EnemyTypes::MissionInCampaign(nMission, nCampaign);
    // The campaign multiplies the hit by 1, 3 or 5, while the mission adds a flat amount: damage
    // 10 in campaign 2 at mission index 5 is 10 x 3 + 0.2 x 5 = 31.
    return fDamage * static_cast<float>(2 * nCampaign - 1) + MISSION_DAMAGE_STEP * static_cast<float>(nMissionIndex);
}

std::string playercontroller::HealthText(float fHitPoints) {
    // nearbyint rounds halves to the even neighbour; adding 0 turns a rounded -0 into 0.
    const float fShown = std::nearbyint(fHitPoints / 10.0f) + 0.0f;
    // The largest float divided by 10 has 38 digits, so sign and terminator still fit.
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(fShown));
    return text;
}

float playercontroller::GetDir(float val) {
    if (val > DEAD_ZONE) return 1;
    if (val < -DEAD_ZONE) return -1;
    return 0;
}

std::string playercontroller::DeathFigure(int nCharSlot) { return std::string(DEATH_FIGURE) + std::to_string(nCharSlot + 1); }
