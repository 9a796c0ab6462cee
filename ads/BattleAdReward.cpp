/*
 * Turns a paid-out video into the battle's gold. The flag is consumed before the reward type is
 * looked at, so a payout of another type is dropped, not kept for a later frame.
 */
#include "ads/BattleAdReward.h"

#include "state/DataManager.h"

namespace {

constexpr int REWARD_RATE_3X = 3;

}  // namespace

void UpdateBattleAdReward(AdPlacements& ads, int& nADSRewardRate, const platform::Ref<platform::Button>& btnReward3X) {
    if (!ads.m_bAdReward) return;
    ads.m_bAdReward = false;
    if (ads.m_eADS_RewardType != ADS_REWARD::e_REWARD3X) return;
    nADSRewardRate = REWARD_RATE_3X;
    DataManager::Instance().m_nGold *= REWARD_RATE_3X;
    if (platform::Button* button = btnReward3X.Get()) button->SetEnabled(false);
}
