#pragma once
// The rank tab's leaderboard, on the grid object: the player's own row above the grid, and one
// row per other player in the grid from the template "UI/Lobby/RankOnPlayer". A row's six
// labels, in child order: level, name, score, kills, wave and the number before it.

#include <array>
#include <string>
#include <string_view>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "state/Contents.h"

class RankUserAddList : public platform::Component {
public:
    static constexpr std::string_view ROW_TEMPLATE = "UI/Lobby/RankOnPlayer";
    static constexpr float ROW_X = 13;
    static constexpr float ROW_SPACING = 60;  // rows go down from y = 60 for the first other player

    static platform::ComponentType ContentType();

    // Shows the stored leaderboard of the kind DataManager::m_eRankType: its row 0 as the
    // player's own, the others in the grid numbered by their line; nothing when none is stored.
    void SetRankUserList();
    void SetRankOnPlayer(const std::string& strName, int nRank, int nLevel, int nScore, int nKill, int nTime);
    void AddUserList(const std::string& strName, int nIndex, int nLevel, int nScore, int nKill, int nWave);
    // Takes every row out of the grid at once; the objects go at the end of the frame.
    void RemoveAllList();
    int GetListCount() const;

    platform::Ref<platform::GameObject> m_objRankOnPlayer;  // the player's own row
    std::array<platform::Ref<platform::GameObject>, Contents::MAX_RANK> m_objRankList;  // rows made in the grid
    int m_nItemCount = 0;  // rows made since the last clearing
};
