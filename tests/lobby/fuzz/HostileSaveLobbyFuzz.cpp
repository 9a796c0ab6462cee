// Any bytes as the save file. When they decode, the account they load as is sound and a second
// repair changes nothing; then the lobby, opened headless on the file as a fresh process would,
// takes a player's walk through every menu (tests/lobby/LobbyTour.h), each button a sound account
// always offers reached, and leaves the account and the file it saved sound. Nothing may crash, leak or read out of bounds.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/GameScenes.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/log/DebugLog.h"
#include "platform/xml/TextResources.h"
#include "state/AccountSoundness.h"
#include "state/SAVE.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/lobby/LobbyTour.h"
#include "tests/state/SoundAccount.h"
#include "tests/support/ClosedLoopbackPort.h"
#include "tests/support/GameStatics.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDeviceLanguage = 10;

struct Run {
    std::filesystem::path saveFolder;  // the device's save area, emptied before each input
    std::string serverUrl;             // a loopback port nothing listens on: every request fails at once
};

Run& TheRun() {
    static Run run;
    return run;
}

const WeaponData& Weapons() {
    static const WeaponData weapons(platform::TextResources::Default());
    return weapons;
}

void RequireSound(const Account& account) {
    if (!sound_account::FirstUnsoundness(account, Weapons()).empty()) std::abort();
}

std::string Encoded(const Account& account) {
    SaveData save;
    save.m_Account = account;
    return nrbf::EncodeSave(save, "GameCode");
}

// Compared as written: a float member that is not a number never equals itself.
void RequireRepairSound(Account account) {
    MakeSound(account, Weapons(), kDeviceLanguage);
    RequireSound(account);
    Account again = account;
    MakeSound(again, Weapons(), kDeviceLanguage);
    if (Encoded(again) != Encoded(account)) std::abort();
}

platform::EngineSetup DeviceUnderTest() {
    const Run& run = TheRun();
    platform::EngineSetup setup;
    setup.settings = platform::Settings::Load(platform::TextResources::Default().Root() / "settings.ini",
                                              {{"save.dir", run.saveFolder.string()}, {"server.url", run.serverUrl}})
                         .value();
    setup.device.SetUniqueIdentifier("fuzzed-device");
    setup.device.SetSystemLanguage(kDeviceLanguage);
    setup.device.SetResolution(1920, 1080, true);
    setup.device.SetPersistentDataPath(run.saveFolder);
    setup.clockStart = platform::ParseLocalDateTime("2024-05-01 09:00:00").value();
    setup.seed = 7;
    return setup;
}

void WriteSaveFile(std::string_view bytes) {
    const std::filesystem::path& folder = TheRun().saveFolder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / SAVE::FILE, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WalkTheLobbyOn(std::string_view bytes) {
    WriteSaveFile(bytes);
    ResetGameStatics();
    {
        platform::Engine engine(DeviceUnderTest());
        PrepareGame(engine);
        if (!engine.StartScene("Lobby")) std::abort();
        engine.RunFrame(kFrame);
        for (const TourTap& tap : TourTheLobby(engine, kFrame)) {
            if (tap.always && tap.reach != platform::Reach::Reached) std::abort();
        }
        DataManager& data = DataManager::Instance();
        RequireSound(data.GetAccount());
        if (!data.LoadGame()) std::abort();  // what the walk saved reads back, sound
        RequireSound(data.GetAccount());
    }
    ResetGameStatics();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    tzset();
    platform::DebugLog::SetSink([](std::string_view) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-lobby-fuzz-XXXXXX").string();
    TheRun().saveFolder = mkdtemp(pattern.data());
    TheRun().serverUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kestrune/";
    std::atexit([] { std::filesystem::remove_all(TheRun().saveFolder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes);
    if (!loaded) return 0;
    RequireRepairSound(loaded->data.m_Account);
    WalkTheLobbyOn(bytes);
    return 0;
}
