/*
 * Casts a weapon's bullet and melee rays and hands what they meet to the impact code. Awake finds
 * the eye once, Origin picks the eye or the weapon's own transform, and both Fire and Melee cast
 * from there with ShotMask. Fire uses the values last given to SetShot, while Melee takes only the
 * force from them.
 */
#include "battle/weapons/RayFirer.h"

#include "battle/weapons/ImpactEffects.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/LayerNames.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

platform::ComponentType RayFirer::ContentType() { return platform::ComponentTypeOf<RayFirer>("rayfirer").Done(); }

platform::LayerMask RayFirer::ShotMask() {
    static const platform::LayerMask mask = ~platform::Layers::GetMask({"Player", "UI"});
    return mask;
}

void RayFirer::Awake() {
    // With no selector above, or no eye under it, m_eye stays null and Origin falls back to this
    // object.
    if (const WeaponSelector* selector = GetGameObject().GetComponentInParent<WeaponSelector>()) {
        m_eye = selector->Eye();
    }
}

platform::Transform& RayFirer::Origin() const { return m_eye != nullptr ? *m_eye : GetTransform(); }

platform::Vector3 RayFirer::SpreadDirection(const platform::Transform& origin) {
    platform::Random& random = GetEngine().GetRandom();
    // The offsets add to a unit forward, so inaccuracy is sideways drift per unit of distance:
    // 0.02 strays up to 2 units each way at 100 units. Up and right are drawn separately, which
    // fills a square rather than a circle.
    const float up = random.Range(-m_shot.inaccuracy, m_shot.inaccuracy);
    const float right = random.Range(-m_shot.inaccuracy, m_shot.inaccuracy);
    return origin.Forward() + origin.Up() * up + origin.Right() * right;
}

int RayFirer::Fire() {
    platform::Engine& engine = GetEngine();
    const platform::Transform& origin = Origin();
    int nHits = 0;
    for (int i = 0; i < m_shot.projectilecount; ++i) {
        const platform::Vector3 direction = SpreadDirection(origin);
        const auto hit = engine.GetPhysics().Raycast(origin.GetPosition(), direction, m_shot.range, ShotMask());
        // A pellet that meets nothing leaves no tracer and is not counted, so 8 pellets with 5
        // landing return 5.
        if (!hit) continue;
        ++nHits;
        StrikeBody(*hit, direction, m_shot.force, m_shot.damage);
        // The ray left from the eye, but the tracer starts at this object, so it appears to come
        // from the weapon.
        DrawTracer(engine, GetTransform().GetPosition(), hit->point);
        ApplyBulletHit(engine, *hit, m_shot.damage);
    }
    return nHits;
}

bool RayFirer::Melee() {
    platform::Engine& engine = GetEngine();
    const platform::Transform& origin = Origin();
    const auto hit = engine.GetPhysics().Raycast(origin.GetPosition(), origin.Forward(), MELEE_RANGE, ShotMask());
    if (!hit) return false;
    StrikeBody(*hit, origin.Forward(), m_shot.force, MELEE_DAMAGE);
    PlaceImpactEffect(engine, MeleeImpactEffect(hit->object->GetTag()), *hit);
    return true;
}
