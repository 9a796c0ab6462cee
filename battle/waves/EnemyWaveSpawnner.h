#pragma once
// A wave battle's spawn point. While spawning is on and its object active, it releases the
// wave's batch of soldiers one at a time and then turns spawning off. Its spawn time is never
// reset: the first soldier comes once the point has been active for 0.4 s, every later one a
// frame after the one before, in this wave and all later ones. Both points share the count
// of soldiers released, so a batch the other point began is finished here.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class EnemyWaveSpawnner : public platform::Component {
public:
    static constexpr float SPAWN_DELAY = 0.4f;

    static platform::ComponentType ContentType();

    void Start() override;
    // The spawn step with the wave the point last saw, then the wave of the battle.
    void Update() override;

    int m_nWave = 1;
    int m_MaxSpawnCount = 6;  // the batch of m_nWave
    float m_fSpawnTime = 0;   // seconds this point has been spawning, never reset

private:
    void SpawnStep();
    void Release();
};
