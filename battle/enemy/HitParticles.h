#pragma once
// A soldier's blood effect: each time its health drops, a burst shows for half a second. It is
// an effect and nothing more: the spawners switch it off on the lowest graphics levels, and a
// soldier without it fights and dies the same. Logic and timing only; nothing is drawn here.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class EnemyHealth;

class HitParticles : public platform::Component {
public:
    static constexpr float BURST_SECONDS = 0.5f;

    static platform::ComponentType ContentType();

    void Start() override;
    void Update() override;

    bool IsShowing() const { return m_fShowTime > 0; }
    int GetBurstCount() const { return m_nBursts; }

private:
    platform::Ref<EnemyHealth> m_health;  // on the soldier's root
    float m_fLastHealth = 0;
    float m_fShowTime = 0;  // what is left of the burst on show
    int m_nBursts = 0;
};
