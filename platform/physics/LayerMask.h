#pragma once
// Which object layers (GameObject::GetLayer, 0 to 31) a query looks at: one bit per layer.

#include <cstdint>

namespace platform {

using LayerMask = uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

// The mask of one layer; empty for a layer outside 0..31.
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0}; }

constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace platform
