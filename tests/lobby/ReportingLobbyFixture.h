#pragma once
// A lobby fixture that also reads the wallet reports the test's game server got, in the order
// they arrived, as their query tails ("type=0&money=15000"). The server outlives the engines a
// test makes, so a test that opens the lobby again after Restart reads the new run's alone.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RequestNumber.h"

class ReportingLobbyFixture : public LobbyFixture {
protected:
    // The reports of the lobby now open, once every transfer it started has reached the server.
    std::vector<std::string> MoneyReports() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_engine->GetHttp().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
        }
        const std::string path = "/kestrune/updateMoney.php?";
        const std::vector<LoopbackHttpServer::Received> requests = m_server.Requests();
        std::vector<std::string> tails;
        for (size_t i = m_fromRequest; i < requests.size(); ++i) {
            const std::string& target = requests[i].target;
            if (!target.starts_with(path)) continue;
            const size_t type = target.find("&type=");
            tails.push_back(WithoutRequestNumber(type == std::string::npos ? target : target.substr(type + 1)));
        }
        return tails;
    }
    // Ends this lobby, its reports in, for the next OpenLobby.
    void Restart() {
        MoneyReports();
        RunFrames(1);  // their answers taken, so the next lobby has none of them to send again
        m_engine.reset();
        ResetGameStatics();
        m_fromRequest = m_server.Requests().size();
    }

private:
    size_t m_fromRequest = 0;  // the first request of the lobby now open
};
