#pragma once
// The eight loading pictures: the scene before a load draws one and shows only it on its cover;
// the loading scene then shows the same one (DataManager::m_nLoadImageIndex).

#include <array>

#include "platform/random/Random.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Texture.h"

namespace loading_pictures {

inline constexpr int COUNT = 8;

using Pictures = std::array<platform::Ref<platform::Texture>, COUNT>;

// Draws the next loading picture into the state root and enables it alone among pictures.
void DrawNext(platform::Random& random, const Pictures& pictures);

}  // namespace loading_pictures
