#pragma once
// A thrown grenade (`Grenade`, a body of its own): it goes off when its fuse has burnt or when
// something hurts it ("Damage"), leaving its explosion object where it was, once.

#include <string>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class Grenade : public platform::Component {
public:
    static constexpr const char* EXPLOSION_TEMPLATE = "Weapons/Explosion";

    static platform::ComponentType ContentType();

    void Awake() override;
    void Update() override;
    void Explode();

    float fuse = 3;
    std::string explosion = EXPLOSION_TEMPLATE;

private:
    float m_fBurnt = 0;
    bool m_bExploded = false;
};
