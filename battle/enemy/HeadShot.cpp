#include "battle/enemy/HeadShot.h"

#include "battle/enemy/EnemyHealth.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/scene/GameObject.h"
#include "state/DataManager.h"

platform::ComponentType HeadShot::ContentType() {
    return platform::ComponentTypeOf<HeadShot>("HeadShot").Property("damageScale", &HeadShot::SetDamageScale).Done();
}

// Each soldier carries exactly one head, so the count is the number of soldiers alive.
void HeadShot::Start() { DataManager::Instance().m_nEnemyCount += 1; }

void HeadShot::OnHit(float fDamage, bool bExplosion) {
    EnemyHealth* health = GetGameObject().GetComponentInParent<EnemyHealth>();
    if (health != nullptr) health->HeadDamage(m_fDamageScale * fDamage, bExplosion);
}
