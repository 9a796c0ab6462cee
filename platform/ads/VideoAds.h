#pragma once
// The video-ads SDK as the game uses it: videos by placement name, ready or not, and a show
// whose result (finished, skipped, failed) arrives later, between frames.

#include <functional>
#include <string>

#include "platform/ads/AdEvent.h"

namespace platform {

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdsSdk {
public:
    virtual ~VideoAdsSdk() = default;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // The result always comes, Failed when the placement was not ready, unless the caller
    // drops the returned handle first.
    [[nodiscard]] virtual AdSubscription Show(const std::string& placementId,
                                              std::function<void(ShowResult)> resultCallback) = 0;
};

}  // namespace platform
