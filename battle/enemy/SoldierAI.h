#pragma once
// A soldier's fight, the part of it that is the soldiers' own: from where it stands it looks
// for the player (the object tagged "Player") within its rifle's range and its field of view,
// along a sight line that walls block, and while it sees them it turns to them and fires its
// rifle each interval; every hit is delivered as a hit record. A wave soldier's chase steers it
// first: while its NPCMove is on, the soldier leaves the player to it. Campaign soldiers hold
// their posts, their agent and chase switched off by their spawner. A dead soldier ("OnDead")
// neither shoots nor moves again, and its fallen body stops no shot: its colliders are off. It
// leaves an ammunition pickup (AmmoPickup.h) at its feet; its health removes the body. A blow
// that leaves it standing ("OnHurt") turns it to the player, the only one who shoots it, and it
// keeps turning to him while it does not see him, for HURT_SECONDS after the last blow, so a
// man shot from behind fights back.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class NPCMove;
class SoldierWeapon;

class SoldierAI : public platform::Component {
public:
    static platform::ComponentType ContentType();

    // The whole angle it sees across, in degrees, centred on its forward.
    static constexpr double HURT_SECONDS = 10.0;

    void SetFieldOfView(float fDegrees) { m_fFieldOfView = fDegrees; }
    float GetFieldOfView() const { return m_fFieldOfView; }

    // Whether it saw the player this frame.
    bool SeesPlayer() const { return m_bSeesPlayer; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsChased() const;
    bool CanSee(const platform::GameObject& target) const;
    void Engage(const platform::GameObject& target);
    void Die();
    bool IsHurt() const;

    float m_fFieldOfView = 120;
    bool m_bSeesPlayer = false;
    double m_dHurtAt = -HURT_SECONDS;  // game time of the last blow that left it standing
    platform::Ref<platform::GameObject> m_Target;
    platform::Ref<SoldierWeapon> m_Weapon;
    platform::Ref<NPCMove> m_Chase;
};
