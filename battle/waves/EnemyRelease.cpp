/*
 * Instantiates the template for a type number at a given transform, then adjusts the new object
 * before handing it back. Both spawners go through here and set the navigation themselves
 * afterwards, so they must check for nullptr first.
 */
#include "battle/waves/EnemyRelease.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/HitParticles.h"
#include "battle/waves/EnemyTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/DebugLog.h"
#include "state/DataManager.h"

platform::GameObject* ReleaseEnemy(platform::Engine& engine, int nType, const platform::Transform& at, float fHealth) {
    const std::string strResource = EnemyTypes::ResourceOf(nType);
    platform::GameObject* enemy = engine.Instantiate(strResource, at.GetPosition(), at.GetRotation());
    if (enemy == nullptr) {
        platform::DebugLog::Write("no soldier template \"" + strResource + "\"");
        return nullptr;
    }
    if (DataManager::Instance().GetAccount().m_nGraphics <= LOW_GRAPHICS_LEVEL) {
        for (HitParticles* effect : enemy->GetComponentsInChildren<HitParticles>(true)) effect->SetEnabled(false);
    }
    // A template without EnemyHealth is still returned, with fHealth unused.
    if (EnemyHealth* health = enemy->GetComponent<EnemyHealth>()) health->SetHealth(fHealth);
    return enemy;
}
