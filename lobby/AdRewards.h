#pragma once
// The arithmetic of the lobby's video rewards (AdRewards.cpp).

namespace ad_rewards {

inline constexpr int CASH_REWARD = 50;           // free gems for the gem video
inline constexpr int REPAIR_PERCENT = 30;        // of the maximum durability, for the repair video

// The durability a repair video leaves: 30 % of the maximum added, truncated, at most the maximum.
int RepairedDurability(int nDurability, int nMaxDurability);

}  // namespace ad_rewards
