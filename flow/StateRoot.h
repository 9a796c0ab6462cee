#pragma once
// The state root as a run of the game builds it before the first scene, from the engine it
// runs in: the save area from the device (platform kind and data folders) and the settings
// (save.dir, save.library_name), and the default accounts' language from the device's language
// number. Every later call returns the same root; scenes then reach it by DataManager::Instance().

#include "state/DataManager.h"

namespace platform {
class Engine;
}  // namespace platform

// What the engine's device and settings say the state root is built with.
DataManagerConfig DeviceDataManagerConfig(platform::Engine& engine);

// DataManager::Instance(), configured from the engine when this is the process's first access.
DataManager& ReachDataManager(platform::Engine& engine);
