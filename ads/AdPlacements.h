#pragma once
// The advert placements of one scene: the lobby (Lobby) and the battle (PlayManager) each own
// one for as long as the scene lives. Rewarded videos and interstitials go to the video-ads SDK
// when the account is located in "cn" and to the mobile ads SDK otherwise, decided at each
// call; banners always go to the mobile ads SDK, at the bottom of the screen.
//
// SDK events only set flags or ask for the next ad. The owner's per-frame update applies them:
// a paid-out video through m_bAdReward, the end of the interstitial step by UpdateAdInterstitial,
// which loads "Loading". A scene change shows at most one interstitial: while one is on screen,
// or once the step is over, ShowInterstitialAD does nothing, so a second press in the same frame
// can neither show a second ad nor take the first one's close away. Every operation but the
// constructor needs InitAds first.
//   AdPlacements.cpp              set-up, network choice, banner, the per-frame step
//   AdPlacementsRewarded.cpp      rewarded videos and their payout
//   AdPlacementsInterstitial.cpp  interstitials, their report and the count of attempts without one

#include <functional>
#include <memory>
#include <vector>

#include "ads/AdBanner.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/MobileAds.h"
#include "state/Enumerations.h"  // ADS_REWARD

namespace platform {
class Engine;
enum class ShowResult;
}  // namespace platform

class AdPlacements {
public:
    // What differs between the scenes that own placements.
    struct SceneHooks {
        std::function<void()> showLoadingBG;    // ShowLoadingBG: the scene's loading cover
        std::function<void()> noRewardedVideo;  // no video to show: the lobby's OK box with text 1029; the battle: nothing
    };

    AdPlacements(ADS_REWARD initialReward, SceneHooks hooks);
    ~AdPlacements();  // every handler it subscribed is unsubscribed; a pending video-ads result is dropped
    AdPlacements(const AdPlacements&) = delete;
    AdPlacements& operator=(const AdPlacements&) = delete;

    void InitAds(platform::Engine& engine);  // set-up (keeps the engine for later calls)
    void RequestRewardedVideo();
    void RequestInterstitialAd();  // does nothing while an interstitial is on screen
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedADS(ADS_REWARD eReward);
    void OnClickMobileAdsRewardVideo(ADS_REWARD eReward);
    void OnClickVideoAdsRewardVideo(ADS_REWARD eReward);
    void ShowInterstitialAD();
    void OnShowMobileAdsInterstitialAd();
    void OnShowVideoAdsInterstitialAd();
    void HandleRewardVideoRewarded();
    void HandleRewardVideoClosed();
    void HandleOnInterstitialAdClosed();
    void HandleShowRewardResult(platform::ShowResult result);
    void HandleShowVideoResult(platform::ShowResult result);
    // Every frame, right after the reward step: loads the scene "Loading" once the interstitial step is over.
    void UpdateAdInterstitial();

    ADS_REWARD m_eADS_RewardType;
    bool m_bAdReward = false;
    bool m_bAdInterstitialDone = false;
    int m_nADSButtonCount = 0;
    bool m_bShowBanner = false;

private:
    // Whether rewarded videos and interstitials go to the video-ads SDK: the account's location
    // is exactly "cn".
    static bool UsesVideoAds();
    // The scene's hook, when it has one.
    static void Run(const std::function<void()>& hook);
    // An interstitial attempt without an ad. Once nThreshold of them are counted, this one ends
    // the step and counts as the first of the next round: a scene without ads is delayed, never
    // blocked.
    void CountAttemptWithoutAd(int nThreshold);
    void DestroyInterstitial();  // it and its handlers
    // The interstitial is about to show: the loading cover and the report.
    void BeginInterstitial();

    // From an interstitial's show until its close or its video-ads result: its handlers must stay.
    bool m_bInterstitialShowing = false;
    SceneHooks m_Hooks;
    platform::Engine* m_pEngine = nullptr;
    AdBanner m_Banner;
    std::unique_ptr<platform::InterstitialAd> m_Interstitial;
    // Declared after the ads they listen to, so they go first.
    std::vector<platform::AdSubscription> m_RewardVideoEvents;  // of the application's one rewarded video
    platform::AdSubscription m_InterstitialClosed;
    std::vector<platform::AdSubscription> m_InterstitialLog;
    platform::AdSubscription m_RewardShow;        // the video-ads result of a rewarded view
    platform::AdSubscription m_InterstitialShow;  // the video-ads result of an interstitial view
};
