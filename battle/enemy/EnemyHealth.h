#pragma once
// A soldier's health: current and maximum health, regeneration while alive, a switch that lets
// it take damage, and its death. Damage arrives through two entry points only, body damage and
// head damage (from the head's HeadShot); the "Damage" message that every weapon hit sends up
// from the collider it struck is for props and the player, so a bullet is not counted twice and
// a knife does not hurt a soldier. The blow that takes the health to 0 or below kills: "OnDead" goes to the
// soldier's object, the kill is credited (KillCredit.h; none counts once the battle has ended),
// and a credited body kill plays the current character's kill voice. A dead soldier takes no
// more damage, so it is never credited twice, and it is dead (IsDead) from the killing blow on.
// Each soldier has a floating health bar (HealthBar.h), shown for a while after each hit.
// A fallen soldier lies in its death pose, then fades out with its bar, and 3 s after the
// killing blow the engine removes it (its bar goes in its OnDestroy): a long wave battle keeps
// no bodies, and nothing may hold a soldier past that but a Ref.

#include "battle/enemy/HealthBar.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class EnemyHealth : public platform::Component {
public:
    static constexpr float DEATH_POSE_SECONDS = 2;  // the fallen body lies still
    static constexpr float FADE_SECONDS = 1;        // then fades out, its bar with it
    static constexpr float BODY_SECONDS = DEATH_POSE_SECONDS + FADE_SECONDS;

    static platform::ComponentType ContentType();

    // Both the maximum and the current health, as a spawner sets a new soldier's.
    void SetHealth(float fHealth);
    void SetRegenerationPerSecond(float fRate) { m_fRegenerationPerSecond = fRate; }
    void SetTakesDamage(bool bTakesDamage) { m_bTakesDamage = bTakesDamage; }

    float GetCurrentHealth() const { return m_fCurrentHealth; }
    float GetMaxHealth() const { return m_fMaxHealth; }
    bool IsDead() const { return m_bDead; }

    void BodyDamage(float fAmount);
    void HeadDamage(float fAmount, bool bExplosion);

    const HealthBar& GetHealthBar() const { return m_HPBar; }

    void Start() override;
    // Regeneration (health grows by its rate each second while alive, up to the maximum), then
    // the health bar.
    void Update() override;
    void OnDestroy() override;

private:
    // Takes the amount off; true when this blow killed.
    bool TakeDamage(float fAmount);
    void Fall();

    float m_fMaxHealth = 100;
    float m_fCurrentHealth = 100;
    float m_fRegenerationPerSecond = 0;
    bool m_bTakesDamage = true;
    bool m_bDead = false;
    HealthBar m_HPBar;
};
