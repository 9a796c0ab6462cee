/*
 * Releases a wave's soldiers while DataManager's start flag is set, and clears the flag once the
 * batch is counted out. The flag and the count live in DataManager, so all instances work on one
 * shared batch. Wave number and timer are each instance's own.
 */
#include "battle/waves/EnemyWaveSpawnner.h"

#include "battle/waves/EnemyRelease.h"
#include "battle/waves/EnemyTypes.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "state/DataManager.h"

platform::ComponentType EnemyWaveSpawnner::ContentType() {
    return platform::ComponentTypeOf<EnemyWaveSpawnner>("EnemyWaveSpawnner").Done();
}

void EnemyWaveSpawnner::Start() { DataManager::Instance().m_nWaveSpawnCount = 0; }

void EnemyWaveSpawnner::Update() {
    // The step uses the wave number copied by the previous Update, so a new number affects size,
    // tier and health one Update later.
    SpawnStep();
    m_nWave = DataManager::Instance().m_nWave;
}

void EnemyWaveSpawnner::SpawnStep() {
    DataManager& data = DataManager::Instance();
    if (!data.m_bWaveSpawnStart) return;
    m_MaxSpawnCount = EnemyTypes::WaveBatchSize(m_nWave);
    if (data.m_nWaveSpawnCount < m_MaxSpawnCount) {
        m_fSpawnTime += GetEngine().GetTime().DeltaTime();
        if (m_fSpawnTime > SPAWN_DELAY) {
            Release();
            // Counted even if Release made nothing, so a missing template cannot hold the batch
            // open.
            data.m_nWaveSpawnCount += 1;
        }
    }
    if (data.m_nWaveSpawnCount >= m_MaxSpawnCount) {
        data.m_bWaveSpawnStart = false;
        data.m_nWaveSpawnCount = 0;
    }
}

void EnemyWaveSpawnner::Release() {
    const int nType = EnemyTypes::RandomType(EnemyTypes::WaveTier(m_nWave), GetEngine().GetRandom());
    platform::GameObject* enemy = ReleaseEnemy(GetEngine(), nType, GetTransform(), EnemyTypes::WaveHealth(m_nWave));
    if (enemy == nullptr) return;
    if (auto* agent = enemy->GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(true);
}
