#pragma once
// A thrown grenade or a launched round (`Grenade`, a body of its own): it goes off when its fuse
// has burnt or when something hurts it ("Damage"), leaving its explosion object where it was,
// once. A round that goes off on impact (explodeOnImpact) also goes off as soon as something
// it flew into turned or stopped it, its fuse then only a backstop.

#include <string>

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class Grenade : public platform::Component {
public:
    static constexpr const char* EXPLOSION_TEMPLATE = "Weapons/Explosion";
    // How much more than gravity's own pull a frame's change of velocity must be to be an impact.
    static constexpr float IMPACT_SPEED_CHANGE = 2;

    static platform::ComponentType ContentType();

    void Awake() override;
    void Update() override;
    void Explode();

    float fuse = 3;
    std::string explosion = EXPLOSION_TEMPLATE;
    bool explodeOnImpact = false;

private:
    // Whether its body, in flight at the last frame, has met something since.
    bool Struck();

    platform::Vector3 m_lastVelocity;
    float m_fBurnt = 0;
    bool m_bExploded = false;
};
