/*
 * Builds the desktop save settings: FromSettings hands save.dir to Desktop, which adds the
 * per-user folder that UserDataFolder derives from the environment.
 */
#include "state/SaveLocation.h"

#include <cstdlib>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from a null
    // pointer.
    return value != nullptr ? value : "";
}

}  // namespace

SaveLocation SaveLocation::Desktop(std::string strSaveDir) {
    SaveLocation location;
    location.strSaveDir = std::move(strSaveDir);
    location.strUserDataDir = UserDataFolder();
    return location;
}

std::string UserDataFolder() {
    // The XDG rules: a relative $XDG_DATA_HOME is invalid and ignored.
    const std::string xdg = Environment("XDG_DATA_HOME");
    if (xdg.starts_with('/')) return xdg + "/kestrune";
    const std::string home = Environment("HOME");
    if (!home.empty()) return home + "/.local/share/kestrune";
    return {};
}

SaveSettings SaveSettings::FromSettings(const platform::Settings& settings) {
    return SaveSettings{SaveLocation::Desktop(settings.Get("save.dir")), settings.Get("save.library_name")};
}
