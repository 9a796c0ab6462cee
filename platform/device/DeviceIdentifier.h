#pragma once
// The device's unique identifier, stable for the device: made once, then kept in a file in the
// application's persistent data folder and read back on every later start.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

constexpr std::string_view kDeviceIdentifierFile = "device_id";

// The identifier stored in folder, or a new one (32 lower-case hexadecimal digits) stored there
// when the file is missing or holds no usable identifier. Creates the folder when needed.
Result<std::string> LoadOrCreateDeviceIdentifier(const std::filesystem::path& folder);

}  // namespace platform
