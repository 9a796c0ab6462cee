#pragma once
// The HTTP/1.1 front on Boost.Beast: a pool of I/O threads on one listening address, keep-alive
// connections with TCP_NODELAY, a cap on open connections and on those of one peer address, limits on the size of a request, a
// deadline per request, and a graceful stop that lets every connection finish the reply it is
// writing. An accept that fails (no descriptor left, most often) pauses the accepting a moment
// rather than spinning, and such failures are logged at most once per interval.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/GameService.h"
#include "server/Result.h"

namespace server {

struct HttpOptions {
    std::string address = "127.0.0.1";  // an IPv4 or IPv6 literal
    std::uint16_t port = 8080;          // 0 takes a free port; Port() tells which
    unsigned threads = 4;
    std::size_t headerLimit = 8 * 1024;  // request line and header fields together
    std::size_t bodyLimit = 1024;        // the game's requests carry none
    std::chrono::milliseconds requestTimeout{10'000};  // to receive a request (idle time included) or send a reply
    // Beyond it a new connection is closed as soon as it is accepted, while the open ones are
    // served. kestrune-server sets it from the descriptor limit (ConnectionLimit.h).
    std::size_t maxConnections = 1024;
    // Beyond it a new connection from a peer address that holds this many is closed the same way,
    // so one address cannot take every place; 0: no limit.
    std::size_t maxConnectionsPerPeer = 0;
    // Above 90 % of maxConnections a connection waits this long for its next request, not
    // requestTimeout, and one idle since before is closed within twice this: idle keep-alive
    // connections give their places to new ones.
    std::chrono::milliseconds crowdedIdleTimeout{1'000};
};

struct HttpRequest {
    std::string_view target;    // "/kestrune/loginAccount.php?id=..."
    bool fromLoopback = false;  // the peer's address is 127.0.0.0/8 or ::1 (IPv4-mapped or not)
};

// Answers one GET request through respond, at once or later from another thread; it must
// respond exactly once.
using HttpHandler = std::function<void(const HttpRequest& request, Respond respond)>;

class HttpServer {
public:
    // Listening and serving when it returns.
    static Result<std::unique_ptr<HttpServer>> Start(const HttpOptions& options, HttpHandler handler);
    ~HttpServer();  // stops, as Stop does

    std::uint16_t Port() const;
    std::size_t OpenConnections() const;

    void StopOnSignals();  // from its return on, SIGINT and SIGTERM ask for a stop; call before Wait
    void RequestStop();    // asks for a stop from any thread; Wait carries it out
    void Wait();           // blocks until a stop is asked for, then stops
    // Closes the listener and idle connections, lets every request already read get its reply
    // (bounded by the request deadline and the handler), then joins the threads.
    void Stop();

    struct State;

private:
    explicit HttpServer(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace server
