/*
 * Start settles the mission number first, turns it into an index shared by both lists, moves the
 * player, and then switches the scene objects. The number comes from the lobby's choice in
 * DataManager, or from m_nMission in test mode, and is held within what the campaign and the map
 * offer.
 */
#include "battle/waves/PlayerStartPoint.h"

#include <algorithm>

#include "battle/waves/EnemyTypes.h"
#include "platform/content/ComponentTypeOf.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr int THIRD_CAMPAIGN = 3;

}  // namespace

platform::ComponentType PlayerStartPoint::ContentType() {
    return platform::ComponentTypeOf<PlayerStartPoint>("PlayerStartPoint")
        .Field("m_objStartPoint", &PlayerStartPoint::m_objStartPoint, MAX_MISSIONS)
        .Field("m_objEnemySpawnner", &PlayerStartPoint::m_objEnemySpawnner, MAX_MISSIONS)
        .Field("m_objPlayer", &PlayerStartPoint::m_objPlayer, "FirstPersonController")
        .Property("testMode", &PlayerStartPoint::SetTestMode)
        .Property("mission", &PlayerStartPoint::SetMission)
        .Done();
}

int PlayerStartPoint::ChooseMission() const {
    const DataManager& data = DataManager::Instance();
    int nMission = m_nMission;
    // The + 1 brings the result to the 1-based count that m_nMission uses.
    if (!m_bTestMode) nMission = EnemyTypes::MissionInCampaign(data.m_nSelectMission, data.m_nSelectCampaign) + 1;
    const int nCampaignMissions =
        data.m_nSelectCampaign >= THIRD_CAMPAIGN ? EnemyTypes::LAST_CAMPAIGN_MISSIONS : EnemyTypes::MISSIONS_PER_CAMPAIGN;
    // Below the first mission there is no start point, and beyond the map's last none either.
    const int nLast = std::min({nCampaignMissions, m_nMaxMission, static_cast<int>(m_objEnemySpawnner.size())});
    // With nLast 5, mission 8 becomes 5 and mission 0 becomes 1. The inner max keeps the upper
    // bound from falling below 1 on an empty map, as clamp needs ordered bounds; Start then leaves
    // at its index check.
    return std::clamp(nMission, 1, std::max(nLast, 1));
}

void PlayerStartPoint::Start() {
    if (DataManager::Instance().m_nGameMode != GameMode::STORY) return;
    // This must be set before ChooseMission, which uses it as one of its limits.
    m_nMaxMission = static_cast<int>(m_objStartPoint.size());
    m_nMission = std::min(m_nMission, m_nMaxMission);
    m_nMission = ChooseMission();
    const size_t nIndex = static_cast<size_t>(m_nMission - 1);
    if (nIndex >= m_objStartPoint.size() || nIndex >= m_objEnemySpawnner.size()) return;  // a map without points
    const platform::GameObject* start = m_objStartPoint[nIndex].Get();
    if (m_objPlayer && start != nullptr) {
        m_objPlayer->GetTransform().SetPositionAndRotation(start->GetTransform().GetPosition(), start->GetTransform().GetRotation());
    }
    // The start points go inactive only after the chosen one's position and rotation have been
    // read.
    for (const auto& point : m_objStartPoint) {
        if (point) point->SetActive(false);
    }
    if (m_objEnemySpawnner[nIndex]) m_objEnemySpawnner[nIndex]->SetActive(true);
}
