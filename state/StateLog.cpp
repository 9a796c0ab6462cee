/*
 * Writes the given line and a newline to standard error.
 */
#include "state/StateLog.h"

#include <iostream>

void StateLog(std::string_view line) { std::cerr << line << '\n'; }
