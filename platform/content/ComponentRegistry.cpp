/*
 * Stores component types by name in a std::map, whose entries stay in place, so a pointer from
 * Find outlasts later additions.
 */
#include "platform/content/ComponentRegistry.h"

#include <utility>

namespace platform {

void ComponentRegistry::Add(ComponentType type) {
    // A copy of its own, so the key does not depend on the type being moved below.
    std::string name = type.Name();
    m_types.insert_or_assign(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto found = m_types.find(name);
    return found != m_types.end() ? &found->second : nullptr;
}

}  // namespace platform
