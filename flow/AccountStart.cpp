#include "flow/AccountStart.h"

#include <optional>
#include <string>
#include <string_view>

#include "flow/GuestName.h"
#include "flow/LocationCode.h"
#include "flow/SaveRecovery.h"
#include "platform/clock/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"

namespace {

// A guest: the device's identifier and language location, a drawn name.
void CreateGuestAccount(platform::Engine& engine) {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    const platform::Device& device = engine.GetDevice();
    if (const std::optional<std::string_view> code = LocationCode(device.SystemLanguage())) account.SetLocation(*code);
    account.m_strdeviceUniqueIdentifier = device.UniqueIdentifier();
    account.SetName(MakeGuestName(engine.GetRandom()));
    data.SaveGame();  // a failed save is logged and leaves any file as it was
}

}  // namespace

void LoadOrCreateAccount(platform::Engine& engine) {
    // Numbers of a device's first reports start at the clock's microsecond, so a device that lost
    // its reports file never repeats a number the server has counted.
    const platform::DateTime now = engine.GetClock().Now();
    DataManager::Instance().OpenReports((now.Ticks() - platform::DateTime::kUnixEpochTicks) / 10);
    switch (LoadSavedAccount(DataManager::Instance(), engine.GetClock().Now())) {
        case SaveLoadOutcome::Loaded:
        case SaveLoadOutcome::Stuck: return;  // a file that could not be moved aside is never saved over
        case SaveLoadOutcome::NoFile:
        case SaveLoadOutcome::SetAside: CreateGuestAccount(engine); return;
    }
}
