/*
 * Turns the runner's platform and screen texts into values and builds the Device that describes
 * this desktop. One name table serves both directions of the platform conversion, so parsing and
 * printing cannot disagree. FromDesktop obtains the identifier first and returns its failure
 * before any Device exists, then fills a blank one through the setters. The setters for language
 * and resolution guard their own ranges, so callers may pass unchecked numbers.
 */
#include "platform/device/Device.h"

#include <cstdlib>
#include <system_error>

#include "platform/device/DeviceIdentifier.h"
#include "platform/device/LocaleLanguage.h"
#include "platform/text/NumberText.h"

namespace platform {

namespace {

struct PlatformName {
    DevicePlatform platform;
    std::string_view name;
};

constexpr PlatformName kPlatformNames[] = {
    {DevicePlatform::Android, "android"},
    {DevicePlatform::IOS, "ios"},
    {DevicePlatform::Other, "other"},
};

}  // namespace

// The match is exact and case-sensitive: "ios" gives IOS, while "iOS" gives nullopt.
std::optional<DevicePlatform> ParseDevicePlatform(std::string_view name) {
    for (const PlatformName& entry : kPlatformNames) {
        if (entry.name == name) return entry.platform;
    }
    return std::nullopt;
}

std::string_view DevicePlatformName(DevicePlatform platform) {
    for (const PlatformName& entry : kPlatformNames) {
        if (entry.platform == platform) return entry.name;
    }
    // Reached only by a value without a row in the table, such as an enumerator added to
    // DevicePlatform alone.
    return "other";
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> width = ParseInt32(text.substr(0, x));
    // With the x last, as in "1920x", x + 1 equals the length; substr accepts that and gives an
    // empty text for the height.
    const std::optional<int32_t> height = ParseInt32(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    return ScreenSize{*width, *height};
}

Device::Device() : m_systemLanguage(kLanguageUnknown), m_applicationVersion(KESTRUNE_VERSION) {}

Result<Device> Device::FromDesktop(const std::filesystem::path& persistentDataPath) {
    Result<std::string> identifier = LoadOrCreateDeviceIdentifier(persistentDataPath);
    if (!identifier) return Result<Device>::Fail(identifier.error());
    Device device;
    device.SetUniqueIdentifier(std::move(identifier).value());
    device.SetSystemLanguage(LanguageNumberFromEnvironment());
    device.SetDataPath(KESTRUNE_CONTENT_DIR);
    device.SetPersistentDataPath(persistentDataPath);
    return Result<Device>::Ok(std::move(device));
}

std::filesystem::path Device::DefaultPersistentDataPath() {
    // Testing for a leading slash turns away relative paths and the empty text alike.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/') {
        return std::filesystem::path(dataHome) / "kestrune";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "kestrune";
    }
    // The error_code overload does not throw; on failure it returns an empty path, and the result
    // is the relative "kestrune-data".
    std::error_code error;
    return std::filesystem::current_path(error) / "kestrune-data";
}

void Device::SetSystemLanguage(int number) { m_systemLanguage = IsLanguageNumber(number) ? number : kLanguageUnknown; }

void Device::SetResolution(int width, int height, bool fullScreen) {
    // A refused size leaves the full-screen flag as it was too.
    if (width < 1 || height < 1) return;
    m_screen = {width, height};
    m_fullScreen = fullScreen;
}

}  // namespace platform
