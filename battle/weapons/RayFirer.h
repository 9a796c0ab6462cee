#pragma once
// A weapon's rays (`rayfirer`): the bullet ray a firearm shoots, one ray per pellet spread at
// random up to its inaccuracy, as far as its range; and the melee ray, a fixed 3-unit strike
// that pushes and sends "Damage" 50 whatever the shot's damage is. Rays leave from the
// player's eye (the "Main Camera" beside the weapons, which the look turns), or from the
// weapon itself where there is no eye, and pass by the player's own body.

#include "battle/weapons/BulletHit.h"
#include "platform/content/ComponentType.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class RayFirer : public platform::Component {
public:
    static constexpr float MELEE_RANGE = 3;
    static constexpr float MELEE_DAMAGE = 50;

    static platform::ComponentType ContentType();
    // What bullets meet: everything but the player and the screens.
    static platform::LayerMask ShotMask();

    void Awake() override;

    void SetShot(const ShotValues& shot) { m_shot = shot; }
    const ShotValues& GetShot() const { return m_shot; }

    // One shot: projectilecount rays, each a hit of its own. Returns the hits.
    int Fire();
    // One melee strike; true when it met something.
    bool Melee();

private:
    platform::Transform& Origin() const;
    // The shot's direction with a fresh random spread.
    platform::Vector3 SpreadDirection(const platform::Transform& origin);

    ShotValues m_shot;
    platform::Transform* m_eye = nullptr;  // kept from Awake; the player outlives its weapons
};
