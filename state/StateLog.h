#pragma once
// One line of the state layer's log (a failed save says why here). It goes to standard error
// until the engine's debug log takes it over.

#include <string_view>

void StateLog(std::string_view line);
