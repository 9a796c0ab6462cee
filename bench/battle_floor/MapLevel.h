#pragma once
// A battle map's level as the benchmark builds it: the real scene file's colliders (floors,
// walls, cover, ramps, stairs, the ladder), without the game's controllers, whose work is not
// the battle floor's and which need a running game around them.

#include <string>

#include "platform/Result.h"
#include "platform/content/ScenePlan.h"

// content/scenes/NAME.xml of this build's content folder, cut down to its colliders.
platform::Result<platform::ScenePlan> MapLevel(const std::string& name);
