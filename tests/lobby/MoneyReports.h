#pragma once
// The wallet reports a lobby test's game server got, in the order they arrived, as their query
// tails ("type=0&money=15000"), once every transfer the game started has reached it. The
// server outlives the engines a test makes; a test that makes several counts from the request
// it saw last (RequestCount).

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "tests/platform/LoopbackHttpServer.h"

inline size_t RequestCount(const LoopbackHttpServer& server) { return server.Requests().size(); }

inline std::vector<std::string> MoneyReports(platform::Engine& engine, const LoopbackHttpServer& server,
                                             size_t fromRequest = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine.GetHttp().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        engine.GetHttp().WaitForActivity(std::chrono::milliseconds(20));
    }
    const std::string path = "/kestrune/updateMoney.php?";
    const std::vector<LoopbackHttpServer::Received> requests = server.Requests();
    std::vector<std::string> tails;
    for (size_t i = fromRequest; i < requests.size(); ++i) {
        const LoopbackHttpServer::Received& request = requests[i];
        if (!request.target.starts_with(path)) continue;
        const size_t type = request.target.find("&type=");
        tails.push_back(type == std::string::npos ? request.target : request.target.substr(type + 1));
    }
    return tails;
}
