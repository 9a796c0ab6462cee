#pragma once
// The runner of "kestrune play": runs the game headless, driven by a script (see PlayScript.h), or
// in a window (see WindowPlay.h), with the device described by the options (see PlayOptions.h).
//
// Exit status: 0 when the script ran through, 1 when a step of it failed or it does not parse
// ("error: line N: ..."), 2 when the game cannot start (settings, data folder, first scene,
// script file, no window to open), 64 for a usage error.

#include <iosfwd>
#include <string>
#include <vector>

#include "apps/kestrune/GameContent.h"

// args are those after "play"; content says what to run.
int RunPlay(const std::vector<std::string>& args, const GameContent& content, std::istream& in, std::ostream& out,
            std::ostream& err);
