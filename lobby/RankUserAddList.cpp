/*
 * Turns a leaderboard stored in DataManager into rows of labels. SetRankUserList sends the first
 * entry to the fixed row of the player and the rest to AddUserList, which makes a row under this
 * object for each; both paths share RowTexts and FillRow, so their labels keep one order.
 * SetRankUserList only adds rows, so a refresh needs RemoveAllList first, or the new rows join the
 * old ones.
 */
#include "lobby/RankUserAddList.h"

#include <vector>

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"
#include "state/DataManager.h"

namespace {

// Fills a row's labels in child order; a row with fewer labels keeps the rest empty.
void FillRow(const platform::GameObject& row, const std::array<std::string, 6>& texts) {
    const std::vector<platform::Label*> labels = row.GetComponentsInChildren<platform::Label>(true);
    for (size_t i = 0; i < labels.size() && i < texts.size(); ++i) labels[i]->SetText(texts[i]);
}

// The order here must match the order of the labels in the row template. Level 12 becomes "Lv.12"
// and number 3 becomes "3.".
std::array<std::string, 6> RowTexts(const std::string& strName, int nLevel, int nScore, int nKill, int nWave,
                                    int nNumber) {
    return {"Lv." + std::to_string(nLevel), strName,           std::to_string(nScore),
            std::to_string(nKill),          std::to_string(nWave), std::to_string(nNumber) + "."};
}

}  // namespace

platform::ComponentType RankUserAddList::ContentType() {
    return platform::ComponentTypeOf<RankUserAddList>("RankUserAddList")
        .Field("m_objRankOnPlayer", &RankUserAddList::m_objRankOnPlayer)
        .Done();
}

void RankUserAddList::SetRankUserList() {
    const DataManager& data = DataManager::Instance();
    const auto kind = static_cast<size_t>(data.m_eRankType);
    // The cast is unsigned, so a negative kind turns into a huge index and is refused by the same
    // test.
    if (kind >= data.m_RankList.size()) return;
    // A length of 0 skips the loop, and the player's own row keeps the text it had.
    const int rows = data.m_RankLength[kind];
    for (int i = 0; i < rows; ++i) {
        const RankData& row = data.m_RankList[kind][static_cast<size_t>(i)];
        const std::string name = row.strRankName.value_or("");
        if (i == 0) {
            // The player's row shows the rank stored with the entry, while the other rows are
            // numbered by their place in the list.
            SetRankOnPlayer(name, row.nRank, row.nRankLv, row.nRankScore, row.nRankKill, row.nRankWave);
        } else {
            AddUserList(name, i, row.nRankLv, row.nRankScore, row.nRankKill, row.nRankWave);
        }
    }
}

// nTime lands in the wave label; SetRankUserList passes the wave count for it.
void RankUserAddList::SetRankOnPlayer(const std::string& strName, int nRank, int nLevel, int nScore, int nKill,
                                      int nTime) {
    if (const platform::GameObject* own = m_objRankOnPlayer.Get()) {
        FillRow(*own, RowTexts(strName, nLevel, nScore, nKill, nTime, nRank));
    }
}

void RankUserAddList::AddUserList(const std::string& strName, int nIndex, int nLevel, int nScore, int nKill,
                                  int nWave) {
    // Row 0 of a list is the player's own, so a list never fills the array; the bound keeps it so.
    if (m_nItemCount >= static_cast<int>(m_objRankList.size())) return;
    // The new row becomes a child of this object, which is how GetListCount and RemoveAllList find
    // it.
    platform::GameObject* row = GetEngine().Instantiate(ROW_TEMPLATE, {}, platform::Quaternion::Identity(),
                                                        &GetGameObject().GetTransform());
    // A row that could not be made is not counted, so m_nItemCount stays the next free place in
    // m_objRankList.
    if (row == nullptr) return;
    platform::Transform& place = row->GetTransform();
    // Index 1, the first that SetRankUserList passes, lies at y = 0, index 2 at -60 and index 3 at
    // -120.
    place.SetLocalPosition({ROW_X, ROW_SPACING - ROW_SPACING * static_cast<float>(nIndex), 0});
    place.SetLocalScale({1, 1, 1});
    FillRow(*row, RowTexts(strName, nLevel, nScore, nKill, nWave, nIndex));
    m_objRankList[static_cast<size_t>(m_nItemCount)] = row;
    ++m_nItemCount;
}

void RankUserAddList::RemoveAllList() {
    platform::Transform& grid = GetGameObject().GetTransform();
    for (platform::Transform* child : grid.Children()) GetEngine().Destroy(child->GetGameObject());
    // Destroyed rows last until the end of the frame, so they are detached to make the grid empty
    // at once and let new rows be added in the same frame. The loop above needs them still
    // attached.
    grid.DetachChildren();
    m_objRankList = {};
    m_nItemCount = 0;
}

// Counts the children of the grid and not m_nItemCount, so any other child placed under it is
// counted too.
int RankUserAddList::GetListCount() const { return static_cast<int>(GetGameObject().GetTransform().ChildCount()); }
