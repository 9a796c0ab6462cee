#pragma once
// The player's body in a battle (`playercontroller`, on "playerController"): its hit points
// from the character's level, the damage it takes until the battle ends, the health bar it
// keeps up to date, and its death, which ends the battle.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class playercontroller : public platform::Component {
public:
    static constexpr float BASE_HIT_POINTS = 1000;
    static constexpr float HIT_POINTS_PER_LEVEL = 60;

    static platform::ComponentType ContentType();
    // 1000 + 60 x (level - 1).
    static float MaxHitPointsFor(int nLevel);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Ignored once the battle has ended; no defence and no lower bound.
    void Damage(float damage);

    float maxhitpoints = BASE_HIT_POINTS;
    float hitpoints = BASE_HIT_POINTS;

private:
    void Die();
};
