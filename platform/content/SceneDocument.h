#pragma once
// A scene or template file as read: its objects in file order (a parent before its children),
// each with the components the file puts on it and the values it gives them, and the line each
// came from for messages. A document is checked and resolved into a ScenePlan before anything
// is built from it.

#include <string>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"

namespace platform {

struct PropertySetting {
    const PropertyDef* def = nullptr;
    PropertyValue value;
};

// component.property names the object target of the same file.
struct ObjectLink {
    const ObjectPropertyDef* def = nullptr;
    std::string target;
};

// component.event calls handlerType.handler: onClick="TitleScene.OnStartButton".
struct EventLink {
    const EventDef* def = nullptr;
    std::string handlerType;
    std::string handler;
};

struct ComponentNode {
    const ComponentType* type = nullptr;
    int line = 0;
    std::vector<PropertySetting> properties;
    std::vector<ObjectLink> objectLinks;
    std::vector<EventLink> events;
};

struct ObjectNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;         // local, in canvas pixels for UI
    Vector3 rotation;         // local Euler angles in degrees
    Vector3 scale{1, 1, 1};   // local
    int parent = -1;          // index in SceneDocument::objects; -1 for a root
    int line = 0;
    std::string templatePath;  // a copy of this template, when set
    std::vector<ComponentNode> components;
};

struct SceneDocument {
    std::string file;  // as messages name it: "scenes/Title.xml"
    std::vector<ObjectNode> objects;
};

}  // namespace platform
