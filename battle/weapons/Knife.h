#pragma once
// The knife held as a weapon of its own (`knife`, on its weapon model): it strikes while the
// battle's fire input is held, switches between its two grips while aim is on, and throws a
// grenade with the "ThrowGrenade" button, put away meanwhile. Its strikes go through its melee
// ray (3 units, "Damage" 50), so they hurt props and the player but never a soldier. It has no
// counted rounds: the HUD's ammunition is blank while it is held.

#include <string>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

namespace platform {
class Animation;
class AudioSource;
class GameObject;
}  // namespace platform
class PlayManager;
class RayFirer;
class WeaponSelector;

class knife : public platform::Component {
public:
    static constexpr float STRIKE_DELAY = 0.3f;
    static constexpr float GRENADE_INTERVAL = 1;

    static platform::ComponentType ContentType();

    void Awake() override;
    void Start() override;
    void Update() override;

    void onstart();
    void doRetract();
    void doNormal() { onstart(); }
    int GetStrikeCount() const { return m_nStrikes; }

    float normalFOV = 65;
    float weaponnormalFOV = 32;
    bool isA = true;
    float speed = 2;
    float range = 2;
    float fireAnimSpeed = 1.1f;
    float inaccuracy = 0.02f;
    float force = 500;
    float damage = 50;
    float runXrotation = 20;
    float runYrotation = 0;
    platform::Vector3 normalposition, runposition, retractPos;
    platform::Vector3 wantedrotation;
    bool retract = false;
    std::string readySound;
    std::vector<std::string> fireSounds, fireAnimsA, fireAnimsB;
    std::string readytoA = "readytoA", switchA = "switchA", switchB = "switchB", hideA = "hideA", hideB = "hideB";

private:
    bool Animating() const;
    void EaseFieldsOfView(float dt);
    void UpdateGrenade();
    void UpdatePose(float dt);
    void doswitch();
    void fire();
    platform::Task StrikeAfterDelay();
    platform::Task ThrowGrenade();

    platform::GameObject* grenadethrower = nullptr;
    RayFirer* weaponfirer = nullptr;
    WeaponSelector* inventory = nullptr;
    platform::Animation* myanimation = nullptr;
    platform::AudioSource* m_readySource = nullptr;
    platform::AudioSource* m_strikeSource = nullptr;
    PlayManager* m_pPlayManager = nullptr;
    float m_fLastGrenade = -GRENADE_INTERVAL - 1;  // time since the scene loaded
    int m_nStrikes = 0;
};
