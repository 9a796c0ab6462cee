#pragma once
// The operator's commands: block and unblock an account, set the minimum client version that
// the login demands, and show everything stored about one account.

#include <ostream>

#include "server/CommandLine.h"
#include "server/Store.h"

namespace server {

// Writes what it did to out and why it could not to err. Returns the exit status: 0 when done,
// 1 when refused (no such account, a malformed value) or when the store failed.
int RunAdmin(const AdminArguments& arguments, Store& store, std::ostream& out, std::ostream& err);

}  // namespace server
