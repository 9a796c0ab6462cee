#pragma once
// The mobile ads SDK as the game uses it: one rewarded video shared by the whole application,
// interstitials and banners made per request. Loading and showing only start things; their
// events arrive later, between frames, through the AdEvent members.

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"

namespace platform {

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };
enum class AdSize { SmartBanner };  // the full width of the screen

// What every kind of ad reports. Only some matter to the game; the rest may be logged.
class AdLifecycleEvents {
public:
    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;  // the network's reason
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

protected:
    ~AdLifecycleEvents() = default;
};

class RewardBasedVideoAd : public AdLifecycleEvents {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;  // nothing happens unless loaded

    AdEvent<> OnAdStarted;
    AdEvent<AdReward> OnAdRewarded;  // the player watched enough to earn the reward
};

class InterstitialAd : public AdLifecycleEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;     // nothing happens unless loaded
    virtual void Destroy() = 0;  // no event of it arrives after this
};

class BannerView : public AdLifecycleEvents {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;  // no event of it arrives after this
};

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

}  // namespace platform
