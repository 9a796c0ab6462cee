// The game server: "kestrune-server" serves the game until SIGINT or SIGTERM, and
// "kestrune-server admin ..." runs one operator command against the same store.

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "server/AdminCommand.h"
#include "server/CommandLine.h"
#include "server/ConnectionLimit.h"
#include "server/GameService.h"
#include "server/Log.h"
#include "server/OpenStore.h"
#include "server/http/HttpServer.h"

namespace {

constexpr int kUsageError = 64;
constexpr int kCannotStart = 1;

int Serve(const server::ServeArguments& arguments) {
    auto store = server::OpenStore(arguments.store, server::StoreUse::Serve, arguments.threads);
    if (!store) {
        std::cerr << "kestrune-server: " << store.error() << '\n';
        return kCannotStart;
    }
    const server::GameService service(*store.value());
    server::HttpOptions options;
    options.address = arguments.address;
    options.port = arguments.port;
    options.threads = arguments.threads;
    const std::size_t roomFor = server::DefaultMaxConnections(arguments.threads);
    options.maxConnections = arguments.maxConnections.value_or(roomFor);
    auto http = server::HttpServer::Start(options, [&service](std::string_view target, server::Respond respond) { service.Handle(target, std::move(respond)); });
    if (!http) {
        std::cerr << "kestrune-server: " << http.error() << '\n';
        return kCannotStart;
    }
    http.value()->StopOnSignals();
    server::LogLine("listening on " + arguments.address + ':' + std::to_string(http.value()->Port()) + " with " +
                    std::to_string(arguments.threads) + " threads, at most " + std::to_string(options.maxConnections) +
                    " connections, store " + server::DescribeStore(arguments.store));
    if (options.maxConnections > roomFor) {
        server::LogLine("the descriptor limit leaves room for " + std::to_string(roomFor) +
                        " connections: beyond that, accepts fail and pause until connections close");
    }
    http.value()->Wait();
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
    if (std::holds_alternative<server::HelpRequest>(command.value())) {
        std::cout << server::Usage();
        return 0;
    }
    if (const auto* admin = std::get_if<server::AdminArguments>(&command.value())) return Admin(*admin);
    return Serve(std::get<server::ServeArguments>(command.value()));
}
