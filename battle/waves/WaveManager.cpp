/*
 * Frame time is added up until a second has passed, then both distances are measured anew and the
 * active point is chosen from them. The timer restarts at zero, so time beyond the second is
 * dropped.
 */
#include "battle/waves/WaveManager.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"

platform::ComponentType WaveManager::ContentType() {
    return platform::ComponentTypeOf<WaveManager>("WaveManager")
        .Field("m_objWaveSpanner", &WaveManager::m_objWaveSpanner)
        .Field("m_objPlayer", &WaveManager::m_objPlayer, "playerController")
        .Done();
}

void WaveManager::Update() {
    m_fDistCheckTime += GetEngine().GetTime().DeltaTime();
    if (m_fDistCheckTime < CHECK_SECONDS) return;
    m_fDistCheckTime = 0;
    ChooseSpawnPoint();
}

void WaveManager::ChooseSpawnPoint() {
    // If either point or the player is missing, both points keep the state they have.
    if (!m_objPlayer || !m_objWaveSpanner[0] || !m_objWaveSpanner[1]) return;
    const platform::Vector3 player = m_objPlayer->GetTransform().GetPosition();
    for (size_t i = 0; i < m_objWaveSpanner.size(); ++i) {
        m_objWaveSpanner[i]->SetActive(false);
        m_fSpawnnerDist[i] = platform::Vector3::Distance(m_objWaveSpanner[i]->GetTransform().GetPosition(), player);
    }
    // Both points are asleep by now, so just one ends up awake: distances of 12 and 30 wake point
    // 1.
    m_objWaveSpanner[m_fSpawnnerDist[0] >= m_fSpawnnerDist[1] ? 0 : 1]->SetActive(true);
}
