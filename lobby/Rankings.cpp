// The rank tab of the battle menu: three leaderboards of the wave battle (score, wave, kills).
// The first opening of a kind in a run sends the player's record, then asks for that kind's
// list; a list received stays in DataManager and is shown again without asking.

#include <optional>
#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "lobby/RankUserAddList.h"
#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/Protocol.h"

using widgets::Show;

namespace {

// A leaderboard counts as received once its first row has a name.
bool IsReceived(const DataManager& data, RANK_TYPE eType) {
    const auto kind = static_cast<size_t>(eType);
    if (kind >= data.m_RankList.size()) return false;
    const std::optional<std::string>& name = data.m_RankList[kind][0].strRankName;
    return name.has_value() && !name->empty();
}

void RemoveRows(const platform::Ref<RankUserAddList>& grid) {
    if (RankUserAddList* list = grid.Get(); list != nullptr && list->GetListCount() > 0) list->RemoveAllList();
}

ServerEndpoints Endpoints(const platform::Engine& engine) { return ServerEndpoints(Protocol::URL(engine.GetSettings())); }

}  // namespace

void Lobby::OpenRankTab() {
    RemoveRows(m_objRankGrid);
    DataManager::Instance().m_eRankType = RANK_TYPE::e_SCORE;
    ShowOrRequestRankList();
}

void Lobby::OnPressRankTab(platform::GameObject& button) {
    DataManager& data = DataManager::Instance();
    const std::string& name = button.GetName();
    if (name == "Tg_RankScore") data.m_eRankType = RANK_TYPE::e_SCORE;
    if (name == "Tg_RankWave") data.m_eRankType = RANK_TYPE::e_WAVE;
    if (name == "Tg_RankKill") data.m_eRankType = RANK_TYPE::e_KILL;
    RemoveRows(m_objRankGrid);
    ShowOrRequestRankList();
}

void Lobby::ShowOrRequestRankList() {
    DataManager& data = DataManager::Instance();
    const std::optional<std::string>& accountName = data.GetAccount().GetName();
    // A player without a name never asks: nothing was received, so nothing is shown.
    if (IsReceived(data, data.m_eRankType) || !accountName.has_value() || accountName->empty()) {
        if (RankUserAddList* grid = m_objRankGrid.Get()) grid->SetRankUserList();
        return;
    }
    SendUpdateRankReq(static_cast<int>(data.m_eRankType));
    Show(m_objWaiting, true);
}

void Lobby::SendUpdateRankReq(int /*nOption*/) {
    const Account& account = DataManager::Instance().GetAccount();
    const std::string url = Endpoints(GetEngine()).UpdateRank(
        account.m_strdeviceUniqueIdentifier.value_or(""), account.GetName().value_or(""), account.GetCharSlot(),
        CurrentPlayer().GetLevel(), account.m_nScore, account.m_nWave, account.m_nKills, account.m_nHeadShot);
    PHP::Instance(GetEngine()).SendPacket(url, false);
}

void Lobby::SendReadRankListReq() {
    DataManager& data = DataManager::Instance();
    const std::string url = Endpoints(GetEngine()).ReadRankList(
        data.GetAccount().m_strdeviceUniqueIdentifier.value_or(""), static_cast<int>(data.m_eRankType));
    PHP::Instance(GetEngine()).SendPacket(url, false);
    Show(m_objWaiting, true);
}

void Lobby::OnRecvRankList() {
    // A list that arrives replaces the rows shown: the replies of two requests in flight would
    // otherwise stack their rows.
    RemoveRows(m_objRankGrid);
    if (RankUserAddList* grid = m_objRankGrid.Get()) grid->SetRankUserList();
    Show(m_objWaiting, false);
}
