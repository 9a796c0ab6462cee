#pragma once
// One scene's banner of the mobile ads SDK: the banner unit in the full width of the screen, at
// the top or the bottom, its events only logged. It is destroyed with its owner, so no banner
// stays on screen after the scene that showed it.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"

namespace platform {
class Engine;
}

class AdBanner {
public:
    AdBanner() = default;
    ~AdBanner();
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    // A new banner in place of the last, loading at once; the SDK shows it once it has loaded.
    // name starts its log lines.
    void Request(platform::Engine& engine, platform::AdPosition position, const std::string& name);
    // Both do nothing before the first Request.
    void Show();
    void Hide();

private:
    void Destroy();

    std::unique_ptr<platform::BannerView> m_View;
    std::vector<platform::AdSubscription> m_Events;  // the log lines of m_View
};
