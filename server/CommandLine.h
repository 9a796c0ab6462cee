#pragma once
// The command line of kestrune-server:
//   kestrune-server [--listen ADDRESS:PORT] [--metrics-listen ADDRESS:PORT] [--db FILE | --pg CONNINFO] [--threads N]
//                   [--max-connections N] [--max-connections-per-peer N]
//   kestrune-server admin [--db FILE | --pg CONNINFO] block ID | unblock ID | min-version X.Y.Z | show ID

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/Result.h"

namespace server {

struct StoreChoice {
    std::string sqlitePath = "kestrune.db";
    std::optional<std::string> pgConninfo;  // chooses PostgreSQL when given
};

struct ListenAddress {
    std::string address;
    std::uint16_t port = 0;
};

struct ServeArguments {
    std::string address = "127.0.0.1";
    std::uint16_t port = 8080;
    std::optional<ListenAddress> metrics;  // a listener of its own for /healthz and /metrics
    unsigned threads = 4;
    std::optional<std::size_t> maxConnections;  // none: what the descriptor limit leaves room for
    std::optional<std::size_t> maxConnectionsPerPeer;  // none: DefaultMaxConnectionsPerPeer; 0: no limit
    StoreChoice store;
};

enum class AdminAction { Block, Unblock, MinimumVersion, Show };

struct AdminArguments {
    StoreChoice store;
    AdminAction action = AdminAction::Show;
    std::string argument;  // the account id, or the version for MinimumVersion
};

struct HelpRequest {};

using CommandLine = std::variant<ServeArguments, AdminArguments, HelpRequest>;

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

std::string_view Usage();

}  // namespace server
