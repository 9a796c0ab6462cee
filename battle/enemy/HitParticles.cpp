/*
 * Polls the health of an EnemyHealth on this object or above it, and turns a drop between two
 * frames into a fresh show time and one more burst.
 */
#include "battle/enemy/HitParticles.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"

platform::ComponentType HitParticles::ContentType() { return platform::ComponentTypeOf<HitParticles>("HitParticles").Done(); }

void HitParticles::Start() {
    m_health = GetGameObject().GetComponentInParent<EnemyHealth>();
    if (m_health) m_fLastHealth = m_health->GetCurrentHealth();
}

void HitParticles::Update() {
    m_fShowTime = std::max(0.0f, m_fShowTime - GetEngine().GetTime().DeltaTime());
    if (!m_health) return;
    const float fHealth = m_health->GetCurrentHealth();
    // Hits that land between two updates make a single drop, so they count as one burst.
    if (fHealth < m_fLastHealth) {
        m_fShowTime = BURST_SECONDS;
        ++m_nBursts;
    }
    m_fLastHealth = fHealth;
}
