#pragma once
// What one bullet ray does where it lands: the rigid body it met is pushed, the "Damage"
// message climbs from the collider it struck, and then, by the collider's tag, a surface shows
// its impact effect or an enemy takes the hit: a head ("Head 1") head damage through its
// HeadShot, any other part of a soldier body damage, each worth a little score and gold in a
// campaign mission. Once the battle has ended bullets change nothing on a soldier.

#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"

namespace platform {
class Engine;
}

// A shot's values, as a firearm hands them to its ray.
struct ShotValues {
    float damage = 0;
    float range = 0;
    float force = 0;
    int projectilecount = 1;
    float inaccuracy = 0;
};

inline constexpr int HEAD_HIT_SCORE = 50;
inline constexpr int HEAD_HIT_GOLD = 5;
inline constexpr int BODY_HIT_SCORE = 10;
inline constexpr int BODY_HIT_GOLD = 1;

// Pushes what the ray met with force along its direction and sends "Damage" up from it (props
// and the player answer it; a soldier's health does not). Shared by bullets and melee strikes.
void StrikeBody(const platform::RaycastHit& hit, platform::Vector3 direction, float force, float damage);

// The whole of a bullet's hit, after StrikeBody: the impact effect or the enemy's damage.
void ApplyBulletHit(platform::Engine& engine, const platform::RaycastHit& hit, float damage);
