#pragma once
// The ammunition a fallen soldier leaves where it fell ("Weapons/AmmoPickup"): a small trigger
// on the floor holding one magazine. The player's body walking onto it adds a magazine (a
// clip's worth of rounds) to the reserve of each firearm the player carries, each up to its
// full load (its starting reserve), the HUD's counts follow, and the pickup goes. Untouched, it
// goes after 20 s.
//
// A soldier that falls within a metre of ammunition already lying adds its magazine to that
// heap, whose 20 s begin again, and the heap gives all its magazines: soldiers falling in a
// crowd leave one heap, not a stack of triggers that every passing body is tested against.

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
    static constexpr std::string_view NAME = "AmmoPickup";  // the template's object
    static constexpr float HEAP_REACH = 1.0f;

    static platform::ComponentType ContentType();
    // Leaves a magazine on the floor at a point: on the heap lying there, or as a new pickup.
    static void Drop(platform::Engine& engine, platform::Vector3 at);

    void SetLifeSeconds(float fSeconds) { m_fLifeSeconds = fSeconds; }
    float GetLifeSeconds() const { return m_fLifeSeconds; }
    int GetMagazines() const { return m_nMagazines; }

    // Ages it; it goes when its time is up.
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    static AmmoPickup* HeapNear(const platform::Engine& engine, platform::Vector3 at);
    // Its magazines for each firearm in the player's equipped slots.
    void Refill(WeaponSelector& selector) const;

    float m_fLifeSeconds = 20;
    float m_fAge = 0;  // since the last magazine was dropped on it
    int m_nMagazines = 1;
};
