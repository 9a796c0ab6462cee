#pragma once
// The log lines of the advert events the game takes no action on: whether an ad loaded, and
// the network's reason when it did not.

#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"

// "NAME loaded" and "NAME failed to load: REASON"; the lines stop when the handles go.
std::vector<platform::AdSubscription> LogAdLoading(platform::AdLifecycleEvents& ad, const std::string& name);
