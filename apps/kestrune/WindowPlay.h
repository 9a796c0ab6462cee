#pragma once
// "kestrune play --window": the game in a desktop window (platform/render/GameWindow.h).
// With a script, the window shows the run frame by frame as the script plays it (at the
// script's fixed frame time, shown at most at the display's rate) and takes its screenshots;
// the player's input is not heard, and closing the window ends the run. Without one, the
// player plays: each frame takes the real time since the last (capped, FrameTimer.h), the
// mouse and keyboard act as GameControls.h says, and the run ends when the window closes or
// the game quits.

#include <iosfwd>
#include <vector>

#include "apps/kestrune/PlayScript.h"

namespace platform {
class Engine;
}  // namespace platform

// The exit status of RunPlay (PlayRunner.h); 2 when no window can be opened. script is
// nullptr for a player's run.
int PlayInWindow(platform::Engine& engine, const std::vector<script::Line>* script, double frameTime, std::ostream& out,
                 std::ostream& err);
