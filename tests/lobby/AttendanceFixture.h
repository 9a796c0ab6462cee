#pragma once
// The lobby opened on a given local day, as the device's clock shows it, with the reports the
// test's game server received from this launch: "updateMoney.php?type=0&money=1000",
// "updateAttendance.php", "updateADS.php?type=4" (the account's id left out). NextLaunch ends
// the game as a player closing it would; the save file stays for the next OpenOn.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "platform/clock/Clock.h"
#include "platform/http/HttpClient.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RequestNumber.h"

class AttendanceFixture : public LobbyFixture {
protected:
    static platform::DateTime Local(const std::string& text) { return platform::ParseLocalDateTime(text).value(); }
    // The same text as universal time: one instant, whichever zone is in force.
    static platform::DateTime Universal(const std::string& text) {
        return platform::DateTime::FromTicks(Local(text).Ticks(), platform::DateTimeKind::Utc).value();
    }

    // The lobby started at that local time on the account the test shapes (the saved one otherwise).
    Lobby& OpenOn(const std::string& localTime, const std::function<void(Account&)>& shape = {}) {
        return OpenAt(Local(localTime), shape);
    }
    // The same at a local or universal time, taken in the zone in force when the lobby starts.
    Lobby& OpenAt(platform::DateTime time, const std::function<void(Account&)>& shape = {}) {
        m_beforeLobby = [this, time](platform::Engine& engine) {
            engine.GetClock().Set(time);
            if (m_outcome) engine.GetSimulatedAds().SetOutcome(platform::SimulatedAdKind::Rewarded, *m_outcome);
        };
        return OpenLobby(shape);
    }
    // The device's clock set to another time in the running lobby, as a player would set it.
    void MoveClockTo(platform::DateTime time) { m_engine->GetClock().Set(time); }
    void NextLaunch() {
        Reports();
        RunFrames(1);  // their answers taken, so the next launch has none of them to send again
        m_engine.reset();
        ResetGameStatics();
        m_fromRequest = m_server.Requests().size();
    }
    // The reports of this launch so far, once every transfer it started has reached the server.
    std::vector<std::string> Reports() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_engine->GetHttp().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
        }
        const std::vector<LoopbackHttpServer::Received> requests = m_server.Requests();
        std::vector<std::string> reports;
        for (size_t i = m_fromRequest; i < requests.size(); ++i) reports.push_back(WithoutId(requests[i].target));
        return reports;
    }
    // A press on a video button and the frames until its reward is granted.
    void WatchVideoFor(const std::string& button) {
        Tap(button);
        RunFrames(6);
    }
    Account SavedAccount() const {
        const platform::Result<SaveData> saved =
            SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(m_folder.Path().string()));
        EXPECT_TRUE(saved) << saved.error();
        return saved ? saved.value().GetAccount() : Account();
    }
    static Account& Live() { return DataManager::Instance().GetAccount(); }
    bool Enabled(const std::string& button) const { return Object(button).GetComponent<platform::Button>()->IsEnabled(); }
    float AlphaOf(const std::string& name) const { return Object(name).GetComponent<platform::Sprite>()->GetAlpha(); }

    std::optional<platform::AdOutcome> m_outcome;  // how the rewarded videos of the next launch end

private:
    static std::string WithoutId(const std::string& target) {
        const std::string path = WithoutRequestNumber(target.substr(target.rfind('/') + 1));
        const size_t query = path.find('?');
        const size_t rest = path.find('&', query);
        if (query == std::string::npos) return path;
        return path.substr(0, query) + (rest == std::string::npos ? "" : "?" + path.substr(rest + 1));
    }

    size_t m_fromRequest = 0;  // the first request of this launch
};
