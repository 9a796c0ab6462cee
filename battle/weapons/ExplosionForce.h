#pragma once
// An explosion where something blew up (`explosionForce`, on the explosion objects): when it
// starts it turns to its rotation, plays one of its sounds (never the one before twice in a
// row), and sweeps every collider within its radius in the order the physics returns them:
// bodies pushed, the player sent "Damage", a soldier's body damaged in full or his head struck
// as an explosion. For 0.3 s its trigger volume also hurts what walks into it, by two thirds.
// Each victim (the player, a soldier) is hurt once, by whichever of its colliders the blast
// reaches first. It goes after waitTime. No damage falls off with distance.

#include <set>
#include <string>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

namespace platform {
class AudioSource;
class Collider;
class GameObject;
}  // namespace platform

class explosionForce : public platform::Component, public platform::TriggerListener {
public:
    static constexpr float TRIGGER_SECONDS = 0.3f;
    static constexpr float UPWARDS_MODIFIER = 3;
    static constexpr float TRIGGER_DAMAGE_DIVISOR = 1.5f;

    static platform::ComponentType ContentType();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    float radius = 5;
    float power = 200;
    float waitTime = 5;
    float damage = 150;
    std::vector<std::string> explodeSounds;  // clip paths; position 0 is the one played last
    platform::Vector3 myrotation;
    float m_fColEnableTime = 0;
    bool m_bColEnable = true;

private:
    void PlaySound();
    void Sweep();
    // What one collider of the sweep takes.
    void Strike(platform::Collider& collider);
    // The player takes the full damage, a soldier's body or head fEnemyDamage; nobody twice.
    void Hurt(platform::GameObject& target, float fEnemyDamage);

    platform::AudioSource* myaudio = nullptr;
    platform::Collider* m_Collider = nullptr;  // the trigger volume
    std::set<const platform::GameObject*> m_victims;  // those this blast has hurt
};
