#pragma once
// The game's content as the runner, its tools and the tests use it: the component types the
// game's scene and template files may name, and those files themselves (content/scenes and
// content/templates), read and checked once. The game starts in FIRST_SCENE.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

class TextData;

namespace platform {
class Engine;
}  // namespace platform

inline constexpr const char* FIRST_SCENE = "Title";

// The platform's widgets and effects and the game's controllers and behaviours.
const platform::ComponentRegistry& GameComponentTypes();

// The scenes and templates under root, checked against the game's types and, for labels'
// text ids, against texts (both languages must have the id).
platform::ContentLibrary LoadGameContent(const std::filesystem::path& root, const TextData& texts);

// This build's content folder, loaded on first use; its Errors() say why the game cannot start.
const platform::ContentLibrary& GameLibrary();

// Labels' text ids in the language of the account in force.
platform::TextLookup GameTexts();

// What the game's code loads and instantiates by name, so the content check can hold the files
// to it. The lobby and the battle add the templates they instantiate.
std::vector<std::string> GameSceneNames();
std::vector<std::string> GameTemplatePaths();

// Registers every scene and template of GameLibrary() with the engine.
void RegisterGameScenes(platform::Engine& engine);

// What a run of the game does before its first scene: the state root built from the engine's
// device and settings, the game's sound clips handed to its audio, then every scene and
// template registered. The runner and the tests' engines start the game through it, so no
// scene decides how the state root is built or which clips there are.
void PrepareGame(platform::Engine& engine);
// Once prepared, why the game cannot start: the state root's first load failure (settings or a
// table); none when everything loaded.
std::optional<std::string> WhyTheGameCannotStart();
