/*
 * Subscribes two log handlers to an ad and hands their handles to the caller; each handler
 * captures its own copy of the name, since an event can arrive after the caller's string is gone.
 */
#include "ads/AdEventLog.h"

#include "platform/log/DebugLog.h"

std::vector<platform::AdSubscription> LogAdLoading(platform::AdLifecycleEvents& ad, const std::string& name) {
    std::vector<platform::AdSubscription> handles;
    handles.push_back(ad.OnAdLoaded.Subscribe([name] { platform::DebugLog::Write(name + " loaded"); }));
    handles.push_back(ad.OnAdFailedToLoad.Subscribe(
        [name](const std::string& reason) { platform::DebugLog::Write(name + " failed to load: " + reason); }));
    return handles;
}
