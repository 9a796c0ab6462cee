#pragma once
// The settings that name this application and its advert units at the mobile ads SDK. The
// lobby, the battle and the loading scene use the same units.

#include <string_view>

namespace platform {
class Engine;
}

namespace AdSettings {

inline constexpr std::string_view APP_ID = "ads.app_id";
inline constexpr std::string_view REWARDED_UNIT = "ads.rewarded_unit";
inline constexpr std::string_view INTERSTITIAL_UNIT = "ads.interstitial_unit";
inline constexpr std::string_view BANNER_UNIT = "ads.banner_unit";

// Every scene that shows ads starts the mobile ads SDK with the application identifier first.
void InitMobileAds(platform::Engine& engine);

}  // namespace AdSettings
