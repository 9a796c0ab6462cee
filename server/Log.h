#pragma once
// One line per event on standard error, stamped with UTC time. Safe from any thread.
// Callers never pass secrets: connection strings and passwords stay out of every line.

#include <string_view>

namespace server {

void LogLine(std::string_view line);

}  // namespace server
