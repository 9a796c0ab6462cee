#pragma once
// What a listener answers: the game's paths through the GameService, and the operator's two
// (GET /healthz: 200 while the store answers, 503 with the reason while it does not or cannot
// write; GET /metrics: the Prometheus text), each request counted in the Metrics with its
// latency. The operator's paths are served to loopback peers only, unless they have a listener
// of their own (--metrics-listen): then a game listener never serves them and the operator's
// listener serves nothing else.

#include <cstddef>
#include <functional>

#include "server/GameService.h"
#include "server/Metrics.h"
#include "server/Store.h"
#include "server/http/HttpServer.h"

namespace server {

enum class FrontRole {
    GameAndLoopbackOperator,  // one listener for everything; the operator's paths for loopback peers
    Game,                     // the game's paths only
    Operator,                 // the operator's paths only, to any peer
};

class ServerFront {
public:
    using OpenConnections = std::function<std::size_t()>;  // the game listener's, for /metrics

    ServerFront(const GameService& game, Store& store, Metrics& metrics, OpenConnections openConnections)
        : m_game(game), m_store(store), m_metrics(metrics), m_openConnections(std::move(openConnections)) {}

    // The handler of one listener in the given role.
    HttpHandler Handler(FrontRole role) const;

private:
    void Handle(FrontRole role, const HttpRequest& request, Respond respond) const;
    void AnswerHealth(Respond respond) const;

    const GameService& m_game;
    Store& m_store;
    Metrics& m_metrics;
    OpenConnections m_openConnections;
};

}  // namespace server
