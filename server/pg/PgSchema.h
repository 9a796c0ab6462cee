#pragma once
// The PostgreSQL store's tables, versioned in schema_version and brought up to date when a
// server or an operator command connects. Many server processes may start at once: an advisory
// lock lets one migrate while the others wait and then find the work done.

#include "server/Result.h"
#include "server/pg/Pg.h"

namespace server::pg {

Status PrepareSchema(Connection& connection);

}  // namespace server::pg
