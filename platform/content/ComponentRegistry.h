#pragma once
// The component types content files may name, by name. The platform adds its widgets and
// effects (RegisterPlatformTypes); the game adds its controllers and behaviours.

#include <map>
#include <string>
#include <string_view>

#include "platform/content/ComponentType.h"

namespace platform {

class ComponentRegistry {
public:
    // A second type of the same name replaces the first.
    void Add(ComponentType type);
    // nullptr for a name no type has.
    const ComponentType* Find(std::string_view name) const;

private:
    std::map<std::string, ComponentType, std::less<>> m_types;
};

// Label, Sprite, Texture, Button, Toggle, Slider, TextInput, Grid, ScrollView, PostEffects.
void RegisterPlatformTypes(ComponentRegistry& registry);

}  // namespace platform
