#pragma once
// The embedded store's tables, versioned with the file's user_version and brought up to date
// when a server or an operator command opens the file.

#include <cstddef>

#include "server/Result.h"
#include "server/sqlite/Sqlite.h"

namespace server::sqlite {

// Sets the connection's options (WAL journal, foreign keys) and applies the missing migrations
// in one transaction. Refuses a file of another program or of a newer server.
Status PrepareSchema(Database& database);

// Stops at the given schema version (or the latest, if that is older): for the tests of a migration.
Status PrepareSchema(Database& database, std::size_t upTo);

}  // namespace server::sqlite
