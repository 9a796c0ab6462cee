#include "lobby/RandomBoxItem.h"

#include <iterator>

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

namespace {

// The draw table: the first row whose bound lies above the draw gives the reward. The quarter
// from 50 to 74 is the currency band, filled by the box's kind.
struct DrawRow {
    int below;
    int id;
};
constexpr int CURRENCY_BAND = 0;
constexpr DrawRow kDrawTable[] = {
    {50, 7001}, {75, CURRENCY_BAND}, {85, 7002}, {90, 6003}, {95, 6001}, {98, 6002}, {RandomBoxItem::DRAW_RANGE, 6004},
};

}  // namespace

platform::ComponentType RandomBoxItem::ContentType() {
    return platform::ComponentTypeOf<RandomBoxItem>("RandomBoxItem")
        .Field("m_objRandomItem", &RandomBoxItem::m_objRandomItem)
        .Done();
}

int RandomBoxItem::GetRandomItem(int nType) {
    const int id = RewardOfDraw(GetEngine().GetRandom().Range(0, DRAW_RANGE), nType);
    ViewRewardItem(id);
    return id;
}

void RandomBoxItem::ViewRewardItem(int nID) {
    for (size_t i = 0; i < DISPLAY_IDS.size(); ++i) {
        if (platform::GameObject* shown = m_objRandomItem[i].Get()) shown->SetActive(DISPLAY_IDS[i] == nID);
    }
}

int RandomBoxItem::RewardOfDraw(int r, int nType) {
    for (const DrawRow& row : kDrawTable) {
        if (r >= row.below) continue;
        if (row.id != CURRENCY_BAND) return row.id;
        // A gem-bought box pays its band in gold, the others in gems.
        return nType == BOX_GEM ? REWARD_GOLD : REWARD_GEM;
    }
    return kDrawTable[std::size(kDrawTable) - 1].id;  // draws stay below DRAW_RANGE
}
