#pragma once
// A component type as content files name it ("Label", "TitleScene"): how to make one, the
// properties a file may set on it, the fields that bind to scene objects by the naming rule,
// the events a file may connect (a button's click) and the handlers it offers to them. Each
// type lists these once, beside its class (see ComponentTypeOf.h); nothing else is looked up
// at run time.
//
// The naming rule: a field binds to the object named after it ("m_lbGold"), element i of an
// array field to "m_texLoading_i", and a field the game names otherwise ("btn_Start") to that
// name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace platform {

class GameObject;

// A label's text by its id in the game's text table; the text is looked up when the scene is
// built, so it follows the language in force then.
struct TextId {
    int id = 0;
};

// A property's value as a file writes it, parsed once when the file loads.
using PropertyValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Color, TextId>;

struct PropertyDef {
    std::string name;
    std::string_view takes;                                             // for messages: "a whole number"
    std::function<std::optional<PropertyValue>(std::string_view)> parse;  // nullopt: not what it takes
    std::function<void(Component&, const PropertyValue&)> apply;
    bool appliesText = false;  // a TextId value arrives at apply as its text, in the language in force
};

// A property that names another object of the same file ("content" of a scroll view).
struct ObjectPropertyDef {
    std::string name;
    std::string kind;                                         // what the object must carry, for messages
    std::function<bool(const Component& prototype)> accepts;  // as FieldDef::accepts; null: any object
    std::function<void(Component&, GameObject&)> apply;
};

struct FieldDef {
    std::string member;      // the field's name in the class
    std::string objectName;  // the object it binds to: the member's name unless the game names one
    int count = 0;           // 0: one object; N: an array bound to "objectName_0" .. "objectName_N-1"
    bool upToCount = false;  // the array takes as many elements as the file numbers from 0, 1 to count
    std::function<std::string(int index)> elementName;  // instead, the names the game gives an array's objects
    std::string kind;        // what the object must carry, for messages: "object" or a type name
    // Whether an object carrying a component like this prototype can be the target; empty for a
    // field that takes the object itself.
    std::function<bool(const Component& prototype)> accepts;
    bool takesObject = false;
    // Sets element index (0 for a single field) to the object or its component; false when the
    // object has no component of the needed kind.
    std::function<bool(Component& owner, int index, GameObject& target)> bind;

    std::string ObjectNameOf(int index) const {
        if (count == 0) return objectName;
        return elementName ? elementName(index) : objectName + "_" + std::to_string(index);
    }
};

using PressHandler = std::function<void(GameObject& pressed)>;

// An event a file connects to a handler: <Button onClick="Lobby.OnPressMainMenu"/>.
struct EventDef {
    std::string name;
    std::function<void(Component&, PressHandler)> connect;
};

// An operation a file may connect an event to; handlers that take the pressed object get it.
struct HandlerDef {
    std::string name;
    std::function<void(Component&, GameObject& pressed)> call;
};

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, Factory make);
    ComponentType(ComponentType&&) noexcept;
    ComponentType& operator=(ComponentType&&) noexcept;
    ~ComponentType();

    const std::string& Name() const { return m_name; }
    std::unique_ptr<Component> Make() const { return m_make(); }
    // One unattached instance, to ask what the type is (a Label? a Button?) without a scene.
    const Component& Prototype() const { return *m_prototype; }

    const PropertyDef* FindProperty(std::string_view name) const;
    const ObjectPropertyDef* FindObjectProperty(std::string_view name) const;
    const EventDef* FindEvent(std::string_view name) const;
    const HandlerDef* FindHandler(std::string_view name) const;
    const std::vector<FieldDef>& Fields() const { return m_fields; }

    void AddProperty(PropertyDef property) { m_properties.push_back(std::move(property)); }
    void AddObjectProperty(ObjectPropertyDef property) { m_objectProperties.push_back(std::move(property)); }
    void AddField(FieldDef field) { m_fields.push_back(std::move(field)); }
    FieldDef& LastField() { return m_fields.back(); }
    void AddEvent(EventDef event) { m_events.push_back(std::move(event)); }
    void AddHandler(HandlerDef handler) { m_handlers.push_back(std::move(handler)); }

private:
    std::string m_name;
    Factory m_make;
    std::unique_ptr<Component> m_prototype;
    std::vector<PropertyDef> m_properties;
    std::vector<ObjectPropertyDef> m_objectProperties;
    std::vector<FieldDef> m_fields;
    std::vector<EventDef> m_events;
    std::vector<HandlerDef> m_handlers;
};

}  // namespace platform
