#pragma once
// A campaign map's start: when the battle begins it puts the player at the chosen mission's
// start point and wakes that mission's group of enemy spawn points, so only its soldiers are
// made. A map numbers one start point and one group per mission it has ("m_objStartPoint_0",
// "m_objEnemySpawnner_0", ...). In a wave battle it does nothing.

#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class PlayerStartPoint : public platform::Component {
public:
    static constexpr int MAX_MISSIONS = 20;

    static platform::ComponentType ContentType();

    void SetTestMode(bool bTestMode) { m_bTestMode = bTestMode; }
    void SetMission(int nMission) { m_nMission = nMission; }

    void Start() override;

    bool m_bTestMode = false;  // play m_nMission as set, not the mission chosen in the lobby
    int m_nMaxMission = 0;     // the map's start points
    int m_nMission = 1;        // 1-based within the campaign
    std::vector<platform::Ref<platform::GameObject>> m_objStartPoint;
    std::vector<platform::Ref<platform::GameObject>> m_objEnemySpawnner;
    platform::Ref<platform::GameObject> m_objPlayer;

private:
    // The mission to play, 1 to as many as both the campaign and the map have.
    int ChooseMission() const;
};
