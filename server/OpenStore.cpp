#include "server/OpenStore.h"

#include "server/pg/PgStore.h"
#include "server/sqlite/SqliteStore.h"

namespace server {

namespace {

// Within the descriptors ConnectionLimit.cpp sets aside per I/O thread, two for each connection.
constexpr unsigned kPgConnectionsPerThread = 2;

template <typename Concrete>
Result<std::unique_ptr<Store>> AsStore(Result<std::unique_ptr<Concrete>> opened) {
    if (!opened) return Result<std::unique_ptr<Store>>::Fail(opened.error());
    return Result<std::unique_ptr<Store>>::Ok(std::move(opened).value());
}

}  // namespace

Result<std::unique_ptr<Store>> OpenStore(const StoreChoice& choice, StoreUse use, unsigned threads) {
    const unsigned connections = use == StoreUse::Serve ? threads : 1;
    // PostgreSQL answers on threads of its own, so more connections than I/O threads keep it busy.
    const unsigned pgConnections = use == StoreUse::Serve ? kPgConnectionsPerThread * threads : 1;
    if (choice.pgConninfo) return AsStore(pg::PgStore::Open({*choice.pgConninfo, pgConnections}));
    const auto mode = use == StoreUse::Serve ? sqlite::SqliteStore::Mode::Serve : sqlite::SqliteStore::Mode::Operate;
    return AsStore(sqlite::SqliteStore::Open({choice.sqlitePath, mode, connections}));
}

std::string DescribeStore(const StoreChoice& choice) {
    return choice.pgConninfo ? "postgresql" : "sqlite " + choice.sqlitePath;
}

}  // namespace server
