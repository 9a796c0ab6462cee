#pragma once
// Every scene the game loads by name.

#include <array>

#include "platform/scene/SceneName.h"

namespace SceneNames {

inline constexpr platform::SceneName Title{"Title"};
inline constexpr platform::SceneName Lobby{"Lobby"};
inline constexpr platform::SceneName Loading{"Loading"};
inline constexpr platform::SceneName VersionUpdate{"VersionUpdate"};
inline constexpr platform::SceneName blocked{"blocked"};
inline constexpr platform::SceneName Factory{"Factory"};
inline constexpr platform::SceneName ShoppingMall{"ShoppingMall"};
inline constexpr platform::SceneName ChinaTown{"ChinaTown"};
inline constexpr platform::SceneName BaseInterrior{"BaseInterrior"};

// What the content check requires a scene file for.
inline constexpr std::array ALL{Title, Lobby, Loading, VersionUpdate, blocked, Factory, ShoppingMall, ChinaTown, BaseInterrior};

}  // namespace SceneNames
