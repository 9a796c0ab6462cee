/*
 * Turns aiming time into shots and shots into hit records. Aim banks the frame times and tells the
 * caller when a shot is due; Fire then casts one ray near the aim line and reports what it met,
 * leaving the damage to the caller.
 */
#include "battle/enemy/SoldierWeapon.h"

#include "battle/enemy/SoldierSight.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"

platform::ComponentType SoldierWeapon::ContentType() {
    return platform::ComponentTypeOf<SoldierWeapon>("SoldierWeapon")
        .Property("damage", &SoldierWeapon::SetDamage)
        .Property("fireInterval", &SoldierWeapon::SetFireInterval)
        .Property("range", &SoldierWeapon::SetRange)
        .Property("inaccuracy", &SoldierWeapon::SetInaccuracy)
        .Done();
}

bool SoldierWeapon::Aim(float fDeltaTime) {
    m_fAimTime += fDeltaTime;
    if (m_fAimTime < m_fFireInterval) return false;
    // At an interval of 1.5, an aim time of 1.6 leaves 0.1 towards the next shot.
    m_fAimTime -= m_fFireInterval;
    return true;
}

std::optional<HitRecord> SoldierWeapon::Fire(platform::Vector3 muzzle, platform::Vector3 aim) {
    ++m_nShots;
    const platform::Vector3 forward = (aim - muzzle).Normalized();
    const platform::Vector3 right = platform::Vector3::Cross(platform::Vector3::Up(), forward).Normalized();
    const platform::Vector3 up = platform::Vector3::Cross(forward, right);
    platform::Random& dice = GetEngine().GetRandom();
    // The spread lies across the line of fire: at 0.05, a shot at something 20 units away strays
    // up to 1 unit on each axis.
    const platform::Vector3 direction =
        forward + up * dice.Range(-m_fInaccuracy, m_fInaccuracy) + right * dice.Range(-m_fInaccuracy, m_fInaccuracy);
    const std::optional<platform::RaycastHit> struck =
        GetEngine().GetPhysics().Raycast(muzzle, direction, m_fRange, SoldierSight::Mask());
    if (!struck) return std::nullopt;
    return HitRecord{struck->point, struck->normal, m_fDamage, &GetGameObject(), struck->object};
}
