#pragma once
// Opens the store a command line chose: the SQLite file, or the PostgreSQL database.

#include <memory>

#include "server/CommandLine.h"
#include "server/Store.h"

namespace server {

enum class StoreUse {
    Serve,    // a game server: one connection per I/O thread, the embedded rank index
    Operate,  // an operator command, beside a running server
};

Result<std::unique_ptr<Store>> OpenStore(const StoreChoice& choice, StoreUse use, unsigned threads);

// "sqlite FILE" or "postgresql", for logs: never the connection string, which may hold a password.
std::string DescribeStore(const StoreChoice& choice);

}  // namespace server
