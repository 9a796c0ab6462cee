#pragma once
// The options of "kestrune play": how the game runs and what device it believes it is on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/clock/DateTime.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"

struct PlayOptions {
    bool window = false;                              // --window, or neither it nor --headless on a display
    std::optional<uint64_t> seed;                     // the shared random source; fresh entropy when unset
    double frameTime = 1.0 / 60;                      // seconds of every frame, fixed
    std::optional<std::filesystem::path> dataDir;     // saves and the device identifier; the user's folder when unset
    std::optional<std::filesystem::path> script;      // standard input when unset or "-"
    std::optional<int> language;                      // system language number 0 to 42
    std::optional<std::string> deviceId;              // instead of the identifier kept in the data folder
    std::optional<platform::ScreenSize> screen;
    std::optional<platform::DevicePlatform> platform;
    std::optional<platform::DateTime> clock;          // local time at start; this machine's time when unset
    platform::Settings::Overrides settings;           // --setting KEY=VALUE, in order
};

// The arguments after "play". The error names the option and what it takes. display: whether
// this machine shows windows, which makes --window the default
// (platform/render/Display.h).
platform::Result<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, bool display);
