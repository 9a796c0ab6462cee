/*
 * Start does the whole job once: it picks a tier, draws a type from it, releases the soldier and
 * destroys its own object. The tier follows the selected campaign and mission, or the test value,
 * while health follows the account player's progress, so the two can vary independently.
 */
#include "battle/waves/EnemySpawnner.h"

#include "battle/waves/EnemyRelease.h"
#include "battle/waves/EnemyTypes.h"
#include "battle/waves/NPCMove.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

platform::ComponentType EnemySpawnner::ContentType() {
    return platform::ComponentTypeOf<EnemySpawnner>("EnemySpawnner")
        .Property("testMode", &EnemySpawnner::SetTestMode)
        .Property("testCampaign", &EnemySpawnner::SetTestCampaign)
        .Done();
}

int EnemySpawnner::ChooseTier() const {
    if (m_bTestMode) return m_nTestCampaign;
    const DataManager& data = DataManager::Instance();
    return EnemyTypes::CampaignTier(data.m_nSelectCampaign,
                                    EnemyTypes::MissionInCampaign(data.m_nSelectMission, data.m_nSelectCampaign));
}

void EnemySpawnner::Start() {
    DataManager& data = DataManager::Instance();
    const int nType = EnemyTypes::RandomType(ChooseTier(), GetEngine().GetRandom());
    const float fHealth = EnemyTypes::CampaignHealth(data.GetAccount().GetPlayer().m_nMission);
    platform::GameObject* enemy = ReleaseEnemy(GetEngine(), nType, GetTransform(), fHealth);
    // Only story mode switches these off; in other modes the soldier keeps the template's
    // settings.
    if (enemy != nullptr && data.m_nGameMode == GameMode::STORY) {
        if (auto* agent = enemy->GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
        if (auto* chase = enemy->GetComponent<NPCMove>()) chase->SetEnabled(false);
    }
    // The spawner goes even when no soldier was made, so a missing template is not retried. Its
    // transform has been used by then.
    GetEngine().Destroy(GetGameObject());
}
