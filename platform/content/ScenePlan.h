#pragma once
// A scene document with every name in it resolved: which object each component field binds
// to (by the naming rule of ComponentType.h), which object each object property names, and
// which component's handler each event calls. Resolving checks the whole document and lists
// every fault with its file and line; a plan without faults always builds.

#include <functional>
#include <string>
#include <vector>

#include "platform/content/SceneDocument.h"

namespace platform {

// Where a component sits in the document: objects[object].components[component].
struct ComponentAt {
    int object = 0;
    int component = 0;
};

struct FieldBinding {
    ComponentAt owner;
    const FieldDef* field = nullptr;
    int index = 0;   // the array element; 0 for a single field
    int target = 0;  // the object, by index
};

struct ObjectBinding {
    ComponentAt owner;
    const ObjectPropertyDef* def = nullptr;
    int target = 0;
};

struct EventBinding {
    ComponentAt source;
    const EventDef* event = nullptr;
    ComponentAt handlerOwner;
    const HandlerDef* handler = nullptr;
};

struct ScenePlan {
    SceneDocument document;
    std::vector<FieldBinding> fields;
    std::vector<ObjectBinding> objects;
    std::vector<EventBinding> events;
};

struct PlanOutcome {
    ScenePlan plan;
    std::vector<std::string> errors;  // "scenes/Lobby.xml line 40: ..."; the plan is usable only without them
};

// hasText says whether the text table has an id a label names; null skips that check.
PlanOutcome ResolveScene(SceneDocument document, const std::function<bool(int id)>& hasText);

}  // namespace platform
