#pragma once
// The battle's rewarded-video step, kept here so the battle reaches it without the lobby:
// PlayManager's UpdateAdReward calls it every frame, after its result and wave steps and right
// before AdPlacements::UpdateAdInterstitial.

#include "ads/AdPlacements.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

// When a video has paid out: the flag is cleared, and for e_REWARD3X (the only video the
// battle starts) the reward rate becomes 3, the mission's gold in DataManager triples and the
// result screen's reward button is disabled, so the gold triples at most once a battle. Nothing
// is saved or reported, and the reward type stays as it is.
void UpdateBattleAdReward(AdPlacements& ads, int& nADSRewardRate, const platform::Ref<platform::Button>& btnReward3X);
