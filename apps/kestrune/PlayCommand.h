#pragma once
// "kestrune play ...": the game itself, run by the headless runner (see PlayRunner.h).

#include <string>
#include <vector>

int RunPlayCommand(const std::vector<std::string>& args);
