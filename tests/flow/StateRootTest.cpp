// The state root is built from the engine's device and settings on its first access.

#include <gtest/gtest.h>

#include "flow/StateRoot.h"
#include "platform/device/Device.h"
#include "state/SAVE.h"
#include "tests/flow/FlowFixture.h"

namespace {

using StateRootTest = FlowFixture;

// Checks how an engine's device and settings become the state root's configuration, then how long
// the resulting root lasts. The first test builds only the configuration, once for each platform
// value, and compares its save location, library name and system language with what the engine was
// given. The second goes through ReachDataManager, which builds the root on the first call and
// hands back the same object afterwards, so engine values that matter must be set before that
// call.
TEST_F(StateRootTest, TheSaveAreaAndLanguageComeFromTheDevice) {
    const std::pair<platform::DevicePlatform, ::DevicePlatform> platforms[] = {
        {platform::DevicePlatform::Android, ::DevicePlatform::Android},
        {platform::DevicePlatform::IOS, ::DevicePlatform::IPhonePlayer},
        {platform::DevicePlatform::Other, ::DevicePlatform::Other},
    };
    for (const auto& [device, save] : platforms) {
        platform::Engine& engine = MakeEngine({.language = 23});
        engine.GetDevice().SetPlatform(device);
        engine.GetDevice().SetDataPath("/apps/Game.app/Data");
        const DataManagerConfig config = DeviceDataManagerConfig(engine);
        EXPECT_EQ(config.save.location.ePlatform, save);
        EXPECT_EQ(config.save.location.strDataPath, "/apps/Game.app/Data");
        EXPECT_EQ(config.save.location.strPersistentDataPath, m_folder.Path().string());
        EXPECT_EQ(config.save.location.strSaveDir, m_folder.Path().string());
        EXPECT_EQ(config.save.strLibraryName, engine.GetSettings().Get("save.library_name"));
        EXPECT_EQ(config.nSystemLanguage, 23);
        EXPECT_TRUE(config.strLoadError.empty());
    }
}

TEST_F(StateRootTest, TheFirstAccessDecidesAndLaterOnesGetTheSameRoot) {
    platform::Engine& engine = MakeEngine({.language = 23});
    DataManager& first = ReachDataManager(engine);
    EXPECT_TRUE(first.IsLoaded()) << first.GetLoadError();
    EXPECT_EQ(first.GetSystemLanguage(), 23);
    EXPECT_EQ(first.GetAccount().m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_EQ(SaveData::pathForDocumentsFile(SAVE::FILE, first.GetSaveSettings().location),
              (m_folder.Path() / "kq.bin").string());

    // Nothing resets the game statics between the two engines, so the root built with language 23
    // is still in place; one built for this engine would report 10.
    platform::Engine& other = MakeEngine({.language = 10});
    EXPECT_EQ(&ReachDataManager(other), &first);
    EXPECT_EQ(first.GetSystemLanguage(), 23);
}

}  // namespace
