#pragma once
// The PostgreSQL store's tables, versioned in schema_version and brought up to date when a
// server or an operator command connects. Many server processes may start at once: an advisory
// lock lets one migrate while the others wait and then find the work done.

#include <cstddef>

#include "server/Result.h"
#include "server/pg/Pg.h"

namespace server::pg {

Status PrepareSchema(Connection& connection);

// Stops at the given schema version (or the latest, if that is older): for the tests of a migration.
Status PrepareSchema(Connection& connection, std::size_t upTo);

}  // namespace server::pg
