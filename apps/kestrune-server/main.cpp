// The game server: "kestrune-server" serves the game until SIGINT or SIGTERM, and
// "kestrune-server admin ..." runs one operator command against the same store.

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "server/AdminCommand.h"
#include "server/CommandLine.h"
#include "server/ConnectionLimit.h"
#include "server/GameService.h"
#include "server/Log.h"
#include "server/Metrics.h"
#include "server/OpenStore.h"
#include "server/ServerFront.h"
#include "server/http/HttpServer.h"

namespace {

// Exit statuses: 64 for a command line that does not parse, 1 when the store or a listener does
// not open.
constexpr int kUsageError = 64;
constexpr int kCannotStart = 1;

// The per-peer limit is derived from the total passed in, so a caller with its own per-peer figure
// must set it afterwards, as Serve does.
server::HttpOptions ListenOn(const std::string& address, std::uint16_t port, unsigned threads, std::size_t maxConnections) {
    server::HttpOptions options;
    options.address = address;
    options.port = port;
    options.threads = threads;
    options.maxConnections = maxConnections;
    options.maxConnectionsPerPeer = server::DefaultMaxConnectionsPerPeer(maxConnections);
    return options;
}

// The operator's own listener, when --metrics-listen asks for one: a thread and a few connections.
constexpr std::size_t kOperatorConnections = 16;

// Locals are destroyed in reverse order, so the listeners go before the front, service, metrics
// and store that their handlers use. Keep the declarations in this order.
int Serve(const server::ServeArguments& arguments) {
    auto store = server::OpenStore(arguments.store, server::StoreUse::Serve, arguments.threads);
    if (!store) {
        std::cerr << "kestrune-server: " << store.error() << '\n';
        return kCannotStart;
    }
    server::Metrics metrics;
    store.value()->ObserveCommits([&metrics](std::chrono::nanoseconds took) { metrics.CountCommit(took); });
    const server::GameService service(*store.value());
    // Breaks a circle: the listener needs the front's handler to start, yet the front reports the
    // listener's connections. Requests may arrive on other threads before the pointer is stored,
    // hence the atomic, and the count is 0 until then.
    std::atomic<const server::HttpServer*> gameListener{nullptr};  // set once it listens
    const server::ServerFront front(service, *store.value(), metrics, [&gameListener]() -> std::size_t {
        const server::HttpServer* listener = gameListener.load();
        return listener != nullptr ? listener->OpenConnections() : 0;
    });
    const std::size_t roomFor = server::DefaultMaxConnections(arguments.threads);
    auto options = ListenOn(arguments.address, arguments.port, arguments.threads, arguments.maxConnections.value_or(roomFor));
    // Without an explicit per-peer limit, the one ListenOn derived from the chosen total stays.
    options.maxConnectionsPerPeer = arguments.maxConnectionsPerPeer.value_or(options.maxConnectionsPerPeer);
    // With a separate operator listener the game's port takes the Game role alone; otherwise it
    // takes the combined role.
    const auto role = arguments.metrics ? server::FrontRole::Game : server::FrontRole::GameAndLoopbackOperator;
    auto http = server::HttpServer::Start(options, front.Handler(role));
    if (!http) {
        std::cerr << "kestrune-server: " << http.error() << '\n';
        return kCannotStart;
    }
    server::HttpServer& game = *http.value();
    gameListener = &game;
    std::unique_ptr<server::HttpServer> operatorListener;
    if (arguments.metrics) {
        auto started = server::HttpServer::Start(ListenOn(arguments.metrics->address, arguments.metrics->port, 1, kOperatorConnections),
                                                 front.Handler(server::FrontRole::Operator));
        // The game listener is already running here, but a requested operator listener that cannot
        // start still ends the process with status 1.
        if (!started) {
            std::cerr << "kestrune-server: " << started.error() << '\n';
            return kCannotStart;
        }
        // Moved to the outer variable so that the listener outlives this block.
        operatorListener = std::move(started).value();
        server::LogLine("metrics and health on " + arguments.metrics->address + ':' + std::to_string(operatorListener->Port()));
    }
    game.StopOnSignals();
    server::LogLine("listening on " + arguments.address + ':' + std::to_string(game.Port()) + " with " +
                    std::to_string(arguments.threads) + " threads, at most " + std::to_string(options.maxConnections) +
                    " connections, store " + server::DescribeStore(arguments.store));
    // Only an explicit limit can get here, since the default equals roomFor: with room for 1000,
    // asking for 1500 logs the warning and still starts with 1500.
    if (options.maxConnections > roomFor) {
        server::LogLine("the descriptor limit leaves room for " + std::to_string(roomFor) +
                        " connections: beyond that, accepts fail and pause until connections close");
    }
    game.Wait();
    // Signals are tied to the game listener only, so this one is stopped by hand once Wait
    // returns.
    if (operatorListener) operatorListener->Stop();
    server::LogLine("stopped");
    return 0;
}

int Admin(const server::AdminArguments& arguments) {
    auto store = server::OpenStore(arguments.store, server::StoreUse::Operate, 1);
    if (!store) {
        std::cerr << "kestrune-server: " << store.error() << '\n';
        return kCannotStart;
    }
    return server::RunAdmin(arguments, *store.value(), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = server::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command) {
        std::cerr << "kestrune-server: " << command.error() << '\n' << server::Usage();
        return kUsageError;
    }
    // Requested help goes to standard output with status 0, while usage after a parse error goes
    // to standard error.
    if (std::holds_alternative<server::HelpRequest>(command.value())) {
        std::cout << server::Usage();
        return 0;
    }
    if (const auto* admin = std::get_if<server::AdminArguments>(&command.value())) return Admin(*admin);
    // std::get throws on any other alternative, so a new kind of command needs its own branch
    // above.
    return Serve(std::get<server::ServeArguments>(command.value()));
}
