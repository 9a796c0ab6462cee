/*
 * Sets up a scene's ads, picks the SDK for videos and interstitials, and keeps the banner and its
 * visibility flag in step. InitAds stores the engine that the requests and the per-frame step work
 * through, so it has to run before them.
 */
#include "ads/AdPlacements.h"

#include <utility>

#include "ads/AdEventLog.h"
#include "ads/AdSettings.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/SceneNames.h"

AdPlacements::AdPlacements(ADS_REWARD initialReward, SceneHooks hooks)
    : m_eADS_RewardType(initialReward), m_Hooks(std::move(hooks)) {}

AdPlacements::~AdPlacements() { DestroyInterstitial(); }

void AdPlacements::InitAds(platform::Engine& engine) {
    m_pEngine = &engine;
    AdSettings::InitMobileAds(engine);
    platform::RewardBasedVideoAd& video = engine.GetMobileAds().RewardedVideo();
    // The assignment drops the handles of an earlier set-up, so a second InitAds does not leave
    // two payout handlers on the shared video.
    m_RewardVideoEvents = LogAdLoading(video, "Rewarded video");
    m_RewardVideoEvents.push_back(
        video.OnAdRewarded.Subscribe([this](const platform::AdReward&) { HandleRewardVideoRewarded(); }));
    m_RewardVideoEvents.push_back(video.OnAdClosed.Subscribe([this] { HandleRewardVideoClosed(); }));
    RequestRewardedVideo();
    RequestInterstitialAd();
    RequestBanner();
    // The SDK shows a banner once it has loaded, so it is hidden right after the request and waits
    // for ShowBanner.
    HideBanner();
}

bool AdPlacements::UsesVideoAds() { return DataManager::Instance().GetAccount().GetLocation() == "cn"; }

void AdPlacements::Run(const std::function<void()>& hook) {
    if (hook) hook();
}

void AdPlacements::RequestBanner() { m_Banner.Request(*m_pEngine, platform::AdPosition::Bottom, "Banner"); }

void AdPlacements::ShowBanner() {
    m_Banner.Show();
    m_bShowBanner = true;
}

void AdPlacements::HideBanner() {
    m_Banner.Hide();
    m_bShowBanner = false;
}

void AdPlacements::UpdateAdInterstitial() {
    if (!m_bAdInterstitialDone) return;
    // Cleared before the load, so one finished interstitial asks for the scene once and not again
    // on the next frame.
    m_bAdInterstitialDone = false;
    m_pEngine->LoadScene(SceneNames::Loading);
}
