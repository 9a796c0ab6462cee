#pragma once
// Both advert SDKs as this machine can have them: simulated networks whose fill (an ad is
// available or not) and outcome (a shown ad is finished, skipped or fails) the runner or a test
// sets per kind of ad. Every load, show and result is queued and arrives when the frame calls
// DeliverEvents, between frames, as a real SDK's callbacks would.
//
// A rewarded video that finishes opens, starts, rewards and closes; skipped or failed it closes
// without a reward. An interstitial ends with a close whatever its outcome. Banners always fill.
// The engine context owns the one SimulatedAds and hands the two SDK interfaces to the scenes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

namespace platform {

// The script words: rewarded and interstitial ads of the mobile SDK, video for the video-ads SDK.
enum class SimulatedAdKind { Rewarded, Interstitial, Video };
enum class AdFill { Fill, Empty };
enum class AdOutcome { Finish, Skip, Fail };

// One "ads KIND WORD" of the runner: a new fill or a new outcome for one kind.
struct SimulatedAdsChange {
    SimulatedAdKind kind;
    std::optional<AdFill> fill;
    std::optional<AdOutcome> outcome;
};
// KIND: rewarded, interstitial, video; WORD: fill, empty, finish, skip, fail.
Result<SimulatedAdsChange> ParseSimulatedAdsChange(std::string_view kind, std::string_view word);

class SimulatedAds {
public:
    // The video-ads placements this application's SDK project has; every kind fills and finishes.
    explicit SimulatedAds(std::vector<std::string> videoPlacements);
    ~SimulatedAds();
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    MobileAdsSdk& MobileAds();
    VideoAdsSdk& VideoAds();

    // Applies to loads and shows requested from now on.
    void SetFill(SimulatedAdKind kind, AdFill fill);
    void SetOutcome(SimulatedAdKind kind, AdOutcome outcome);
    void Apply(const SimulatedAdsChange& change);

    // The per-frame hook: delivers what was queued before the call; what the handlers queue
    // in turn arrives at the next call.
    void DeliverEvents();

    // What a player would see or the network would know.
    const std::string& AppId() const;  // empty until Initialize
    bool BannerShowing() const;        // some banner is loaded, not hidden and not destroyed
    int ShownCount(SimulatedAdKind kind) const;

    struct State;  // what the simulated networks and their ads share; defined with them

private:
    std::shared_ptr<State> m_state;  // shared with every ad made, which may outlive this object
    std::unique_ptr<MobileAdsSdk> m_mobile;
    std::unique_ptr<VideoAdsSdk> m_video;
};

}  // namespace platform
