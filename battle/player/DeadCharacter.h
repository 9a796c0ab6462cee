#pragma once
// The death figure that stands in for the player ("Player/PlayerDeath_01" to "_04", one per
// character slot): it holds the weapon the player held at death, one of 23 models, and none for
// a weapon it has no model of.

#include <array>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class DeadCharacter : public platform::Component {
public:
    static constexpr int MODEL_COUNT = 23;
    static constexpr int NO_MODEL = -1;

    static platform::ComponentType ContentType();
    // The model position of a weapon identifier, NO_MODEL for one without a model.
    static int ModelOf(int nID);

    // Shows only the model of that weapon.
    void SetUsingWeapon(int nID);

    std::array<platform::Ref<platform::GameObject>, MODEL_COUNT> m_objUsingWeapons;
};
