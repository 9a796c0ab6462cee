#pragma once
// What the engine's services start from; the runner fills it from its options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/Settings.h"

namespace platform {

struct EngineSetup {
    Settings settings;                   // content/settings.ini with the runner's overrides
    Device device;                       // the device as the runner or a test describes it
    std::optional<DateTime> clockStart;  // local time at start; this machine's time when unset
    std::optional<uint64_t> seed;        // the shared random source's seed; fresh entropy when unset
    HttpOptions http;
    std::vector<std::string> videoPlacements{"rewardedVideo", "video"};  // the video-ads SDK's project
};

}  // namespace platform
