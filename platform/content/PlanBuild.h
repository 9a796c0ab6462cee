#pragma once
// Builds a resolved scene plan into the running engine: the objects in file order, their
// components with the file's values, then the fields, object properties and events bound.
// The engine calls it inside an open build, so every Awake runs once all of this is set.

#include <functional>
#include <optional>
#include <string>

#include "platform/content/ScenePlan.h"

namespace platform {

class Engine;
class GameObject;

// A text of the game's table by id, in the language in force; nullopt when there is none.
using TextLookup = std::function<std::optional<std::string>(int id)>;

// Returns the first root object (a template's only one); nullptr for a file without objects.
GameObject* BuildPlan(Engine& engine, const ScenePlan& plan, const TextLookup& texts);

}  // namespace platform
