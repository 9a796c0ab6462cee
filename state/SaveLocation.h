#pragma once
// Where the save area is. The device decides: the platform kind and the application's data
// folders come from it; elsewhere the setting save.dir names the folder, or, when empty, the
// user's data folder ($XDG_DATA_HOME/kestrune, else ~/.local/share/kestrune).

#include <string>

#include "platform/Result.h"
#include "platform/settings/Settings.h"

enum class DevicePlatform {
    Android,
    IPhonePlayer,
    Other,
};

struct SaveLocation {
    DevicePlatform ePlatform = DevicePlatform::Other;
    std::string strDataPath;            // the application's data folder (the iOS rule)
    std::string strPersistentDataPath;  // the application's persistent data folder (the Android rule)
    std::string strSaveDir;             // elsewhere: the setting save.dir; empty for the user data folder
    std::string strUserDataDir;         // elsewhere: the user's data folder for the game

    // A desktop save area: the given save.dir and the user data folder from the environment.
    static SaveLocation Desktop(std::string strSaveDir);
};

// $XDG_DATA_HOME/kestrune when that is an absolute path, else $HOME/.local/share/kestrune;
// empty when neither is known.
std::string UserDataFolder();

// What writing a save needs besides the account: where, and the library name the file carries.
struct SaveSettings {
    SaveLocation location;
    std::string strLibraryName;

    // A desktop save area and the library name from the settings save.dir and save.library_name.
    static SaveSettings FromSettings(const platform::Settings& settings);
};
