/*
 * Looks up layers by name and names by layer in one small constant table, and builds query masks
 * from the names.
 */
#include "platform/physics/LayerNames.h"

#include <array>
#include <string>

namespace platform::Layers {

namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

constexpr std::array<NamedLayer, 5> kNamed{{{0, "Default"}, {5, "UI"}, {8, "Player"}, {9, "Road"}, {10, "Enemy"}}};

}  // namespace

int NameToLayer(std::string_view name) {
    for (const NamedLayer& named : kNamed) {
        if (named.name == name) return named.layer;
    }
    return -1;
}

std::string_view LayerToName(int layer) {
    for (const NamedLayer& named : kNamed) {
        if (named.layer == layer) return named.name;
    }
    return {};
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name comes back as -1, for which LayerBit gives 0, so the mask stays as it was;
    // "Player" and "Road" give 256 + 512 = 768.
    for (const std::string_view name : names) mask |= LayerBit(NameToLayer(name));
    return mask;
}

const std::string& NameList() {
    // Joined at the first call and kept, so the returned reference stays good for later callers.
    static const std::string list = [] {
        std::string names;
        for (const NamedLayer& named : kNamed) names += (names.empty() ? "" : ", ") + std::string(named.name);
        return names;
    }();
    return list;
}

}  // namespace platform::Layers
