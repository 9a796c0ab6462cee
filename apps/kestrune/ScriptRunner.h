#pragma once
// Runs a parsed script against a running game, a line at a time, between frames.

#include <iosfwd>
#include <vector>

#include "apps/kestrune/PlayScript.h"
#include "apps/kestrune/ScriptWindow.h"

namespace platform {
class Engine;
}  // namespace platform

// 0 when the script ran to its end, reached "quit" or the game quit; 1 after printing
// "error: line N: ..." on err when a step failed (a tap that reached no button, an expect
// that did not hold, a screenshot without a window). window: the window the game runs in, or
// nullptr headless.
int RunScript(platform::Engine& engine, const std::vector<script::Line>& lines, double frameTime, std::ostream& out,
              std::ostream& err, ScriptWindow* window = nullptr);
