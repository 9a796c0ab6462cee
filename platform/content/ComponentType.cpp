/*
 * Builds a component type from a name and a factory and finds its properties, events and handlers
 * by name. The lookups share one linear scan that returns the first match or nullptr, so the
 * earlier of two equal names wins. The pointers lead into the type's vectors, and adding another
 * entry of the same kind may invalidate them.
 */
#include "platform/content/ComponentType.h"

#include <algorithm>

#include "platform/content/PropertyText.h"
#include "platform/scene/Component.h"

namespace platform {

namespace {

template <typename Def>
const Def* FindNamed(const std::vector<Def>& defs, std::string_view name) {
    const auto found = std::find_if(defs.begin(), defs.end(), [name](const Def& def) { return def.name == name; });
    return found != defs.end() ? &*found : nullptr;
}

}  // namespace

// The prototype is made through the member m_make, because the parameter has been moved from by
// then. This needs m_make to stay declared before m_prototype.
ComponentType::ComponentType(std::string name, Factory make)
    : m_name(std::move(name)), m_make(std::move(make)), m_prototype(m_make()) {
    // Every component can start disabled, as an editor's check box allows.
    AddProperty({"enabled", PropertyText<bool>::kTakes, ParseProperty<bool>,
                 [](Component& component, const PropertyValue& value) {
                     // std::get throws if the value holds another type, so apply must be given
                     // what this property's own parser produced.
                     component.SetEnabled(std::get<bool>(value));
                 }});
}

ComponentType::ComponentType(ComponentType&&) noexcept = default;
ComponentType& ComponentType::operator=(ComponentType&&) noexcept = default;
ComponentType::~ComponentType() = default;

const PropertyDef* ComponentType::FindProperty(std::string_view name) const { return FindNamed(m_properties, name); }

const ObjectPropertyDef* ComponentType::FindObjectProperty(std::string_view name) const {
    return FindNamed(m_objectProperties, name);
}

const EventDef* ComponentType::FindEvent(std::string_view name) const { return FindNamed(m_events, name); }

const HandlerDef* ComponentType::FindHandler(std::string_view name) const { return FindNamed(m_handlers, name); }

}  // namespace platform
