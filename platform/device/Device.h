#pragma once
// The device and the application as the game sees them: who the device is, what language and
// screen it has, where the application's files live, and the few switches the game sets on it
// (resolution, never-sleep, quality level, quit).
//
// Plain state with a setter for every fact, so the runner and the tests decide what the device
// is; Device::FromDesktop reads what this machine has. The engine context owns the one Device
// and hands it out by reference.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

enum class DevicePlatform { Android, IOS, Other };

// "android", "ios" or "other", as the runner's --platform writes it.
std::optional<DevicePlatform> ParseDevicePlatform(std::string_view name);
std::string_view DevicePlatformName(DevicePlatform platform);

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// "1920x1080" as the runner's --screen writes it; both sides positive.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

class Device {
public:
    static constexpr ScreenSize kDefaultScreen{1920, 1080};  // a headless desktop has no display of its own

    // A device that nobody has described yet: no identifier, unknown language, other platform,
    // this build's version, no folders, the default screen.
    Device();

    // This desktop: the identifier kept in persistentDataPath (made and stored on first use),
    // the language of $LC_ALL / $LC_MESSAGES / $LANG, the game's content folder as its data
    // folder. Fails when the folder or the identifier file cannot be made.
    static Result<Device> FromDesktop(const std::filesystem::path& persistentDataPath);
    // Where FromDesktop keeps its files when the runner names no folder:
    // $XDG_DATA_HOME/kestrune, else $HOME/.local/share/kestrune, else ./kestrune-data.
    static std::filesystem::path DefaultPersistentDataPath();

    const std::string& UniqueIdentifier() const { return m_uniqueIdentifier; }
    void SetUniqueIdentifier(std::string identifier) { m_uniqueIdentifier = std::move(identifier); }

    int SystemLanguage() const { return m_systemLanguage; }
    // A number outside 0 to 42 is a language the device cannot name: it becomes 42.
    void SetSystemLanguage(int number);

    DevicePlatform Platform() const { return m_platform; }
    void SetPlatform(DevicePlatform platform) { m_platform = platform; }

    const std::string& ApplicationVersion() const { return m_applicationVersion; }
    void SetApplicationVersion(std::string version) { m_applicationVersion = std::move(version); }

    const std::filesystem::path& DataPath() const { return m_dataPath; }
    void SetDataPath(std::filesystem::path path) { m_dataPath = std::move(path); }
    const std::filesystem::path& PersistentDataPath() const { return m_persistentDataPath; }
    void SetPersistentDataPath(std::filesystem::path path) { m_persistentDataPath = std::move(path); }

    // The screen's current resolution; the runner sets the native one, the game may lower it.
    ScreenSize Screen() const { return m_screen; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Sizes below 1 x 1 are ignored: a screen cannot have them.
    void SetResolution(int width, int height, bool fullScreen);

    bool NeverSleep() const { return m_neverSleep; }
    void SetNeverSleep(bool neverSleep) { m_neverSleep = neverSleep; }

    int QualityLevel() const { return m_qualityLevel; }
    // The headless game draws nothing, so the expensive changes have nothing to redo.
    void SetQualityLevel(int level) { m_qualityLevel = level; }

    // The game asks to end; the runner stops after the current frame.
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

private:
    std::string m_uniqueIdentifier;
    int m_systemLanguage;
    DevicePlatform m_platform = DevicePlatform::Other;
    std::string m_applicationVersion;
    std::filesystem::path m_dataPath;            // the application's own, read-only files
    std::filesystem::path m_persistentDataPath;  // files the application keeps between runs
    ScreenSize m_screen = kDefaultScreen;
    bool m_fullScreen = true;
    bool m_neverSleep = false;  // the screen may dim until the game says otherwise
    int m_qualityLevel = 0;
    bool m_quitRequested = false;
};

}  // namespace platform
