#include "ads/AdPlacements.h"

#include <string>

#include "ads/AdEventLog.h"
#include "ads/AdSettings.h"
#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/ads/VideoAds.h"
#include "platform/engine/Engine.h"
#include "platform/settings/Settings.h"
#include "state/DataManager.h"
#include "state/Protocol.h"

namespace {

const std::string kInterstitialPlacement = "video";  // the video-ads SDK's interstitials

// The count of attempts without an ad at which the next one ends the step: the mobile ads SDK's
// first attempt in a scene does nothing and every later one goes through; the video-ads SDK's
// first two do nothing and then every second one goes through.
constexpr int kMobileAttemptsWithoutAd = 1;
constexpr int kVideoAttemptsWithoutAd = 2;

}  // namespace

void AdPlacements::RequestInterstitialAd() {
    if (m_bInterstitialShowing) return;  // destroying it would drop the close that ends the step
    DestroyInterstitial();  // a new one for every request: the last one was shown or never filled
    m_Interstitial = m_pEngine->GetMobileAds().CreateInterstitial(m_pEngine->GetSettings().Get(AdSettings::INTERSTITIAL_UNIT));
    m_InterstitialLog = LogAdLoading(*m_Interstitial, "Interstitial");
    m_InterstitialClosed = m_Interstitial->OnAdClosed.Subscribe([this] { HandleOnInterstitialAdClosed(); });
    m_Interstitial->LoadAd();
}

void AdPlacements::ShowInterstitialAD() {
    if (m_bInterstitialShowing || m_bAdInterstitialDone) return;  // this scene change has its ad, or needs none
    if (UsesVideoAds()) OnShowVideoAdsInterstitialAd();
    else OnShowMobileAdsInterstitialAd();
}

void AdPlacements::OnShowMobileAdsInterstitialAd() {
    if (m_Interstitial->IsLoaded()) {
        BeginInterstitial();
        m_Interstitial->Show();
        return;
    }
    CountAttemptWithoutAd(kMobileAttemptsWithoutAd);
    RequestInterstitialAd();
}

void AdPlacements::OnShowVideoAdsInterstitialAd() {
    platform::VideoAdsSdk& videoAds = m_pEngine->GetVideoAds();
    if (!videoAds.IsReady(kInterstitialPlacement)) {
        CountAttemptWithoutAd(kVideoAttemptsWithoutAd);
        return;
    }
    BeginInterstitial();
    m_InterstitialShow =
        videoAds.Show(kInterstitialPlacement, [this](platform::ShowResult result) { HandleShowVideoResult(result); });
}

void AdPlacements::HandleOnInterstitialAdClosed() {
    m_bInterstitialShowing = false;
    RequestInterstitialAd();  // destroys the closed one
    m_bAdInterstitialDone = true;
}

void AdPlacements::HandleShowVideoResult(platform::ShowResult result) {
    m_bInterstitialShowing = false;
    if (result == platform::ShowResult::Failed) CountAttemptWithoutAd(kVideoAttemptsWithoutAd);
    else m_bAdInterstitialDone = true;
}

void AdPlacements::DestroyInterstitial() {
    m_InterstitialClosed.Cancel();
    m_InterstitialLog.clear();
    if (m_Interstitial) m_Interstitial->Destroy();
    m_Interstitial.reset();
}

void AdPlacements::CountAttemptWithoutAd(int nThreshold) {
    if (m_nADSButtonCount >= nThreshold) {
        m_nADSButtonCount = 0;
        m_bAdInterstitialDone = true;
    }
    ++m_nADSButtonCount;
}

void AdPlacements::BeginInterstitial() {
    m_bInterstitialShowing = true;
    Run(m_Hooks.showLoadingBG);
    const ServerEndpoints endpoints(Protocol::URL(m_pEngine->GetSettings()));
    const std::string url = endpoints.UpdateInterADS(DataManager::Instance().GetIdentifier().value_or(""));
    PHP::Instance(*m_pEngine).SendPacket(url, true);  // not watched: its answer is not read
}
