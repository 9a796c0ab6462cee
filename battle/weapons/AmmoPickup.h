#pragma once
// The ammunition a fallen soldier leaves where it fell ("Weapons/AmmoPickup"): a small trigger
// on the floor. The player's body walking onto it adds one magazine (a clip's worth of rounds)
// to the reserve of each firearm the player carries, each up to its full load (its starting
// reserve), the HUD's counts follow, and the pickup goes. Untouched, it goes after 20 s.

#include <string_view>

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

namespace platform {
class Engine;
}

class WeaponSelector;

class AmmoPickup : public platform::Component, public platform::TriggerListener {
public:
    static constexpr std::string_view TEMPLATE = "Weapons/AmmoPickup";

    static platform::ComponentType ContentType();
    // Leaves a pickup on the floor at a point.
    static void Drop(platform::Engine& engine, platform::Vector3 at);

    void SetLifeSeconds(float fSeconds) { m_fLifeSeconds = fSeconds; }
    float GetLifeSeconds() const { return m_fLifeSeconds; }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // One magazine more for each firearm in the player's equipped slots.
    static void Refill(WeaponSelector& selector);

    float m_fLifeSeconds = 20;
};
