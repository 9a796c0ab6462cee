#pragma once
// Every scene of the game by name, with the builder that makes its objects, and the scene the
// game starts in. The runner registers them all; the main job wraps them to trace scene changes.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

struct SceneEntry {
    std::string name;
    platform::SceneBuilder build;
};

inline constexpr const char* FIRST_SCENE = "Title";

const std::vector<SceneEntry>& GameScenes();

// Registers every scene of GameScenes() with the engine.
void RegisterGameScenes(platform::Engine& engine);
