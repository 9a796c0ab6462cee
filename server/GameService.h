#pragma once
// The game's endpoints under "/kestrune/": turns a request target into the reply the game
// expects, reading and writing through a Store. Holds no state of its own but the count of store
// failures not yet logged, so any number of I/O threads may call it at once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/RateLimitedLog.h"
#include "server/Store.h"

namespace server {

struct Response {
    int status = 200;  // 200, or 400 / 404 / 500 with a one-line reason as the body
    std::string body;
};

// Hands a request its response; called once, from any thread.
using Respond = std::function<void(Response)>;

using Clock = std::function<std::int64_t()>;  // Unix time in milliseconds

std::int64_t SystemClockMs();

class RequestReader;
struct ReportRoute;

class GameService {
public:
    explicit GameService(Store& store, Clock clock = SystemClockMs) : m_store(store), m_clock(std::move(clock)) {}

    // Responds when the store has answered: a write once it is committed, perhaps on another thread.
    void Handle(std::string_view target, Respond respond) const;

private:
    using Handler = void (GameService::*)(RequestReader&, Respond) const;
    struct Route;

    void AnswerLogin(RequestReader& request, Respond respond) const;
    void AnswerRankUpdate(RequestReader& request, Respond respond) const;
    void AnswerRankList(RequestReader& request, Respond respond) const;
    void AnswerNameChange(RequestReader& request, Respond respond) const;
    void AnswerReport(RequestReader& request, const ReportRoute& route, Respond respond) const;
    Response StoreFailed(std::string_view what, const std::string& error) const;

    Store& m_store;
    Clock m_clock;
    // A store that is restarting fails every request: said once per interval, with the count.
    mutable RateLimitedLog m_storeFailures;
};

}  // namespace server
