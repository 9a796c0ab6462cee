/*
 * Routes each request by its path and the listener's role to the game service, the health check or
 * the metrics text. The respond callback is wrapped first, so every outcome, a 404 included, is
 * counted when its answer is ready. Answers may come later and on another thread.
 */
#include "server/ServerFront.h"

#include <chrono>

#include "server/Query.h"

namespace server {

namespace {

const Response kNotFound{404, "not found\n"};

}  // namespace

HttpHandler ServerFront::Handler(FrontRole role) const {
    // The handler keeps a plain pointer to this object, which must outlive every listener using
    // it.
    return [this, role](const HttpRequest& request, Respond respond) { Handle(role, request, std::move(respond)); };
}

void ServerFront::Handle(FrontRole role, const HttpRequest& request, Respond respond) const {
    const std::string_view path = SplitTarget(request.target).path;
    const std::string_view endpoint = Metrics::EndpointOf(path);
    const auto started = std::chrono::steady_clock::now();
    // This may run after Handle has returned, so it captures nothing by reference; endpoint is a
    // view whose text must last until then.
    Respond counted = [this, endpoint, started, respond = std::move(respond)](Response response) {
        m_metrics.CountRequest(endpoint, response.status, std::chrono::steady_clock::now() - started);
        respond(std::move(response));
    };
    const bool operatorPath = endpoint == "healthz" || endpoint == "metrics";
    // A remote peer asking a shared listener for /metrics gets the same 404 as a game path on the
    // operator's listener.
    const bool served = operatorPath ? role == FrontRole::Operator || (role == FrontRole::GameAndLoopbackOperator && request.fromLoopback)
                                     : role != FrontRole::Operator;
    if (!served) return counted(kNotFound);
    if (!operatorPath) return m_game.Handle(request.target, std::move(counted));
    if (endpoint == "healthz") return AnswerHealth(std::move(counted));
    // The text is rendered before counted runs, so it leaves out the request being answered.
    counted({200, m_metrics.Render(m_openConnections())});
}

void ServerFront::AnswerHealth(Respond respond) const {
    m_store.PingAsync([respond = std::move(respond)](Status answered) {
        respond(answered ? Response{200, "ok\n"} : Response{503, "store unavailable: " + answered.error() + "\n"});
    });
}

}  // namespace server
