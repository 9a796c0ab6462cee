/*
 * Requests and shows rewarded videos and records their payout. A click stores which reward was
 * asked for and starts the video; the result arrives later through a handler, which only raises
 * m_bAdReward. The scene's own update then reads the flag together with the stored reward type.
 */
#include "ads/AdPlacements.h"

#include <string>

#include "ads/AdSettings.h"
#include "platform/ads/VideoAds.h"
#include "platform/engine/Engine.h"
#include "platform/settings/Settings.h"

namespace {

const std::string kRewardedPlacement = "rewardedVideo";  // the video-ads SDK's rewarded videos

}  // namespace

void AdPlacements::RequestRewardedVideo() {
    m_pEngine->GetMobileAds().RewardedVideo().LoadAd(m_pEngine->GetSettings().Get(AdSettings::REWARDED_UNIT));
}

void AdPlacements::ShowRewardedADS(ADS_REWARD eReward) {
    if (UsesVideoAds()) OnClickVideoAdsRewardVideo(eReward);
    else OnClickMobileAdsRewardVideo(eReward);
}

void AdPlacements::OnClickMobileAdsRewardVideo(ADS_REWARD eReward) {
    platform::RewardBasedVideoAd& video = m_pEngine->GetMobileAds().RewardedVideo();
    if (!video.IsLoaded()) {
        RequestRewardedVideo();
        Run(m_Hooks.noRewardedVideo);
    }
    if (video.IsLoaded()) {
        // Set just before the video starts, because the payout event carries no ADS_REWARD into
        // the handler: the update that pays out reads it from here.
        m_eADS_RewardType = eReward;
        video.Show();
    }
}

void AdPlacements::OnClickVideoAdsRewardVideo(ADS_REWARD eReward) {
    platform::VideoAdsSdk& videoAds = m_pEngine->GetVideoAds();
    if (!videoAds.IsReady(kRewardedPlacement)) {
        RequestRewardedVideo();
        Run(m_Hooks.noRewardedVideo);
        // Without a ready video the stored reward type stays as it was and no view is started.
        return;
    }
    m_eADS_RewardType = eReward;
    // The handle is kept in a member because the callback uses this: it goes with the object, and
    // the callback with it.
    m_RewardShow = videoAds.Show(kRewardedPlacement, [this](platform::ShowResult result) { HandleShowRewardResult(result); });
}

void AdPlacements::HandleRewardVideoRewarded() { m_bAdReward = true; }

// Asks for the next video as soon as this one closes, whether or not it paid out, so that it can
// load before the next click.
void AdPlacements::HandleRewardVideoClosed() { RequestRewardedVideo(); }

void AdPlacements::HandleShowRewardResult(platform::ShowResult result) {
    if (result == platform::ShowResult::Finished) m_bAdReward = true;  // skipped or failed views pay nothing
}
