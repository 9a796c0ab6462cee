/*
 * Gathers what the state root needs from the engine's settings and device, then configures the
 * root before its first access. The configuration must come first, because it has no effect on a
 * root that already exists.
 */
#include "flow/StateRoot.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace {

::DevicePlatform SavePlatform(platform::DevicePlatform device) {
    // Two enums share the name DevicePlatform; the leading :: picks the state's own over the
    // engine's.
    switch (device) {
        case platform::DevicePlatform::Android: return ::DevicePlatform::Android;
        case platform::DevicePlatform::IOS: return ::DevicePlatform::IPhonePlayer;
        case platform::DevicePlatform::Other: break;
    }
    return ::DevicePlatform::Other;
}

}  // namespace

DataManagerConfig DeviceDataManagerConfig(platform::Engine& engine) {
    const platform::Device& device = engine.GetDevice();
    DataManagerConfig config;
    // This assigns the whole save block, so the location fields must be filled in after it or they
    // would be overwritten.
    config.save = SaveSettings::FromSettings(engine.GetSettings());
    config.save.location.ePlatform = SavePlatform(device.Platform());
    config.save.location.strDataPath = device.DataPath().string();
    config.save.location.strPersistentDataPath = device.PersistentDataPath().string();
    config.nSystemLanguage = device.SystemLanguage();
    return config;
}

DataManager& ReachDataManager(platform::Engine& engine) {
    // Ignored once the root exists: it is built once and kept for the process.
    DataManager::Configure(DeviceDataManagerConfig(engine));
    return DataManager::Instance();
}
