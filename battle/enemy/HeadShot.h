#pragma once
// The head of a soldier ("Head 1"): it counts its soldier among the living when it starts, and
// a hit on it is head damage to the soldier's health, scaled up.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class HeadShot : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void SetDamageScale(float fScale) { m_fDamageScale = fScale; }

    void Start() override;
    // Head damage of m_fDamageScale x fDamage to the health of the soldier this head belongs to.
    void OnHit(float fDamage, bool bExplosion);

    float m_fDamageScale = 1.5f;
};
